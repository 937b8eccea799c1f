#pragma once
// The measure line of a view: dragged over the data in measure mode, drawn with XOR with a small
// circle at each end, its length shown in the status bar's message pane.

#include "ktq_utils/UnitType.h"
#include "platform/win/CPoint.h"

class CKVLView;

class CMeasureTool {
public:
    static constexpr const char* kCopyHint = "Copy coordinates with F8/Shift-F8 ->";

    CMeasureTool() = default;

    // Updates the line's end for the point (a null point redraws the line), draws the line once
    // with XOR and sets the message pane. A point that is not moving starts a new line.
    void Track(CKVLView* view, const CPoint* point, bool moving);

    bool IsDragging() const { return m_dragging; }
    void SetDragging(bool dragging) { m_dragging = dragging; }
    // The last window position handed in; x = -1 when none.
    CPoint* GetEndPoint() { return &m_lastEndPoint; }
    void ClearEndPoint() { m_lastEndPoint.x = -1; }

private:
    double m_startX = 0.0;
    double m_startY = 0.0;
    KTQ::EUnitType m_startUnit = KTQ::eUnitNone;
    double m_endX = 0.0;
    double m_endY = 0.0;
    CPoint m_deviceStart;
    CPoint m_deviceEnd;
    bool m_dragging = false;
    CPoint m_lastEndPoint;
};

// The distance between (x0, y0) and (x1, y1); exact along an axis.
double Distance2D(double x1, double x0, double y1, double y0);
