#include "karvel/doc/KVLDoc.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"

#include <cmath>

namespace {

// A value that moved less than the tolerance keeps the stored one.
void StoreIfMoved(double& stored, double value) {
    if (std::fabs(stored - value) >= kMeasureTolerance)
        stored = value;
}

} // namespace

IMPLEMENT_DYNCREATE(CKVLDoc, CDocument)

CKVLDoc::CKVLDoc() : m_pLocalWorldSettings(nullptr), m_GPSInfo(nullptr) {
    KVL_TRACE();
    m_settings.Clear();
    m_pLocalWorldSettings = new SLocalWorldSettings;
    m_GPSInfo.SetConfiguration(&m_pLocalWorldSettings->Configuration);
    m_GPSInfo.SetModified(true);
}

CKVLDoc::~CKVLDoc() {
    KVL_TRACE();
    SetLineMng(nullptr);
    // The GPS information keeps a pointer into the record; it must not outlive it in use.
    m_GPSInfo.SetConfiguration(nullptr);
    delete m_pLocalWorldSettings;
}

void CKVLDoc::SetAutoGainParams(double attenuation, double startGain, double maxGain) {
    KVL_TRACE();
    SGainParams& gain = m_settings.AutoGain;
    StoreIfMoved(gain.Media_Attenuation, attenuation);
    StoreIfMoved(gain.Start_Gain, startGain);
    StoreIfMoved(gain.Maximum_Gain, maxGain);
    gain.Valid = true;
    m_settings.ActiveGain = gain;
    m_settings.AutoGainDue = false;
}

void CKVLDoc::SetAmpEqParams(double attenuation, double startGain, double maxGain) {
    KVL_TRACE();
    StoreIfMoved(m_settings.AmplitudeAttenuation, attenuation);
    StoreIfMoved(m_settings.AmpEqStartGain, startGain);
    StoreIfMoved(m_settings.AmpEqMaxGain, maxGain);
}

void CKVLDoc::SetLineMng(CProcessedLineMng* manager) {
    if (manager == m_pLineMng)
        return;
    delete m_pLineMng;
    m_pLineMng = manager;
}

void CKVLDoc::SelectSlice(CView* sender, int slice) {
    KVL_TRACE();
    (void)sender; // every view follows, the sender too
    if (m_pLineMng && slice >= 0 && slice < m_pLineMng->m_sliceList.GetSize())
        m_currentSliceTime = m_pLineMng->m_sliceList[slice].timeRange;
    m_currentSlice = slice;
    UpdateAllViews(nullptr, 102, nullptr);
}

void CKVLDoc::ReselectSlice() {
    KVL_TRACE();
    if (!m_pLineMng)
        return;
    CArray<CProcessedGridLine::SSliceInfo>& slices = m_pLineMng->m_sliceList;
    if (m_currentSlice < 0)
        SelectSlice(nullptr, 0);
    if (slices.IsEmpty()) {
        m_pLineMng->GetAvailableSlices();
        if (m_currentSlice != 0)
            SelectSlice(nullptr, 0);
        return;
    }
    const double previousStart = m_currentSliceTime.x;
    m_pLineMng->GetAvailableSlices();
    for (int i = 0; i < slices.GetSize(); ++i)
        if (slices[i].timeRange.x > previousStart)
            return;
    SelectSlice(nullptr, slices.GetSize() - 1);
}
