/*
 * Follows the mouse over a view's data area and links window pixels with times, depths and
 * positions. Init supplies the view and document, and SetDataRect the rectangle and vertical range
 * on which the interpolations rest, so both come before the other calls. Move erases the old
 * cross-hair by drawing it again and then draws the new one, while ShowPosition writes the status
 * panes. SelectSlice and SelectNewSlice set the two slice lines that Draw adds to the cross-hair;
 * the first takes an index, the second finds the slice from a click.
 */
#include "karvel/views/Cursor.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/views/CrossSectionViewScales.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/StatusPanes.h"
#include "karvel/views/ViewAppServices.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "ktq_utils/CMeasure.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CPen.h"

#include <cmath>

using KTQ::CMeasure;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kSliceLineWidth = 2;

double Interpolate(double x, double x1, double x2, double y1, double y2) {
    // Equal ends, as with an empty data rectangle or range, give y1 instead of a division by zero.
    return x1 == x2 ? y1 : LinearInterpolate(x, x1, x2, y1, y2);
}

// All zeros mean that no cross-hair is on the screen. One at x = 0 still counts, because its lower
// end has the y of the data's bottom.
bool IsSet(const POINT (&segment)[2]) {
    return segment[0].x || segment[0].y || segment[1].x || segment[1].y;
}

std::string Symbol(KTQ::EUnitType unit) {
    return CMeasure::UnitToString(unit);
}

} // namespace

CCursor::CCursor() {
    Reset();
}

void CCursor::Init(CKVLView* view) {
    m_pView = view;
    m_pDoc = view ? view->GetDocument() : nullptr;
    if (view)
        view->TrackMouseLeave(true);
}

// The range's x belongs to the top edge of the rectangle and its y to the bottom edge.
void CCursor::SetDataRect(CRect rect, KTQ::S2DMeasure verticalRange) {
    m_dataRect = rect;
    m_verticalRange = verticalRange;
}

bool CCursor::IsCrossSection() const {
    return m_pView && m_pView->GetDocViewKind() == IDocView::EKind::crossSection;
}

void CCursor::Move(CPoint point, CDC* dc) {
    if (!IsInDataRect(point))
        return;
    // Erases the old cross-hair, so it has to run before the points change. After a repaint that
    // removed the cross-hair, Reset must come first, or this call would draw the old one again.
    if (IsSet(m_vertical) || IsSet(m_horizontal))
        Draw(dc);
    CRect client;
    m_pView->GetClientRect(&client);
    const bool plan = m_pView->GetDocViewKind() == IDocView::EKind::plan;
    m_vertical[0] = POINT{point.x, 0};
    m_vertical[1] = POINT{point.x, m_dataRect.bottom};
    m_horizontal[0] = POINT{0, point.y};
    // In a plan view the line ends at the data's right edge, otherwise it crosses the whole client
    // width.
    m_horizontal[1] = POINT{plan ? m_dataRect.right : client.Width(), point.y};
    Draw(dc);
}

void CCursor::Draw(CDC* dc) {
    // The stored points are window pixels, which fit neither a printer nor another mapping mode;
    // the slice lines are left out as well.
    if (dc->IsPrinting() || dc->GetMapMode() != MM_TEXT) {
        Reset();
        return;
    }
    CBrush* oldBrush = dc->GetCurrentBrush();
    CPen* oldPen = dc->GetCurrentPen();
    {
        // XOR with white inverts a pixel: 0x123456 becomes 0xEDCBA9, and a second pass brings
        // 0x123456 back. The inner block makes sure that the pen is deselected before it is
        // destroyed.
        CPen cross(PS_SOLID, 0, kWhite);
        dc->SelectObject(&cross);
        dc->SelectStockObject(HOLLOW_BRUSH);
        const int oldRop = dc->SetROP2(R2_XORPEN);
        dc->Polyline(m_vertical, 2);
        dc->Polyline(m_horizontal, 2);
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }
    if (m_pDoc && (m_sliceLineTop || m_sliceLineBottom)) {
        CPen slicePen(PS_SOLID, kSliceLineWidth, m_pDoc->GetViewSettings()->Cursor_Colour);
        dc->SelectObject(&slicePen);
        for (int y : {m_sliceLineTop, m_sliceLineBottom}) {
            // 0 stands for a line that is not set; a line below the data is skipped too.
            if (y == 0 || y > m_dataRect.bottom)
                continue;
            dc->MoveTo(m_dataRect.left, y);
            dc->LineTo(m_dataRect.right, y);
        }
        dc->SelectObject(oldPen);
    }
    dc->SelectObject(oldBrush);
}

void CCursor::Reset() {
    m_vertical[0] = m_vertical[1] = POINT{0, 0};
    m_horizontal[0] = m_horizontal[1] = POINT{0, 0};
}

double CCursor::VerticalValue(int y) const {
    // With the data from y = 100 to 500 and a range of 0 to 80 ns, y = 200 gives 20 ns.
    return Interpolate(y, m_dataRect.top, m_dataRect.bottom, m_verticalRange.x, m_verticalRange.y);
}

double CCursor::PositionValue(int x) const {
    const KTQ::S2DMeasure range = m_pView->GetLinePosition().positionRange;
    return Interpolate(x, m_dataRect.left, m_dataRect.right, range.x, range.y);
}

void CCursor::ShowPosition(CPoint point) {
    // Cleared first, so that outside the data both panes are set to empty text and the last
    // position does not linger.
    m_gpsText.Empty();
    CString general;
    if (m_pView && IsInDataRect(point))
        general = IsCrossSection() ? CrossSectionText(point, m_gpsText) : PlanText(point, m_gpsText);
    IStatusPanes* panes = m_pView ? m_pView->GetStatusPanes() : nullptr;
    if (!panes)
        return;
    panes->SetGeneralPaneText(general);
    panes->SetGPSPaneText(m_gpsText);
}

CString CCursor::CrossSectionText(CPoint point, CString& gps) {
    const SLinePosition line = m_pView->GetLinePosition();
    const KTQ::EUnitType positionUnit = line.positionRange.unit;
    const double v = VerticalValue(point.y);
    const double p = PositionValue(point.x);
    KTQ::SMeasure depth(v, m_verticalRange.unit);
    if (const CCrossSectionViewScales* scales = m_pView->GetCrossSectionScales())
        scales->ConvertToDepth(depth);
    depth = CMeasure::ConvertTo(depth, positionUnit);
    CString text;
    text.Format("Line:%s, Depth(%s): %.3f, Time(%s): %.3f, Pos(%s): %.3f", m_pView->GetLineName().GetString(),
                Symbol(depth.unit).c_str(), depth.value, Symbol(m_verticalRange.unit).c_str(), v,
                Symbol(positionUnit).c_str(), p);
    const KTQ::S2DMeasure plan = m_pView->PlanPositionOnLine(KTQ::SMeasure(p, positionUnit));
    // A position without a unit means that the line has no plan position here; the GPS text then
    // stays empty.
    if (plan.unit != KTQ::eUnitNone)
        gps = m_pView->GetGPSText(plan);
    return text;
}

CString CCursor::PlanText(CPoint point, CString& gps) {
    CString text;
    const int slice = m_pView->ClampCurrentSlice();
    const CProcessedLineMng* manager = m_pDoc ? m_pDoc->GetLineManager() : nullptr;
    if (slice >= 0 && manager && slice < manager->m_sliceList.GetSize()) {
        // A copy, so that the conversion to the display unit below leaves the slice list
        // unchanged.
        KTQ::S2DMeasure range = manager->m_sliceList[slice].timeRange;
        if (!m_pDoc->GetProcessParams()->SliceByTime) {
            range = manager->m_sliceList[slice].depthRange;
            m_pDoc->ConvertToDisplayUnit(range);
        }
        text.Format("Slice(%s): %.*f-%.*f,  ", Symbol(range.unit).c_str(), 3, range.x, 3, range.y);
    }
    const KTQ::S2DMeasure w = m_pView->DeviceToWorld(point);
    text.AppendFormat("X(%s): %.*f, Y(%s): %.*f", Symbol(w.unit).c_str(), 3, w.x, Symbol(w.unit).c_str(), 3,
                      w.y);
    gps = m_pView->GetGPSText(w);
    return text;
}

KTQ::S2DMeasure CCursor::PointToWorld(CPoint point) {
    if (!m_pView || !IsInDataRect(point))
        return KTQ::S2DMeasure(-1.0, -1.0, KTQ::eUnitNone);
    if (!IsCrossSection())
        return m_pView->DeviceToWorld(point);
    const KTQ::EUnitType positionUnit = m_pView->GetLinePosition().positionRange.unit;
    KTQ::SMeasure depth(VerticalValue(point.y), m_verticalRange.unit);
    if (const CCrossSectionViewScales* scales = m_pView->GetCrossSectionScales())
        scales->ConvertToDepth(depth);
    // The result has one unit for both coordinates, so the depth is converted to the position's
    // unit.
    return KTQ::S2DMeasure(PositionValue(point.x), CMeasure::ConvertTo(depth, positionUnit).value,
                           positionUnit);
}

// Reverses VerticalValue and drops the fraction: with the data from 100 to 500 and a range of 0 to
// 80 ns, 33.3 ns falls on 266.5 and gives 266.
int CCursor::SliceLineY(double time) const {
    return int(Interpolate(time, m_verticalRange.x, m_verticalRange.y, m_dataRect.top, m_dataRect.bottom));
}

// Draws nothing itself. False means either an index outside the list, which changes nothing, or
// lines that stayed where they were, although the current slice may have changed.
bool CCursor::SelectSlice(int slice) {
    const int oldTop = m_sliceLineTop, oldBottom = m_sliceLineBottom;
    const CProcessedLineMng* manager = m_pDoc ? m_pDoc->GetLineManager() : nullptr;
    if (slice < 0 || !manager || slice > manager->m_sliceList.GetSize() - 1)
        return false;
    m_slice = slice;
    // The view is told only when it shows another slice.
    if (m_pView->ClampCurrentSlice() != slice)
        m_pView->SetCurrentSlice(slice);
    const KTQ::S2DMeasure& range = manager->m_sliceList[slice].timeRange;
    m_sliceLineTop = SliceLineY(range.x);
    m_sliceLineBottom = SliceLineY(range.y);
    return m_sliceLineTop != oldTop || m_sliceLineBottom != oldBottom;
}

void CCursor::SelectNewSlice(CPoint point) {
    // A click counts only while a current slice exists and no mouse mode is active.
    if (!m_pDoc || m_pDoc->GetCurrentSlice(true) < 0 || !IsInDataRect(point) ||
        GetAppMouseMode() != eMouseNone)
        return;
    const double t = VerticalValue(point.y);
    const CProcessedLineMng* manager = m_pDoc->GetLineManager();
    CDC* dc = m_pView->GetDC();
    for (int i = 0; manager && i < manager->m_sliceList.GetSize(); ++i) {
        const KTQ::S2DMeasure& range = manager->m_sliceList[i].timeRange;
        // Both ends belong to the slice and the first match wins: with slices of 0 to 10 ns and 10
        // to 20 ns, a click at 10 ns takes the first.
        if (!(range.x <= t && t <= range.y))
            continue;
        m_sliceLineTop = SliceLineY(range.x);
        m_sliceLineBottom = SliceLineY(range.y);
        // A click in the slice that is already current sets the lines again without notifying the
        // document.
        if (i != m_slice)
            m_pDoc->SelectSlice(m_pView, i);
        m_slice = i;
        break;
    }
    Draw(dc);
    m_pView->ReleaseDC(dc);
}
