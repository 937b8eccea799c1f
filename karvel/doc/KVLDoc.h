#pragma once
// The document: one open project file with the grid that the user works on, and everything
// that belongs to it while it is open. Its settings change only through its setters, so that a
// change is stored once, marks the document changed and reaches the views.

#include "doc/GainParams.h"
#include "doc/KVLSettings.h"
#include "doc/LocalWorldSettings.h"

#include "GPSINFO/CGPSInfo.h"
#include "platform/gui/CDocument.h"

class CKVLDoc : public CDocument {
    DECLARE_DYNCREATE(CKVLDoc)

public:
    using SGainParams = ::SGainParams;
    using SProcessParams = ::SProcessParams;
    using SViewSettings = ::SViewSettings;
    using SKVLSettings = ::SKVLSettings;

    // The settings cleared, new local-world settings handed to the GPS information.
    CKVLDoc();
    CKVLDoc(const CKVLDoc&) = delete;
    CKVLDoc& operator=(const CKVLDoc&) = delete;
    ~CKVLDoc() override;

    // Never null while the document lives; both give the same record.
    SProcessParams* GetProcessParams() { return &m_settings; }
    const SProcessParams* GetProcessParams() const { return &m_settings; }
    SViewSettings* GetViewSettings() { return &m_settings; }
    // AmplitudeAttenuation, AmpEqStartGain and AmpEqMaxGain, one after another.
    double* GetAmpEqParams() { return &m_settings.AmplitudeAttenuation; }

    // The automatic cross-section gain: stores each value that moved by 1e-6 or more, then makes
    // the estimate valid and the gain in use, and drops the request for a new estimate. Neither
    // marks the document changed nor tells the views.
    void SetAutoGainParams(double attenuation, double startGain, double maxGain);
    // The automatic amplitude equalisation, stored the same way; no flag, no notification.
    void SetAmpEqParams(double attenuation, double startGain, double maxGain);

    // Owned; what the GPS information works with.
    SLocalWorldSettings* m_pLocalWorldSettings;
    CGPSInfo m_GPSInfo;

private:
    SKVLSettings m_settings;
};
