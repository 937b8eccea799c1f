/*
 * Builds and tears down the document's parts and keeps its small pieces of state. The constructor
 * wires the selection, focus list, processing dialog and GPS information to the document, and the
 * destructor frees what is held by pointer. In between, the code numbers and titles the document,
 * answers questions about its views and current slice, stores automatic gain estimates, and
 * converts measures to the display unit. The gain setters write straight into the shared settings
 * record, so a caller that needs the views redrawn must tell them itself.
 */
#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/DocView.h"
#include "karvel/doc/ProcessingDialog.h"
#include "karvel/doc/SettingsBlockValues.h"

#include "karvel/data/CrossSection.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A value that moved less than the tolerance keeps the stored one. An estimate is taken as the
// project file keeps it, so that a later session that reads it back makes the same levels.
void StoreIfMoved(double& stored, double value) {
    value = SettingsBlockValues::AsStored(value);
    // The comparison is with the stored value, not the previous estimate, so a slow drift is still
    // taken once it adds up to the tolerance.
    if (std::fabs(stored - value) >= kMeasureTolerance)
        stored = value;
}

// The unit that one value of `unit` gets in `display`, and whether it changes: speeds keep
// their time part, times and the display unit itself stay.
int DisplayUnitFor(KTQ::EUnitType unit, KTQ::EUnitType display, KTQ::EUnitType& distance,
                   KTQ::EUnitType& target) {
    if (!KTQ::CMeasure::IsDistanceUnit(display))
        return 0;
    const bool speed = KTQ::CMeasure::IsSpeedUnit(unit);
    // A speed unit packs its distance unit above bit 16 and its time unit in the low byte. Only
    // the distance part is compared and replaced, so a speed already in the display distance also
    // gives -1. The target is set only when 1 is returned.
    distance = speed ? KTQ::EUnitType(unit >> 16) : unit;
    if (!KTQ::CMeasure::IsDistanceUnit(distance) || distance == display)
        return -1;
    target = speed ? KTQ::EUnitType((display << 16) | (unit & 0xFF)) : display;
    return 1;
}

// A ":<digits>" at the end of a title: the window number the framework added.
bool TrailingWindowNumber(const char* title, int& number) {
    // The last colon counts, and it needs text before it and only digits after it: "site:12" gives
    // 12, while ":12", "site:" and "site:1a" are refused.
    const char* colon = std::strrchr(title, ':');
    if (!colon || colon == title || colon[1] == '\0')
        return false;
    for (const char* c = colon + 1; *c; ++c) {
        // The cast matters because isdigit is undefined for the negative values that a plain char
        // can hold.
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            return false;
    }
    number = std::atoi(colon + 1);
    return true;
}

} // namespace

IMPLEMENT_DYNCREATE(CKVLDoc, CDocument)

CKVLDoc::CKVLDoc() : m_pLocalWorldSettings(nullptr), m_GPSInfo(nullptr) {
    KVL_TRACE();
    m_settings.Clear();
    m_selection.SetDocument(this);
    // No slice is chosen yet.
    m_selection.m_slice.slice = -1;
    m_FocusList.SetDocument(this, &m_QsfGprDataFiles);
    m_pProcessingDlg = IProcessingDialog::Make(this);
    // Must exist before the GPS information is pointed at its Configuration below.
    m_pLocalWorldSettings = new SLocalWorldSettings;
    // This document's own number is still 0 here, so the scan cannot count it as taken.
    m_docNumber = AssignDocNumber();
    m_GPSInfo.SetConfiguration(&m_pLocalWorldSettings->Configuration);
    m_GPSInfo.SetModified(true);
}

CKVLDoc::~CKVLDoc() {
    KVL_TRACE();
    // Deleting null does nothing, so a document that never loaded a project needs no tests here.
    delete m_pLineManager;
    delete m_pCrossSection;
    delete m_pSlice;
    delete m_pProcessingDlg;
    // The GPS information keeps a pointer into the record; it must not outlive it in use.
    m_GPSInfo.SetConfiguration(nullptr);
    delete m_pLocalWorldSettings;
}

// Marks the numbers in use among the first template's documents and returns the lowest free one:
// with 1, 2 and 4 taken it gives 3. Without an application or a template nothing is marked and the
// answer is 1.
int CKVLDoc::AssignDocNumber() {
    bool taken[kMaxDocNumber + 1] = {};
    CWinApp* app = AfxGetApp();
    POSITION templates = app ? app->GetFirstDocTemplatePosition() : nullptr;
    const CDocTemplate* first = templates ? app->GetNextDocTemplate(templates) : nullptr;
    POSITION position = first ? first->GetFirstDocPosition() : nullptr;
    for (int seen = 0; position && seen < kMaxDocNumber; ++seen) {
        const auto* doc = dynamic_cast<const CKVLDoc*>(first->GetNextDoc(position));
        // The range test also protects the array index.
        if (doc && doc->m_docNumber >= 1 && doc->m_docNumber <= kMaxDocNumber)
            taken[doc->m_docNumber] = true;
    }
    // Stops short of kMaxDocNumber, which is the shared overflow number: several documents may
    // carry 30, so it does not identify one.
    for (int number = 1; number < kMaxDocNumber; ++number) {
        if (!taken[number])
            return number;
    }
    return kMaxDocNumber;
}

void CKVLDoc::Serialize(CArchive& /*archive*/) {}

void CKVLDoc::SetTitle(LPCTSTR title) {
    KVL_TRACE();
    // A document of File New has no project: it keeps the framework's name.
    if (m_projectPath.IsEmpty()) {
        CDocument::SetTitle(title);
        return;
    }
    int number = 0;
    // The null test comes first because the title is searched without another check. For the path
    // "/p/site" the title "site:2" becomes "/p/site:2", and a title without a number becomes the
    // bare path.
    if (!title || !TrailingWindowNumber(title, number)) {
        CDocument::SetTitle(m_projectPath);
        return;
    }
    CString numbered;
    numbered.Format("%s:%d", m_projectPath.GetString(), number);
    CDocument::SetTitle(numbered);
}

BOOL CKVLDoc::OnNewDocument() {
    KVL_TRACE();
    return CDocument::OnNewDocument();
}

CFrameWnd* CKVLDoc::GetFirstViewFrame() const {
    POSITION position = GetFirstViewPosition();
    const CView* view = GetNextView(position);
    return view ? view->GetParentFrame() : nullptr;
}

CString CKVLDoc::GetProjectFilePath() const {
    return m_QsfGprDataFiles.GetFilePathName();
}

int CKVLDoc::GetPlanViewCount() const {
    int count = 0;
    POSITION position = GetFirstViewPosition();
    while (position) {
        // A cross-cast: views that do not implement IDocView give null and are not counted.
        const auto* view = dynamic_cast<const IDocView*>(GetNextView(position));
        if (view && view->GetDocViewKind() == IDocView::EKind::plan)
            ++count;
    }
    return count;
}

int CKVLDoc::GetGridIndex() const {
    return m_pLineManager ? m_pLineManager->GetGridIndex() : -1;
}

// Falls back to the stored index when no plan view is linked or the linked one is not an IDocView.
// That index is not checked against the slice list here and may be -1.
int CKVLDoc::GetCurrentSlice(bool useStored) {
    CView* planView = nullptr;
    if (!useStored && m_selection.GetPlanView(planView)) {
        if (auto* view = dynamic_cast<IDocView*>(planView))
            return view->ClampCurrentSlice();
    }
    return m_selection.m_slice.slice;
}

void CKVLDoc::SetAutoGainParams(double attenuation, double startGain, double maxGain) {
    KVL_TRACE();
    SGainParams& gain = m_settings.AutoGain;
    StoreIfMoved(gain.Media_Attenuation, attenuation);
    StoreIfMoved(gain.Start_Gain, startGain);
    StoreIfMoved(gain.Maximum_Gain, maxGain);
    gain.Valid = true;
    // Copied only after Valid is set, so the gain in use is valid too.
    m_settings.ActiveGain = gain;
    m_settings.AutoGainDue = false;
}

// Unlike the gain above, these values have no validity flag or active copy; they take effect where
// they are stored.
void CKVLDoc::SetAmpEqParams(double attenuation, double startGain, double maxGain) {
    KVL_TRACE();
    StoreIfMoved(m_settings.AmplitudeAttenuation, attenuation);
    StoreIfMoved(m_settings.AmpEqStartGain, startGain);
    StoreIfMoved(m_settings.AmpEqMaxGain, maxGain);
}

// The three overloads share DisplayUnitFor and leave the measure untouched unless it returns 1.
int CKVLDoc::ConvertToDisplayUnit(KTQ::SMeasure& measure) const {
    KTQ::EUnitType distance{}, target{};
    const int result = DisplayUnitFor(measure.unit, m_settings.DisplayUnit, distance, target);
    if (result != 1)
        return result;
    // Scaling the distance alone is right for speeds too, as their time part stays: 0.1 m/ns
    // becomes about 0.328 ft/ns.
    measure.value = KTQ::CMeasure::ConvertTo(measure.value, distance, m_settings.DisplayUnit);
    measure.unit = target;
    return result;
}

int CKVLDoc::ConvertToDisplayUnit(KTQ::S2DMeasure& measure) const {
    KTQ::EUnitType distance{}, target{};
    const int result = DisplayUnitFor(measure.unit, m_settings.DisplayUnit, distance, target);
    if (result != 1)
        return result;
    measure.x = KTQ::CMeasure::ConvertTo(measure.x, distance, m_settings.DisplayUnit);
    measure.y = KTQ::CMeasure::ConvertTo(measure.y, distance, m_settings.DisplayUnit);
    measure.unit = target;
    return result;
}

int CKVLDoc::ConvertToDisplayUnit(KTQ::SRectMeasure& measure) const {
    KTQ::EUnitType distance{}, target{};
    const int result = DisplayUnitFor(measure.unit, m_settings.DisplayUnit, distance, target);
    if (result != 1)
        return result;
    // All four sides share one unit, so each is converted before the unit is replaced.
    for (double* side : {&measure.left, &measure.top, &measure.right, &measure.bottom})
        *side = KTQ::CMeasure::ConvertTo(*side, distance, m_settings.DisplayUnit);
    measure.unit = target;
    return result;
}

// Takes ownership; null just drops the manager held, after which HasGrid is false. The early
// return keeps a manager handed in twice from being deleted while still in use. The builders are
// not remade here, so CreateBuilders has to follow.
void CKVLDoc::SetLineManager(CProcessedLineMng* manager) {
    if (manager == m_pLineManager)
        return;
    delete m_pLineManager;
    m_pLineManager = manager;
}
