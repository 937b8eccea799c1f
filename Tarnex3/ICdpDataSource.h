#pragma once

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

// Where processes take their data from: a process asks its source, which may be another process.
class TARNEX3_EXPORT ICdpDataSource {
public:
    struct SEGprParam {
        double traceDistance;     // m
        double timeZero;          // time-zero sample position
        double samplingInterval;  // ns
        double frequency;         // antenna frequency, MHz
        double antennaSeparation; // m
    };

    virtual ~ICdpDataSource() = default;

    // The GPR parameters of the data, or null.
    virtual const SEGprParam* GprParamPtr() const = 0;
    virtual bool GetAvailableRange(Brix3DDataAxis* range, int selector) const = 0;
    // A fresh block for range (null: everything) into out; negative on failure.
    virtual int GetDataCdp(BrixDataPtr& out, const Brix3DDataAxis* range, const void* requester) const = 0;
    // True when the data that requester fetched last may have changed since.
    virtual bool SourceChanged(const void* requester) const = 0;
    virtual unsigned int EdgeEffect(bool withSources) const = 0;
};
