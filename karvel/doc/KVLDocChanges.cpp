// Changes of the document's settings, current line and current slice, and the values derived
// from them that views and exports read.

#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/DocViewLinks.h"

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/runtime/CodeLogger.h"
#include "platform/gui/CView.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>

namespace {

// Update hints of the views.
constexpr LPARAM kHintViewSettings = 100;
constexpr LPARAM kHintProcessParams = 101;
constexpr LPARAM kHintSlice = 102;
constexpr LPARAM kHintLine = 103;
constexpr LPARAM kHintDataRectMoved = 107;

double Metres(const KTQ::SMeasure& m) {
    return KTQ::CMeasure::ConvertTo(m, KTQ::eMeter).value;
}

double Nanoseconds(const KTQ::SMeasure& m) {
    return KTQ::CMeasure::ConvertTo(m, KTQ::eNanosecond).value;
}

// A depth or time limit brought into the slicing mode on the given line: a time becomes a depth
// in the display unit when slicing by depth, a depth becomes a time in ns when slicing by time.
void IntoSlicingMode(KTQ::SMeasure& limit, bool byTime, const CProcessedGridLine& line,
                     KTQ::EUnitType displayUnit) {
    // A limit already in the right mode keeps its value and unit; a depth in metres, for instance,
    // is not changed to the display unit here. Whatever is not a time is treated as a depth, so
    // callers keep limits without a unit away.
    const bool isTime = KTQ::CMeasure::IsTimeUnit(limit.unit);
    if (!byTime && isTime) {
        // Before the loaders have set a display unit, depths stay in metres.
        const KTQ::EUnitType unit = KTQ::CMeasure::IsDistanceUnit(displayUnit) ? displayUnit : KTQ::eMeter;
        const double depth = line.Time2Depth(Nanoseconds(limit), 0.0);
        limit = KTQ::SMeasure(KTQ::CMeasure::ConvertTo(depth, KTQ::eMeter, unit), unit);
    } else if (byTime && !isTime) {
        limit = KTQ::SMeasure(line.Depth2Time(Metres(limit), 0.0), KTQ::eNanosecond);
    }
}

} // namespace

void CKVLDoc::SaveViewSettings(const SViewSettings* settings) {
    KVL_TRACE();
    // Null or equal settings end here, so m_settingsUnchanged stays as it was and no view redraws.
    if (!settings || !(*settings != *GetViewSettings()))
        return;
    m_settingsUnchanged = false;
    *GetViewSettings() = *settings;
    // The hyperbola carries its own copy of the cursor colour, which has to follow each change.
    m_hyperbola.colour = settings->Cursor_Colour;
    UpdateAllViews(nullptr, kHintViewSettings, nullptr);
}

void CKVLDoc::SaveProcessParams(const SProcessParams* params) {
    KVL_TRACE();
    if (!params || !(*params != *GetProcessParams()))
        return;
    // Asked before the assignment below, which overwrites the old limit it compares with.
    const bool moved = m_settings.DataLimitMoved(params->DataLimit);
    m_settingsUnchanged = false;
    *GetProcessParams() = *params;
    // The limits and the line manager are brought up to date before the hints go out, since views
    // read the derived values when notified.
    UpdateDepthLimits();
    if (m_pLineManager)
        m_pLineManager->UpdateParameters();
    SaveAutoProcessingDlgOpenToINI();
    UpdateAllViews(nullptr, kHintProcessParams, nullptr);
    if (moved)
        UpdateAllViews(nullptr, kHintDataRectMoved, nullptr);
}

void CKVLDoc::UpdateDepthLimits() {
    KVL_TRACE();
    if (!m_pLineManager)
        return;
    const CProcessedGridLine* first = m_pLineManager->GetProcessedLine(0, eAnyLine);
    // The maximum starts as a depth in metres and becomes a time only when slicing by time and a
    // first line exists to convert it; a negative time is raised to 0.
    KTQ::SMeasure maximum(Metres(m_pLineManager->GetMaxDepth(0.0)), KTQ::eMeter);
    if (m_settings.SliceByTime && first)
        maximum = KTQ::SMeasure(std::max(0.0, first->Depth2Time(maximum.value, 0.0)), KTQ::eNanosecond);
    // Full depth overwrites the limit, even one stored as a fraction. With a deepest point of 2.5
    // m and slicing by depth, Depth_Limit becomes 2.5 m.
    if (m_settings.Full_Depth)
        m_settings.Depth_Limit = maximum;
    // A maximum set by the user keeps its extent, but is still converted below when the slicing
    // mode has changed.
    if (!m_settings.MaxSliceDepthUser)
        m_settings.MaxSliceDepth = maximum;
    // Without a line there is no conversion between time and depth, so the limits keep their
    // present units.
    if (!first)
        return;
    // A depth limit without a unit is a fraction of the deepest slice: it follows by itself.
    if (m_settings.Depth_Limit.unit != KTQ::eUnitNone)
        IntoSlicingMode(m_settings.Depth_Limit, m_settings.SliceByTime, *first, m_settings.DisplayUnit);
    IntoSlicingMode(m_settings.MaxSliceDepth, m_settings.SliceByTime, *first, m_settings.DisplayUnit);
}

void CKVLDoc::SwitchCalibrationSettings(bool end) {
    KVL_TRACE();
    if (end) {
        // Only the slicing mode comes back from the backup; other settings changed during the
        // calibration survive its end.
        m_settings.SliceByTime = m_settingsBackup.SliceByTime;
    } else {
        m_settingsBackup = m_settings;
        m_settings.SliceByTime = true;
    }
    // The mode has just changed, so the limits are re-expressed in it: depths become times at the
    // start, and times become depths at the end if slicing was by depth.
    UpdateDepthLimits();
}

// The constant corresponds to 0.1 m/ns in the ground: at 1 MHz the wavelength is 100 m and its
// quarter 25 m. A frequency of 250 gives slices of 0.1 m.
bool CKVLDoc::CalculateOptimumSliceThickness(KTQ::CQsfSettingsBlock_V110* block) {
    KVL_TRACE();
    // Written as a negation so that NaN is refused along with zero and negative frequencies; the
    // thickness then stays unchanged.
    if (!block || !(block->frequency > 0.0))
        return false;
    // A quarter of the wavelength in the ground, 25 m at 1 MHz.
    m_settings.SliceThickness = KTQ::SMeasure(25.0 / block->frequency, KTQ::eMeter);
    return true;
}

void CKVLDoc::SelectSlice(CView* /*sender*/, int slice) {
    KVL_TRACE();
    // An index outside the list is still stored below, but the time range of the last valid slice
    // remains. ReselectSlice checks for that case before it relies on the range.
    if (m_pLineManager && slice >= 0 && slice < m_pLineManager->m_sliceList.GetSize())
        m_selection.m_slice.timeRange = m_pLineManager->m_sliceList[slice].timeRange;
    CView* view = nullptr;
    // The plan view is told directly, before the new index is stored and the general hint goes
    // out.
    if (m_selection.GetPlanView(view))
        if (auto* plan = dynamic_cast<IPlanViewLink*>(view))
            plan->SelectSlice(slice, false);
    m_selection.m_slice.slice = slice;
    // Every view follows, the sender too; the extra is the new index.
    UpdateAllViews(nullptr, kHintSlice, reinterpret_cast<CObject*>(&m_selection.m_slice.slice));
}

void CKVLDoc::ReselectSlice() {
    KVL_TRACE();
    if (!m_pLineManager)
        return;
    CArray<CProcessedGridLine::SSliceInfo>& slices = m_pLineManager->m_sliceList;
    if (GetCurrentSlice(false) < 0)
        SelectSlice(nullptr, 0);
    // With no old list there is no position to keep: the list is built and the selection goes to
    // the first slice.
    if (slices.IsEmpty()) {
        m_pLineManager->GetAvailableSlices();
        if (m_selection.m_slice.slice != 0)
            SelectSlice(nullptr, 0);
        return;
    }
    // An index past the old list has no time range of its own: it ends at the new list's end.
    const bool pastTheEnd = m_selection.m_slice.slice >= slices.GetSize();
    const double previousStart = m_selection.m_slice.timeRange.x;
    m_pLineManager->GetAvailableSlices();
    // The index is kept as long as some new slice starts later than the selected one did. With new
    // starts of 0, 10 and 20 ns, an old start of 10 keeps its index, while 30 finds none later and
    // falls to the last slice, index 2. If the new list is empty, the call below stores -1.
    for (int i = 0; !pastTheEnd && i < slices.GetSize(); ++i)
        if (slices[i].timeRange.x > previousStart)
            return;
    SelectSlice(nullptr, static_cast<int>(slices.GetSize()) - 1);
}

void CKVLDoc::SelectLine(int line, int lineSet) {
    KVL_TRACE();
    // The selection is stored first, so it holds even when no view is open to show it.
    m_selection.m_line.line = line;
    m_selection.m_line.lineSet = lineSet;
    CView* view = nullptr;
    if (m_selection.GetPlanView(view))
        if (auto* plan = dynamic_cast<IPlanViewLink*>(view))
            plan->SelectLine(line, lineSet);
    if (!m_selection.GetCrossSectionView(view))
        return;
    auto* crossSection = dynamic_cast<ICrossSectionViewLink*>(view);
    if (!crossSection)
        return;
    // A cross section already showing this line is not loaded again, and the other views get no
    // hint.
    if (const CProcessedGridLine* shown = crossSection->GetProcessedLine()) {
        const KTQ::CQsfDataBlockInterface::SLineInfo info = shown->GetLineInfo();
        if (info.grid == lineSet && info.line == line)
            return;
    }
    crossSection->SetCurrentLine(line, lineSet);
    crossSection->UpdateImage();
    // The cross section is passed as the sender, which UpdateAllViews skips; it has just redrawn
    // itself.
    UpdateAllViews(view, kHintLine, nullptr);
}

bool CKVLDoc::GetDataBounds(KTQ::SRectMeasure& out) {
    KVL_TRACE();
    KTQ::SRectMeasure bounds = m_settings.DataLimit;
    // Limits of type User are taken as stored; the other types are worked out from the data. On
    // failure the caller's rectangle is left untouched.
    if (m_settings.DataLimitType != CQsfGprLines::User &&
        !m_QsfGprLines.GetDataBounds(bounds, m_QsfGprDataFiles.GetDataBlock(),
                                     static_cast<CQsfGprLines::EDataLimitType>(m_settings.DataLimitType),
                                     GetGridIndex()))
        return false;
    ConvertToDisplayUnit(bounds);
    out = bounds;
    return true;
}

// Returns -1 for the velocity of a running calibration, 1 for the one in the settings and 0 when
// the settings hold no speed. In the last case out keeps the caller's value, which still goes
// through the display conversion.
int CKVLDoc::GetVelocity(KTQ::SMeasure& out) {
    KVL_TRACE();
    int result = 0;
    if (m_calibrationState != 0) {
        out = KTQ::SMeasure(m_hyperbola.velocity, KTQ::eMeterPerNanosecond);
        result = -1;
    } else if (KTQ::CMeasure::IsSpeedUnit(m_settings.GPRVelocity.unit)) {
        out = m_settings.GPRVelocity;
        result = 1;
    }
    ConvertToDisplayUnit(out);
    return result;
}

KTQ::SMeasure CKVLDoc::GetCrossSectionDepthLimit(KTQ::SMeasure& out, const SKVLSettings* settings) {
    KVL_TRACE();
    const SKVLSettings& s = settings ? *settings : m_settings;
    KTQ::SMeasure limit = s.Depth_Limit;
    // A limit without a unit is a fraction and takes the unit of the maximum: 0.5 of 80 ns gives
    // 40 ns. This test comes before full depth and skips the display conversion.
    if (limit.unit == KTQ::eUnitNone) {
        limit = KTQ::SMeasure(limit.value * s.MaxSliceDepth.value, s.MaxSliceDepth.unit);
    } else if (s.Full_Depth && m_pLineManager) {
        // The unit of MaxSliceDepth decides whether the full extent is given as a depth or as a
        // time. The depth uses the velocity of the settings in hand, so passed settings can be
        // tried without storing them.
        if (KTQ::CMeasure::IsDistanceUnit(s.MaxSliceDepth.unit)) {
            limit = m_pLineManager->GetMaxDepth(
                KTQ::CMeasure::ConvertTo(s.GPRVelocity, KTQ::eMeterPerNanosecond).value);
        } else {
            // The time part of the velocity's unit; ns when the velocity has none.
            KTQ::EUnitType time = KTQ::EUnitType(s.GPRVelocity.unit & 0xFFFF);
            if (!KTQ::CMeasure::IsTimeUnit(time))
                time = KTQ::eNanosecond;
            limit = KTQ::CMeasure::ConvertTo(m_pLineManager->GetMaxTime(), time);
        }
        // Only the document's own full-depth limit is converted to the display unit; for passed
        // settings the result keeps the unit it was computed in.
        if (!settings)
            ConvertToDisplayUnit(limit);
    }
    out = limit;
    return limit;
}
