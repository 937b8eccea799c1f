/*
 * Draws a view's measure line with a circle at each end and reports its length in the first status
 * pane. Track converts the mouse point through the view's cursor object; a call with moving false
 * sets both ends, later ones with moving true shift only the end. The ends persist between calls
 * in device and world coordinates, because painting the same line again in XOR mode removes it.
 */
#include "karvel/views/MeasureTool.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/StatusPanes.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CPen.h"

#include <cmath>

namespace {

constexpr int kCircleRadius = 5;

} // namespace

// The arguments go x1, x0, y1, y0, not point by point: (3, 0, 4, 0) gives 5.
double Distance2D(double x1, double x0, double y1, double y0) {
    if (x1 == x0)
        return std::fabs(y1 - y0);
    if (y1 == y0)
        return std::fabs(x1 - x0);
    return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

void CMeasureTool::Track(CKVLView* view, const CPoint* point, bool moving) {
    const KTQ::EUnitType unit = view->GetDocument()->GetViewSettings()->DisplayUnit;
    const CPoint p = point ? *point : CPoint(0, 0);
    if (point)
        m_lastEndPoint = *point;
    CCursor* cursor = view->GetCursorObject();
    if (cursor && cursor->IsInDataRect(p)) {
        const KTQ::S2DMeasure w = cursor->PointToWorld(p);
        m_endX = w.x;
        m_endY = w.y;
        m_deviceEnd = p;
        if (!moving) {
            m_deviceStart = p;
            m_startX = m_endX;
            m_startY = m_endY;
            m_startUnit = unit;
        }
    } else if (m_lastEndPoint.x < 0) {
        return;
    }
    CDC* dc = view->GetDC();
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->GetCurrentBrush();
    // A hollow brush leaves the inside of the circles untouched.
    dc->SelectStockObject(HOLLOW_BRUSH);
    const int oldRop = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(m_deviceStart);
    dc->LineTo(m_deviceEnd);
    for (const CPoint& c : {m_deviceStart, m_deviceEnd})
        dc->Ellipse(c.x - kCircleRadius, c.y - kCircleRadius, c.x + kCircleRadius, c.y + kCircleRadius);
    // The start may date from before a change of display unit; Distance2D subtracts plain numbers.
    if (m_startUnit != unit) {
        m_startX = KTQ::CMeasure::ConvertTo(m_startX, m_startUnit, unit);
        m_startY = KTQ::CMeasure::ConvertTo(m_startY, m_startUnit, unit);
        m_startUnit = unit;
    }
    if (IStatusPanes* panes = view->GetStatusPanes()) {
        CString text = kCopyHint;
        // Equal ends, as after a press, leave the hint. A length of 5 reads 5.0 in feet and 5.00
        // otherwise.
        if (moving && !(m_endX == m_startX && m_endY == m_startY))
            text.Format("Distance=%0.*f %s", unit == KTQ::eFoot ? 1 : 2,
                        Distance2D(m_endX, m_startX, m_endY, m_startY),
                        KTQ::CMeasure::UnitToString(unit).c_str());
        panes->SetPaneText(0, text);
    }
    dc->SetROP2(oldRop);
    dc->SelectObject(oldBrush);
    // The local pen must be out of the context before it is destroyed.
    dc->SelectObject(oldPen);
    view->ReleaseDC(dc);
}
