// The cross-section view's commands and mouse: zoom, pan and scrolling along the line, the start
// and drag of a measurement, picking a slice with a click, the hyperbola of the calibration, and
// contrast and sensitivity of the display.

#include "karvel/views/KVLCrossSectionView.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/MeasureTool.h"
#include "karvel/views/ScrollSetup.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/Rounding.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"

#include <algorithm>

using KTQ::CMeasure;

namespace {

constexpr int kMaxPercent = 100;
// Thousandths of the position unit per scroll-bar unit.
constexpr double kScrollUnits = 1000.0;

// Takes positions and spans alike: OnZoomZoomin subtracts two converted positions, while
// OnZoomBand converts a difference directly.
double InMetres(double value, KTQ::EUnitType unit) {
    return CMeasure::ConvertTo(value, unit, KTQ::eMeter);
}

} // namespace

// Interpolates between the data area's left and right edges. With edges at 100 and 600 and 2 to 12
// visible, x = 350 gives 7, in the unit of the visible range. The mapping depends on that range,
// so callers must take every position they need before they change it.
double CKVLCrossSectionView::PositionAt(int x) const {
    const KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    // A data area without width would leave the interpolation dividing by zero; the start of the
    // range stands in.
    if (m_dataRect.left == m_dataRect.right)
        return visible.x;
    return LinearInterpolate(x, m_dataRect.left, m_dataRect.right, visible.x, visible.y);
}

void CKVLCrossSectionView::SetMinimumSpan(double from) {
    KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    const double span = CMeasure::ConvertTo(kMinZoomSpan, KTQ::eMeter, visible.unit);
    const double fullTo = CMeasure::ConvertTo(m_fullExtent.positionRange, visible.unit).y;
    visible.x = from;
    visible.y = from + span;
    // With metres and a line ending at 10.00, a start of 9.99 would reach 10.02, so the range
    // becomes 9.97 to 10.00.
    if (visible.y > fullTo) {
        visible.y = fullTo;
        visible.x = fullTo - span;
    }
}

// Halves the range about its centre by moving each end in by a quarter of the span: 2 to 10
// becomes 4 to 8.
void CKVLCrossSectionView::OnZoomZoomin() {
    KVL_TRACE();
    KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    const double half = (visible.y - visible.x) / 2;
    const double quarter = half / 2;
    // The difference tested is a quarter of the present span, half of what would remain. A range
    // narrower than about 12 cm therefore goes straight to the minimum span, kept at its present
    // start where the line allows.
    if (InMetres(visible.x + half, visible.unit) - InMetres(visible.x + quarter, visible.unit) <
        kMinZoomSpan) {
        SetMinimumSpan(visible.x);
    } else {
        visible.x += quarter;
        visible.y -= quarter;
    }
    m_zoomLevel += 1;
    CKVLView::OnZoomZoomin();
}

// Doubles the range about its centre, so 4 to 8 becomes 2 to 10. Nothing here holds it within the
// line; OnHScroll has branches for a range that hangs over either end.
void CKVLCrossSectionView::OnZoomZoomout() {
    KVL_TRACE();
    KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    const double span = visible.y - visible.x;
    visible.x -= span / 2;
    visible.y += span / 2;
    m_zoomLevel -= 1;
    CKVLView::OnZoomZoomout();
}

void CKVLCrossSectionView::OnZoomGrid() {
    KVL_TRACE();
    // Replaces the whole line position and not just its range, so m_fullExtent must already
    // describe the line being shown.
    m_currentLine = m_fullExtent;
    CKVLView::OnZoomGrid();
}

LRESULT CKVLCrossSectionView::OnZoomBand(WPARAM, LPARAM) {
    KVL_TRACE();
    KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    // Both edges are converted before the range is written, because PositionAt reads that same
    // range. A band without width gives equal positions and ends in SetMinimumSpan.
    const double from = PositionAt(m_zoomBand.left);
    const double to = PositionAt(m_zoomBand.right);
    if (InMetres(to - from, visible.unit) < kMinZoomSpan) {
        SetMinimumSpan(from);
    } else {
        visible.x = from;
        visible.y = to;
    }
    m_zoomed = true;
    Invalidate(FALSE);
    return 0;
}

LRESULT CKVLCrossSectionView::OnPan(WPARAM, LPARAM) {
    KVL_TRACE();
    // With 10 to 20 visible over 1000 pixels from x = 0, left 200 and right 500 give 12 - 15 = -3,
    // and the range becomes 7 to 17. Adding one shift to both ends keeps the width.
    const double d = PositionAt(m_panRect.left) - PositionAt(m_panRect.right);
    m_currentLine.positionRange.x += d;
    m_currentLine.positionRange.y += d;
    m_zoomed = true;
    Invalidate(FALSE);
    return 0;
}

// A null point keeps the stored band and only draws it; a null dc only updates the band. The band
// spans the full height of the data area since zooming works along the line alone.
void CKVLCrossSectionView::DrawZoomRect(CDC* dc, const CPoint* point) {
    if (GetAppMouseMode() != eMouseZoomBand || !m_pAnchor)
        return;
    if (point) {
        m_zoomBand = CRect(*m_pAnchor, *point);
        m_zoomBand.NormalizeRect();
        m_zoomBand.top = m_dataRect.top;
        m_zoomBand.bottom = m_dataRect.bottom;
    }
    // DrawFocusRect inverts pixels, so drawing the same rectangle a second time removes it.
    if (dc)
        dc->DrawFocusRect(m_zoomBand);
}

void CKVLCrossSectionView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    KVL_TRACE();
    CWnd* window = GetScrollWindow();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    window->GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    const double page = info.nPage / kScrollUnits;
    KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    const KTQ::S2DMeasure full = CMeasure::ConvertTo(m_fullExtent.positionRange, visible.unit);
    double from = visible.x;
    double to = visible.y;
    switch (code) {
    case SB_LINELEFT:
    case SB_LINERIGHT: {
        const double step = code == SB_LINELEFT ? -m_scales.GetPositionStep() : m_scales.GetPositionStep();
        from += step;
        to += step;
        m_zoomed = true;
        break;
    }
    case SB_PAGELEFT:
        // Comparing at four decimals keeps floating-point residue from counting as an overrun.
        // With the line starting at 0, a range from 1 and a page of 2.5, the result is 0 to 2.5.
        if (KTQ::Round(full.x, 4) > KTQ::Round(from - page, 4)) {
            from = full.x;
            to = from + page;
        } else {
            from -= page;
            to -= page;
        }
        break;
    case SB_PAGERIGHT:
        // With the line ending at 10, 6 to 8.5 and a page of 2.5 would overrun, so the range
        // becomes 7.5 to 10.
        if (to + page > full.y) {
            to = full.y;
            from = to - page;
        } else {
            from += page;
            to += page;
        }
        break;
    case SB_LEFT:
        from = full.x;
        break;
    case SB_RIGHT:
        to = full.y;
        break;
    // The range stays as it is, but the code below still runs and repaints, which thumb tracking
    // leaves out.
    case SB_ENDSCROLL:
        break;
    default: {
        if (info.nTrackPos == info.nPos)
            return;
        const double d = (info.nTrackPos - info.nPos) / kScrollUnits;
        // A range hanging over the end moves back by the size of the drag, whichever way the thumb
        // went. For a line of 0 to 10, a range of 8 to 12 and a page of 4, a shift of 1 or -1
        // gives 7 to 11.
        if (to > full.y) {
            to = d < 0 ? to + d : to - d;
            from = to - page;
        } else if (from < full.x) {
            // The mirror case: for a range of -2 to 2 and a page of 4, a shift of -1 takes this
            // branch and a shift of 1 the other, and both give -1 to 3.
            if (to - d - page > from) {
                from -= d;
                to = from + page;
            } else {
                to += d;
                from = to - page;
            }
        } else {
            to += d;
            from = to - page;
            if (to > full.y) {
                to = full.y;
                from = to - page;
            }
            // Checked after the end, so a page longer than the line settles at the line's start.
            if (from < full.x) {
                from = full.x;
                to = from + page;
            }
        }
        break;
    }
    }
    visible.x = KTQ::Round(from, 6);
    visible.y = KTQ::Round(to, 6);
    SetupLineScrollBar(window, visible, m_fullExtent.positionRange);
    // While the thumb is dragged only the bar and the stored range follow; the picture waits for a
    // later scroll code.
    if (code != SB_THUMBTRACK)
        Invalidate(FALSE);
    CWnd::OnHScroll(code, pos, bar);
}

void CKVLCrossSectionView::OnLButtonDown(UINT flags, CPoint point) {
    KVL_TRACE();
    // A press outside the data area is dropped entirely, before a DC is taken that would need
    // releasing.
    if (!m_pCursor || !m_pCursor->IsInDataRect(point))
        return;
    CDC* dc = GetDC();
    const int mode = GetAppMouseMode();
    if (mode == eMouseMeasure) {
        StartMeasure(dc, point);
    }
    if (mode != eMouseZoomBand && mode != eMousePanArmed && mode != eMouseMeasure)
        m_hyperbolaTool.OnButtonDown(this, flags, point);
    CKVLView::OnLButtonDown(flags, point);
    ReleaseDC(dc);
}

void CKVLCrossSectionView::OnMouseMove(UINT flags, CPoint point) {
    CKVLView::OnMouseMove(flags, point);
    const int mode = GetAppMouseMode();
    if (mode == eMousePanning || mode == eMousePanArmed)
        return;
    if (mode == eMouseZoomBand) {
        if (m_pAnchor) {
            CDC* dc = GetDC();
            // The first call inverts the old band away and the second stores and draws the new
            // one; swapped, the old band would stay on screen.
            DrawZoomRect(dc, nullptr);
            DrawZoomRect(dc, &point);
            ReleaseDC(dc);
        }
        return;
    }
    if (mode == eMouseMeasure && m_pMeasureTool->IsDragging()) {
        // The button may have been released where this window got no message; a move without it
        // ends the drag.
        if (!(flags & MK_LBUTTON)) {
            m_pMeasureTool->SetDragging(false);
            return;
        }
        const CPoint last = *m_pMeasureTool->GetEndPoint();
        if (last == point)
            return;
        if (last.x >= 0)
            m_pMeasureTool->Track(this, &last, true);
        m_pMeasureTool->Track(this, &point, true);
        return;
    }
    m_hyperbolaTool.OnMouse(this, flags, point);
}

// A release ends a measurement, picks a slice, or finishes a calibration step, in that order of
// precedence. The slice is picked only while the document holds no calibration record.
void CKVLCrossSectionView::OnLButtonUp(UINT flags, CPoint point) {
    KVL_TRACE();
    if (GetAppMouseMode() == eMouseMeasure) {
        m_pMeasureTool->SetDragging(false);
        return;
    }
    CKVLDoc* doc = GetDocument();
    SHyperbolaParam* record = doc ? doc->GetHyperbolaCalibration() : nullptr;
    if (!record && m_pCursor) {
        m_pCursor->SelectNewSlice(point);
        CKVLView::OnLButtonUp(flags, point);
        Invalidate(FALSE);
        return;
    }
    if (m_hyperbolaTool.EndVelocityDrag()) {
        // The lower bound is applied last. With bounds of 60 and 150, a dragged 170 is recorded as
        // 150 and a 40 as 60.
        double velocity = std::min(m_hyperbolaTool.velocity.value, m_maxVelocity);
        if (velocity < m_minVelocity)
            velocity = m_minVelocity;
        if (record)
            record->velocity = velocity;
        UpdateInfoText();
    }
    // A null sender makes MFC update this view too, and the hint goes out even when no velocity
    // drag ended.
    if (doc)
        doc->UpdateAllViews(nullptr, kHintCalibrationRelease);
    CKVLView::OnLButtonUp(flags, point);
    Invalidate(FALSE);
}

int& CKVLCrossSectionView::Contrast(SViewSettings& settings) const {
    return ShowsSlicePair() ? settings.Slice_Contrast : settings.CrossSection_Contrast;
}

int& CKVLCrossSectionView::Sensitivity(SViewSettings& settings) const {
    return ShowsSlicePair() ? settings.Slice_Sensitivity : settings.CrossSection_Sensitivity;
}

void CKVLCrossSectionView::AdjustViewSetting(int& (CKVLCrossSectionView::*pick)(SViewSettings&) const,
                                             bool increase) {
    CKVLDoc* doc = GetDocument();
    if (!doc)
        return;
    // The edit is made on a copy, into which the picked reference points; the document learns of
    // it only through SaveViewSettings.
    SViewSettings settings = *doc->GetViewSettings();
    int& value = (this->*pick)(settings);
    const int step = GetAdjustStep(value, increase);
    // The result stays within 0 to 100: a value of 98 with a step of 5 becomes 100.
    value = increase ? std::min(kMaxPercent, value + step) : std::max(0, value - step);
    doc->SaveViewSettings(&settings);
}

void CKVLCrossSectionView::OnContrastIncrease() {
    AdjustViewSetting(&CKVLCrossSectionView::Contrast, true);
}

void CKVLCrossSectionView::OnContrastDecrease() {
    AdjustViewSetting(&CKVLCrossSectionView::Contrast, false);
}

void CKVLCrossSectionView::OnSensitivityIncrease() {
    AdjustViewSetting(&CKVLCrossSectionView::Sensitivity, true);
}

void CKVLCrossSectionView::OnSensitivityDecrease() {
    AdjustViewSetting(&CKVLCrossSectionView::Sensitivity, false);
}

void CKVLCrossSectionView::OnUpdateContrastIncrease(CCmdUI* ui) {
    // Contrast needs a settings object it can hand out a modifiable reference to, hence the copy.
    SViewSettings settings = *GetDocument()->GetViewSettings();
    ui->Enable(Contrast(settings) < kMaxPercent);
}

void CKVLCrossSectionView::OnUpdateContrastDecrease(CCmdUI* ui) {
    SViewSettings settings = *GetDocument()->GetViewSettings();
    ui->Enable(Contrast(settings) >= 1);
}

void CKVLCrossSectionView::OnUpdateSensitivityIncrease(CCmdUI* ui) {
    SViewSettings settings = *GetDocument()->GetViewSettings();
    ui->Enable(Sensitivity(settings) < kMaxPercent);
}

void CKVLCrossSectionView::OnUpdateSensitivityDecrease(CCmdUI* ui) {
    SViewSettings settings = *GetDocument()->GetViewSettings();
    ui->Enable(Sensitivity(settings) >= 1);
}

void CKVLCrossSectionView::OnApplyDefault() {
    CKVLDoc* doc = GetDocument();
    if (!doc)
        return;
    SViewSettings settings = *doc->GetViewSettings();
    // Only the cross-section pair is reset; the slice pair keeps its values even at the levels
    // that show it.
    settings.CrossSection_Contrast = 0;
    settings.CrossSection_Sensitivity = kMaxPercent;
    doc->SaveViewSettings(&settings);
}

void CKVLCrossSectionView::OnViewSettings() {
    CKVLView::OnViewSettings(true);
}

void CKVLCrossSectionView::OnUpdateShowLines(CCmdUI* ui) {
    // The command is greyed and unchecked in this view regardless of the settings.
    ui->SetCheck(0);
    ui->Enable(FALSE);
}

void CKVLCrossSectionView::OnUpdateShowFiducials(CCmdUI* ui) {
    ui->SetCheck(0);
    ui->Enable(FALSE);
}
