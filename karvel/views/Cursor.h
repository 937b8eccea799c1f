#pragma once
// The cursor of a view: an XOR cross-hair through the mouse over the data area, the position
// under the mouse in the status bar, a window point as a world position for the measure tool,
// and in a cross-section view the two lines that mark the current slice's time range.

#include "ktq_utils/S2DMeasure.h"
#include "platform/gui/CDC.h"
#include "platform/win/CRect.h"
#include "platform/win/CString.h"

class CKVLDoc;
class CKVLView;

class CCursor {
public:
    CCursor();
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;
    ~CCursor() = default;

    // Remembers the view and its document and asks to be told when the mouse leaves the view.
    void Init(CKVLView* view);
    void SetDataRect(CRect rect, KTQ::S2DMeasure verticalRange);
    const CRect& GetDataRect() const { return m_dataRect; }
    bool IsInDataRect(CPoint point) const { return m_dataRect.PtInRect(point) != 0; }

    // Moves the cross-hair to a point of the data rectangle.
    void Move(CPoint point, CDC* dc);
    // The general and the GPS pane for the point; both empty outside the data.
    void ShowPosition(CPoint point);
    // The cross-hair with XOR (twice leaves the picture as it was) and the slice lines.
    void Draw(CDC* dc);
    // Forgets the cross-hair without drawing.
    void Reset();
    // (-1, -1) without a unit outside the data rectangle.
    KTQ::S2DMeasure PointToWorld(CPoint point);

    // Cross-section views: the slice lines on a slice's time range; true when either moved.
    bool SelectSlice(int slice);
    // Cross-section views: the slice whose time range holds the clicked time becomes current.
    void SelectNewSlice(CPoint point);

    int GetSlice() const { return m_slice; }
    int GetSliceLineTop() const { return m_sliceLineTop; }
    int GetSliceLineBottom() const { return m_sliceLineBottom; }

private:
    bool IsCrossSection() const;
    // Cross-section views: the time or depth at a window y and the position at a window x.
    double VerticalValue(int y) const;
    double PositionValue(int x) const;
    int SliceLineY(double time) const;
    CString CrossSectionText(CPoint point, CString& gps);
    CString PlanText(CPoint point, CString& gps);

    int m_slice = -1;
    int m_sliceLineTop = 0;
    int m_sliceLineBottom = 0;
    KTQ::S2DMeasure m_verticalRange{0.0, 0.0, KTQ::eMeter};
    CKVLDoc* m_pDoc = nullptr;
    CKVLView* m_pView = nullptr;
    POINT m_vertical[2] = {{0, 0}, {0, 0}};
    POINT m_horizontal[2] = {{0, 0}, {0, 0}};
    CRect m_dataRect;
    CString m_gpsText;
};
