#pragma once
// The document: one open project file with the grid that the user works on, and everything
// that belongs to it while it is open. Its settings change only through its setters, so that a
// change is stored once, marks the document changed and reaches the views.

#include "doc/GainParams.h"
#include "doc/KVLSettings.h"
#include "doc/LocalWorldSettings.h"

#include "GPSINFO/CGPSInfo.h"
#include "ktq_utils/S2DMeasure.h"
#include "platform/gui/CDocument.h"

class CProcessedLineMng;

namespace KTQ {
class CQsfDataBlockInterface_V110;
}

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

    // The line manager of the loaded grid, owned; null until a grid is loaded. Setting another
    // deletes the one held.
    CProcessedLineMng* GetLineMng() const { return m_pLineMng; }
    void SetLineMng(CProcessedLineMng* manager);

    // The current slice: an index into the line manager's slice list (-1 none) and the time
    // range copied from that list when it was selected.
    int GetCurrentSlice() const { return m_currentSlice; }
    const KTQ::S2DMeasure& GetCurrentSliceTime() const { return m_currentSliceTime; }
    // Stores the index whatever its value and tells every view (hint 102).
    void SelectSlice(CView* sender, int slice);
    // After the slicing changed: rebuilds the slice list and keeps a current slice that still
    // exists, or the last one when no slice starts after the previous current one.
    void ReselectSlice();

    // Owned; what the GPS information works with.
    SLocalWorldSettings* m_pLocalWorldSettings;
    CGPSInfo m_GPSInfo;

private:
    // Grid choice on opening (KVLDocGridChoice.cpp).
    // The flags (GridFlags) of one grid of the project; its name in *name when asked for.
    int EvaluateQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block, int grid, CString* name);
    // The grid to load; -1 when the project cannot be used or the user cancelled (already told).
    int GetSelectedQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block);

    SKVLSettings m_settings;
    CProcessedLineMng* m_pLineMng = nullptr;
    int m_currentSlice = -1;
    KTQ::S2DMeasure m_currentSliceTime{0.0, 0.0, KTQ::eNanosecond};
};
