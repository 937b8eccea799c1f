#pragma once
// What the line manager and its lines need of the document that owns them: the processing
// parameters, the automatic gains they estimate and a new current slice when the slice list
// changed. The document implements it; the data layer never sees the document itself.

#include "karvel/settings/ProcessParams.h"

class IProcessingDocument {
public:
    // Never null while the document lives.
    virtual const SProcessParams* GetProcessParams() const = 0;
    virtual void SetAutoGainParams(double attenuation, double startGain, double maxGain) = 0;
    virtual void SetAmpEqParams(double attenuation, double startGain, double maxGain) = 0;
    virtual void ReselectSlice() = 0;

protected:
    ~IProcessingDocument() = default;
};
