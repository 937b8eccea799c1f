#include "doc/KVLDoc.h"

#include "runtime/CodeLogger.h"

#include <cmath>

namespace {

// A value that moved less than the tolerance keeps the stored one.
void StoreIfMoved(double& stored, double value) {
    if (std::fabs(stored - value) >= SProcessParams::kTolerance)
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
