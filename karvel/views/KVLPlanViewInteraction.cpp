// The plan view's commands and mouse handling: display switches, contrast and sensitivity, zoom,
// pan, scroll bars, line picking and the measure line. Zoom, pan and scrolling all change the
// plan map's requested world rectangle; the next frame set-up derives everything else from it.

#include "karvel/views/KVLPlanView.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/MeasureTool.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"

#include "ktq_utils/Rounding.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/Cursor.h"

#include <algorithm>

namespace {

// Scroll positions and pages are whole thousandths of a world unit: a page of 2500 stands for 2.5.
constexpr double kThousandths = 1000.0;
constexpr double kLineStep = 0.01;
constexpr int kRoundDigits = 4;
// A zoom band must be wider and higher than this many pixels, so that a plain click does not zoom.
constexpr int kMinimumBand = 2;

// Compares at four decimals, so that rounding differences do not count as a change of the
// rectangle.
bool SameRect(const KTQ::SRectMeasure& a, const KTQ::SRectMeasure& b) {
    return KTQ::DEquals(a.left, b.left, kRoundDigits) && KTQ::DEquals(a.top, b.top, kRoundDigits) &&
           KTQ::DEquals(a.right, b.right, kRoundDigits) && KTQ::DEquals(a.bottom, b.bottom, kRoundDigits);
}

double R4(double value) {
    return KTQ::Round(value, kRoundDigits);
}

} // namespace

// WM_MOUSELEAVE has no entry here: the WindowProc override handles it before CWnd::WindowProc
// looks up the map.
BEGIN_MESSAGE_MAP(CKVLPlanView, CKVLView)
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_COMMAND(ID_VIEW_SETTINGS, &CKVLPlanView::OnViewSettings)
ON_COMMAND(ID_SENSITIVITY_DECREASE, &CKVLPlanView::OnSensitivityDecrease)
ON_UPDATE_COMMAND_UI(ID_SENSITIVITY_DECREASE, &CKVLPlanView::OnUpdateSensitivityDecrease)
ON_COMMAND(ID_SENSITIVITY_INCREASE, &CKVLPlanView::OnSensitivityIncrease)
ON_UPDATE_COMMAND_UI(ID_SENSITIVITY_INCREASE, &CKVLPlanView::OnUpdateSensitivityIncrease)
ON_COMMAND(ID_CONTRAST_DECREASE, &CKVLPlanView::OnContrastDecrease)
ON_UPDATE_COMMAND_UI(ID_CONTRAST_DECREASE, &CKVLPlanView::OnUpdateContrastDecrease)
ON_COMMAND(ID_CONTRAST_INCREASE, &CKVLPlanView::OnContrastIncrease)
ON_UPDATE_COMMAND_UI(ID_CONTRAST_INCREASE, &CKVLPlanView::OnUpdateContrastIncrease)
ON_COMMAND(ID_APPLY_DEFAULT, &CKVLPlanView::OnApplyDefault)
ON_COMMAND(ID_VIEW_SHOWSLICE, &CKVLPlanView::OnShowSlice)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWSLICE, &CKVLPlanView::OnUpdateShowSlice)
ON_COMMAND(ID_VIEW_SHOWLINES, &CKVLPlanView::OnViewShowlines)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWLINES, &CKVLPlanView::OnUpdateViewShowlines)
ON_COMMAND(ID_VIEW_SHOWFIDUCIALS, &CKVLPlanView::ToggleFid)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWFIDUCIALS, &CKVLPlanView::OnUpdateToggleFid)
ON_COMMAND(ID_VIEW_SHOWFIDUCIALTEXT, &CKVLPlanView::OnDisplayFiducialTxt)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWFIDUCIALTEXT, &CKVLPlanView::OnUpdateDisplayFiducialTxt)
END_MESSAGE_MAP()

// Display switches.

void CKVLPlanView::ToggleSwitch(bool& flag, const char* key) {
    // The reference is to the member itself, so the switch works without a settings store too but
    // then lasts only as long as the view. The key must be the one the constructor reads.
    flag = !flag;
    Invalidate(TRUE);
    if (INIAccess* ini = GetViewIniAccess())
        ini->WriteLogical("View", key, flag);
}

void CKVLPlanView::OnShowSlice() {
    ToggleSwitch(m_showSlice, "Slice");
}

void CKVLPlanView::OnViewShowlines() {
    ToggleSwitch(m_showCollectedLines, "Lines");
}

void CKVLPlanView::ToggleFid() {
    ToggleSwitch(m_showFiducials, "FidsVisible");
}

void CKVLPlanView::OnDisplayFiducialTxt() {
    ToggleSwitch(m_showFiducialTexts, "FidTextVisible");
}

void CKVLPlanView::OnUpdateShowSlice(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(m_showSlice);
}

void CKVLPlanView::OnUpdateViewShowlines(CCmdUI* ui) {
    ui->SetCheck(m_showCollectedLines);
}

void CKVLPlanView::OnUpdateToggleFid(CCmdUI* ui) {
    // Fiducials are drawn together with the collected lines, so the command is of no use while
    // those are hidden.
    const bool available = m_fiducialsPresent && m_showCollectedLines;
    ui->Enable(available);
    ui->SetCheck(m_showFiducials && available);
}

void CKVLPlanView::OnUpdateDisplayFiducialTxt(CCmdUI* ui) {
    ui->Enable(m_showFiducials && m_fiducialsPresent && m_showCollectedLines);
    ui->SetCheck(m_showFiducialTexts && m_showFiducials && m_fiducialsPresent);
}

// Contrast and sensitivity of the slice palette.

void CKVLPlanView::AdjustSlicePalette(int32_t SViewSettings::*value, bool increase) {
    CKVLDoc* doc = GetDocument();
    SViewSettings settings = *doc->GetViewSettings();
    int32_t& v = settings.*value;
    const int step = GetAdjustStep(v, increase);
    // The result is held within 0 and 100: a step of 5 takes 98 to 100 and 3 to 0.
    v = increase ? std::min(v + step, 100) : std::max(v - step, 0);
    doc->SaveViewSettings(&settings);
}

void CKVLPlanView::OnApplyDefault() {
    CKVLDoc* doc = GetDocument();
    SViewSettings settings = *doc->GetViewSettings();
    settings.Slice_Sensitivity = 100;
    settings.Slice_Contrast = 0;
    doc->SaveViewSettings(&settings);
}

// This and the next three handlers disable a command at the limit where AdjustSlicePalette would
// leave the value unchanged.
void CKVLPlanView::OnUpdateSensitivityIncrease(CCmdUI* ui) {
    ui->Enable(GetDocument()->GetViewSettings()->Slice_Sensitivity < 100);
}

void CKVLPlanView::OnUpdateSensitivityDecrease(CCmdUI* ui) {
    ui->Enable(GetDocument()->GetViewSettings()->Slice_Sensitivity >= 1);
}

void CKVLPlanView::OnUpdateContrastIncrease(CCmdUI* ui) {
    ui->Enable(GetDocument()->GetViewSettings()->Slice_Contrast < 100);
}

void CKVLPlanView::OnUpdateContrastDecrease(CCmdUI* ui) {
    ui->Enable(GetDocument()->GetViewSettings()->Slice_Contrast >= 1);
}

// Zoom.

void CKVLPlanView::SetRequested(KTQ::SRectMeasure rect) {
    m_planMap.SetRequestedDimensions(rect, nullptr, eTopLeft);
}

// Scales the requested rectangle about its centre: a factor of 0.8 turns 0 to 10 into 1 to 9.
// Working from the centre, the formula holds for the y axis too, where top is the larger value.
void CKVLPlanView::ZoomBy(double factor) {
    m_zoomLevel *= factor;
    KTQ::SRectMeasure r = m_planMap.GetRequestedDimensions();
    const double cx = (r.left + r.right) / 2;
    const double cy = (r.top + r.bottom) / 2;
    r.left = cx + factor * (r.left - cx);
    r.right = cx + factor * (r.right - cx);
    r.top = cy + factor * (r.top - cy);
    r.bottom = cy + factor * (r.bottom - cy);
    SetRequested(r);
}

void CKVLPlanView::OnZoomZoomin() {
    // 0.8 and the 1.25 of zooming out are reciprocal, so one step in and one step out give the
    // same rectangle again, apart from rounding.
    ZoomBy(0.8);
    CKVLView::OnZoomZoomin();
}

void CKVLPlanView::OnZoomZoomout() {
    ZoomBy(1.25);
    CKVLView::OnZoomZoomout();
}

void CKVLPlanView::OnZoomGrid() {
    KTQ::SRectMeasure bounds;
    CKVLDoc* doc = GetDocument();
    // Without data bounds the requested rectangle stays as it is. The first frame set-up comes
    // through here as well.
    if (!doc || !doc->GetDataBounds(bounds))
        return;
    SetRequested(bounds);
    CKVLView::OnZoomGrid();
}

// Turns the band into world units and requests it. A band that reaches past the data is placed at
// that edge with the width of a scroll page instead: with data from 0 to 50 and a page of 20, a
// band from -3 to 8 becomes 0 to 20.
void CKVLPlanView::ZoomToRect() {
    const KTQ::S2DMeasure a = DeviceToWorld(m_zoomBand.TopLeft());
    const KTQ::S2DMeasure b = DeviceToWorld(m_zoomBand.BottomRight());
    KTQ::SRectMeasure r(a.x, a.y, b.x, b.y, m_planMap.GetRequestedDimensions().unit);
    const KTQ::SRectMeasure d = DataBounds();
    const double pageX = ScrollPage(SB_HORZ);
    if (r.left < d.left) {
        r.left = d.left;
        r.right = d.left + pageX;
    } else if (r.right > d.right) {
        r.right = d.right;
        r.left = d.right - pageX;
    }
    const double pageY = ScrollPage(SB_VERT);
    // The y axis points upward, so top is the larger value and the comparisons are the reverse of
    // those for left and right.
    if (r.top > d.top) {
        r.top = d.top;
        r.bottom = d.top - pageY;
    } else if (r.bottom < d.bottom) {
        r.bottom = d.bottom;
        r.top = d.bottom + pageY;
    }
    SetRequested(r);
    Invalidate(TRUE);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle again erases it. A null point
// repeats the last rectangle, which removes it; a point moves the rectangle first and then draws
// it. Callers must therefore keep these calls in pairs and erase before they drop the anchor.
void CKVLPlanView::DrawZoomRect(CDC* dc, const CPoint* point) {
    if (!m_pAnchor)
        return;
    if (point) {
        if (GetAppMouseMode() == eMousePanning) {
            // While panning, the frame moves by the distance since the last event and the anchor
            // follows the mouse. For a zoom band the anchor stays, as the fixed corner.
            m_bandRect.OffsetRect(point->x - m_pAnchor->x, point->y - m_pAnchor->y);
            *m_pAnchor = *point;
        } else {
            m_bandRect = CRect(*m_pAnchor, *point);
        }
    }
    m_bandRect.NormalizeRect();
    if (dc)
        dc->DrawFocusRect(m_bandRect);
}

// Scrolling.

double CKVLPlanView::ScrollPage(int bar) const {
    CWnd* parent = GetParent();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // A bar that cannot be read gives a page of 0, like a missing parent.
    if (!parent || !parent->GetScrollInfo(bar, &info, SIF_ALL))
        return 0.0;
    return info.nPage / kThousandths;
}

// Moves the right or the top edge by delta and sets the opposite edge one page away, so the size
// comes from the scroll bar. With a page of 20, 0 to 20 moved by 5 becomes 5 to 25.
void CKVLPlanView::ScrollPlanMap(int bar, double delta) {
    const double page = ScrollPage(bar == 0 ? SB_HORZ : SB_VERT);
    const KTQ::SRectMeasure current = m_planMap.GetRequestedDimensions();
    KTQ::SRectMeasure r = current;
    if (bar == 0) {
        r.right += delta;
        r.left = r.right - page;
    } else {
        r.top += delta;
        r.bottom = r.top - page;
    }
    // A move below the rounding limit requests nothing.
    if (SameRect(r, current))
        return;
    SetRequested(r);
}

void CKVLPlanView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    ScrollBy(SB_HORZ, code, pos);
    CKVLView::OnHScroll(code, pos, bar);
}

void CKVLPlanView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    ScrollBy(SB_VERT, code, pos);
    CKVLView::OnVScroll(code, pos, bar);
}

// Both bars: the horizontal one moves left and right together, the vertical one top and bottom
// (up is towards larger y).
void CKVLPlanView::ScrollBy(int bar, UINT code, UINT /*pos*/) {
    CWnd* parent = GetParent();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    if (!parent || !parent->GetScrollInfo(bar, &info, SIF_ALL))
        return;
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // The thumb has not moved since the last message, so a repaint is saved.
    if (thumb && info.nTrackPos == info.nPos)
        return;
    const bool horizontal = bar == SB_HORZ;
    KTQ::SRectMeasure r = m_planMap.GetRequestedDimensions();
    const KTQ::SRectMeasure d = DataBounds();
    const double page = info.nPage / kThousandths;
    // Along the bar: the low edge (left, or top) and the high edge (right, or bottom) in world
    // units, and the direction in which a larger scroll position moves the picture.
    double& near = horizontal ? r.left : r.top;
    double& far = horizontal ? r.right : r.bottom;
    // A larger position shows what lies further right, or further down, where y is smaller. A page
    // of 10 down takes top 40 and bottom 30 to 30 and 20.
    const double sign = horizontal ? 1.0 : -1.0;
    auto move = [&](double by) {
        near += sign * by;
        far += sign * by;
    };
    switch (code) {
    case SB_LINEUP: // SB_LINELEFT
        move(-kLineStep);
        info.nPos -= 1;
        break;
    case SB_LINEDOWN: // SB_LINERIGHT
        move(kLineStep);
        info.nPos += 1;
        break;
    case SB_PAGEUP: // SB_PAGELEFT
        move(-page);
        info.nPos -= int(info.nPage);
        break;
    case SB_PAGEDOWN: // SB_PAGERIGHT
        move(page);
        info.nPos += int(info.nPage);
        break;
    case SB_TOP: // SB_LEFT
        // Starts at the edge of the data and sets the opposite edge one page further along the
        // bar.
        near = horizontal ? d.left : d.top;
        far = near + sign * page;
        info.nPos = info.nMin;
        break;
    case SB_BOTTOM: // SB_RIGHT
        far = horizontal ? d.right : d.bottom;
        near = far - sign * page;
        info.nPos = info.nMax;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        if (horizontal) {
            // Moves by the thumb's way since the stored position: from 1000 to 1500 shifts the
            // right edge by 0.5.
            r.right += (info.nTrackPos - info.nPos) / kThousandths;
            r.left = r.right - page;
        } else {
            r.top -= (info.nTrackPos - info.nPos) / kThousandths;
            r.bottom = r.top - page;
        }
        // The next thumb message before a repaint measures from here.
        info.nPos = info.nTrackPos;
        break;
    // SB_ENDSCROLL ends up here: nothing moves, but the view is still repainted.
    default:
        break;
    }
    parent->SetScrollInfo(bar, &info, TRUE);
    SetRequested(r);
    Invalidate(TRUE);
}

// Mouse.

void CKVLPlanView::OnLButtonDown(UINT flags, CPoint point) {
    // Presses before the first layout or outside the data rectangle are ignored, so no drag can
    // start there.
    if (!m_pCursor || !m_pCursor->IsInDataRect(point))
        return;
    CDC* dc = GetDC();
    switch (GetAppMouseMode()) {
    case eMouseMeasure: {
        StartMeasure(dc, point);
        break;
    }
    case eMousePanArmed:
        SetAppMouseMode(eMousePanning);
        // An existing anchor means that a frame is still on the screen; drawing it again removes
        // it before the new one starts.
        if (m_pAnchor)
            DrawZoomRect(dc, nullptr);
        else
            m_pAnchor = std::make_unique<CPoint>();
        *m_pAnchor = point;
        // The pan frame begins as the whole data rectangle, so its offset at the end is the
        // distance dragged.
        m_bandRect = m_dataRect;
        m_bandRect.NormalizeRect();
        DrawZoomRect(dc, nullptr);
        break;
    case eMouseZoomBand:
        if (m_pAnchor)
            DrawZoomRect(dc, nullptr);
        else
            m_pAnchor = std::make_unique<CPoint>();
        *m_pAnchor = point;
        m_bandRect = CRect(point, point);
        DrawZoomRect(dc, nullptr);
        break;
    default:
        break;
    }
    CKVLView::OnLButtonDown(flags, point);
    ReleaseDC(dc);
}

void CKVLPlanView::OnMouseMove(UINT flags, CPoint point) {
    if (!m_pCursor)
        return;
    if (m_pAnchor) {
        CDC* dc = GetDC();
        // Erases the frame at its old place. This has to happen before the point changes it, and
        // before the anchor goes, since nothing is drawn without an anchor.
        DrawZoomRect(dc, nullptr);
        if (flags != 0)
            DrawZoomRect(dc, &point);
        else
            DeleteAnchor(); // the button was released outside the window
        ReleaseDC(dc);
    } else if (m_pCursor->IsInDataRect(point)) {
        const int mode = GetAppMouseMode();
        if (mode == eMouseMeasure && m_pMeasureTool->IsDragging()) {
            if (!(flags & MK_LBUTTON)) {
                m_pMeasureTool->SetDragging(false);
            } else {
                CPoint* last = m_pMeasureTool->GetEndPoint();
                // The same position again would only redraw the line, so the move ends here.
                if (*last == point)
                    return;
                // A negative x means that there is no earlier end point to track first.
                if (last->x >= 0)
                    m_pMeasureTool->Track(this, last, true);
                m_pMeasureTool->Track(this, &point, true);
            }
        } else if (mode == eMouseNone || mode == eMouseHyperbola) {
            const bool overLine = CQsfGprLines::HitTest(point, m_deviceLines).first >= 0;
            if (overLine)
                SetCursor(LoadCursor(nullptr, IDC_HAND));
            SetAppMouseMode(overLine ? eMouseHyperbola : eMouseNone);
        }
    }
    // The base class runs while the mode still tells whether the mouse is over a line, so the
    // reset has to come after it.
    CKVLView::OnMouseMove(flags, point);
    // Over a line only while this move is handled: the next button-up in mode 0 picks it.
    if (GetAppMouseMode() == eMouseHyperbola)
        SetAppMouseMode(eMouseNone);
}

void CKVLPlanView::OnLButtonUp(UINT /*flags*/, CPoint point) {
    const int mode = GetAppMouseMode();
    // Measuring and picking return from their cases. Zooming and panning break out instead, to the
    // shared end that drops the anchor, resets the cursor and repaints.
    switch (mode) {
    case eMouseMeasure:
        m_pMeasureTool->SetDragging(false);
        return;
    case eMouseNone:
    case eMouseHyperbola:
        PickLine(point);
        return;
    case eMouseZoomBand:
        if (m_pAnchor)
            EndZoomBand(point);
        break;
    case eMousePanning:
        if (m_pAnchor)
            EndPan();
        break;
    default:
        return;
    }
    DeleteAnchor();
    SetToolCursor();
    Invalidate(TRUE);
}

void CKVLPlanView::EndZoomBand(CPoint point) {
    // From now on a moved data rectangle no longer refits the view in OnUpdate.
    m_zoomed = true;
    CDC* dc = GetDC();
    DrawZoomRect(dc, nullptr);
    ReleaseDC(dc);
    CRect band(m_zoomBand.TopLeft(), point);
    band.NormalizeRect();
    // Clips the band to the data rectangle: with data from 100 to 500, a band from 90 to 180
    // becomes 100 to 180. Without an overlap a side turns negative and fails the size test below.
    band.left = std::max(band.left, m_dataRect.left);
    band.top = std::max(band.top, m_dataRect.top);
    band.right = std::min(band.right, m_dataRect.right);
    band.bottom = std::min(band.bottom, m_dataRect.bottom);
    m_zoomBand = band;
    if (band.Width() > kMinimumBand && band.Height() > kMinimumBand)
        ZoomToRect();
    // A zoom band is good for one drag, whereas EndPan returns to the armed mode so that the next
    // drag pans again.
    SetAppMouseMode(eMouseNone);
}

// The picture follows the mouse, so the rectangle moves the opposite way. With 0.1 units per
// pixel, dragging 40 pixels to the right gives b.x - a.x = -4, and 10 to 30 becomes 6 to 26.
void CKVLPlanView::EndPan() {
    m_zoomed = true;
    const KTQ::S2DMeasure a = DeviceToWorld(m_bandRect.TopLeft());
    const KTQ::S2DMeasure b = DeviceToWorld(m_dataRect.TopLeft());
    KTQ::SRectMeasure r = m_planMap.GetRequestedDimensions();
    r.left += b.x - a.x;
    r.right += b.x - a.x;
    r.top += b.y - a.y;
    r.bottom += b.y - a.y;
    const KTQ::SRectMeasure d = DataBounds();
    // Inside the data area, compared at four decimals, the move goes through ScrollPlanMap, which
    // starts from the map's own rectangle and not from r, so the shift is applied once. Past an
    // edge, r is requested as it is.
    if (R4(r.left) >= R4(d.left) && R4(r.right) <= R4(d.right) && R4(r.top) <= R4(d.top) &&
        R4(r.bottom) >= R4(d.bottom)) {
        ScrollPlanMap(0, b.x - a.x);
        ScrollPlanMap(1, b.y - a.y);
    } else {
        SetRequested(r);
    }
    SetAppMouseMode(eMousePanArmed);
}

void CKVLPlanView::PickLine(CPoint point) {
    CKVLDoc* doc = GetDocument();
    const int line = CQsfGprLines::HitTest(point, m_deviceLines).first;
    // A click beside the lines keeps the selection and the focus list and only repaints.
    if (line >= 0) {
        const CQsfGprLines::SQsfDataBlockElementAddress address =
            doc->m_QsfGprLines.GetElementAddress(line, 0);
        SelectLineByAddress(&address);
        doc->m_FocusList.DeleteFocusArray();
        doc->m_FocusList.AddFocusEntry(address.grid, address.line, nullptr, true);
    }
    Invalidate(TRUE);
}

void CKVLPlanView::SelectLineByAddress(const CQsfGprLines::SQsfDataBlockElementAddress* address) {
    KVL_TRACE();
    // Comes first, because the call to the cross-section view below reads the line type and its
    // indices from m_currentLine.
    SetCurrentLine(address->line, address->grid);
    CKVLDoc* doc = GetDocument();
    CView* crossSection = nullptr;
    if (doc->GetSelection()->GetCrossSectionView(crossSection))
        if (auto* view = dynamic_cast<CKVLView*>(crossSection)) {
            const int type = m_currentLine.lineType;
            view->ShowLine(m_currentLine.indexOfType[type] + 1, m_currentLine.lineSetOfType[type], type);
        }
    doc->SelectLine(address->line, address->grid);
}

LRESULT CKVLPlanView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE)
        if (CDC* dc = GetDC()) {
            // Removes a frame left by an unfinished drag and does nothing without an anchor, so it
            // must come before DeleteAnchor.
            DrawZoomRect(dc, nullptr);
            SetToolCursor();
            DeleteAnchor();
            if (m_pCursor) {
                m_pCursor->ShowPosition(CPoint(0, 0));
                m_pCursor->Draw(dc);
                m_pCursor->Reset();
            }
            m_mouseLeft = true;
            ReleaseDC(dc);
        }
    // The message is passed on in either case, so the default handling of WM_MOUSELEAVE still
    // takes place.
    return CWnd::WindowProc(message, wParam, lParam);
}
