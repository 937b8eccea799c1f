/*
 * Turns mouse input into changes of the calibration hyperbola and reports the fitted values. A
 * move without the button sets the application's mouse mode by whether a handle is under it;
 * OnButtonDown reads that mode to arm a velocity drag, and the next Draw starts it from the
 * record's velocity. During a drag OnMouse draws the old curve in XOR, changes the apex or the
 * velocity, and draws the new one. Draw keeps the returned shape, which the next hit test and the
 * next erasing rely on.
 */
#include "karvel/views/HyperbolaTool.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/StatusPanes.h"
#include "karvel/views/ViewAppServices.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CDC.h"
#include "platform/gui/Cursor.h"

#include <cstdlib>

using KTQ::CMeasure;

namespace {

constexpr const char* kCalibrationHint = "Calibrate velocity by fitting hyperbola to data. Finish by "
                                         "deselecting 'Hyperbola Velocity Calibration' on Toolbar/menu.";

CPoint ToLogical(CDC* dc, CPoint point) {
    dc->DPtoLP(&point);
    return point;
}

} // namespace

void SHyperbolaTool::OnButtonDown(CKVLView* view, UINT flags, CPoint point) {
    if (GetAppMouseMode() == eMouseHyperbola) {
        dragState = kVelocityDragArmed;
        return;
    }
    // A press that finds a velocity drag still set just returns to the apex drag; the apex stays
    // where it is until the mouse moves.
    if (dragState != kApexDrag) {
        dragState = kApexDrag;
        return;
    }
    OnMouse(view, flags, point);
}

bool SHyperbolaTool::OnMouse(CKVLView* view, UINT flags, CPoint point) {
    CKVLDoc* doc = view ? view->GetDocument() : nullptr;
    SHyperbolaParam* record = doc ? doc->GetHyperbolaCalibration() : nullptr;
    CDC* dc = record ? view->GetDC() : nullptr;
    if (!dc)
        return false;
    if (flags & MK_LBUTTON) {
        // Erases the curve at its old place, so it must precede any change to the shape. It also
        // turns an armed drag into a running one and loads the velocity that the fit below starts
        // from.
        Draw(dc, record, true);
        const CPoint logical = ToLogical(dc, point);
        if (dragState != kApexDrag) {
            const int dx = std::abs(shape.apex.x - logical.x);
            SIZE size{dx, 0};
            dc->LPtoHIMETRIC(&size);
            // With the mouse in the apex's own column dx is 0, and both velocity and width stay as
            // they are.
            if (std::labs(size.cx) >= 1) {
                record->FitVelocity(&velocity.value, shape.apex, logical, &frame, kFitStep);
                // The next drawing takes dx as its half-width.
                shape.extent.left = shape.apex.x - dx;
                shape.extent.right = shape.apex.x + dx;
            }
        } else {
            shape.apex = logical;
        }
        Draw(dc, record, true);
    } else {
        const CPoint logical = ToLogical(dc, point);
        const bool onHandle = shape.firstHandle.PtInRect(logical) || shape.lastHandle.PtInRect(logical);
        if (onHandle)
            SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        SetAppMouseMode(onHandle ? eMouseHyperbola : eMouseNone);
    }
    ShowStatus(view->GetStatusPanes(), doc->GetViewSettings()->DisplayUnit);
    view->ReleaseDC(dc);
    return true;
}

void SHyperbolaTool::Draw(CDC* dc, SHyperbolaParam* record, bool xorMode) {
    if (!record)
        return;
    if (dragState == kVelocityDragArmed) {
        dragState = kVelocityDrag;
        velocity.value = record->velocity;
    }
    const double* dragged = dragState == kVelocityDrag ? &velocity.value : nullptr;
    const CRect& data = frame.rect;
    if (!data.PtInRect(shape.apex))
        shape.apex = data.CenterPoint();
    int halfWidth = shape.extent.Width() / 2;
    // A missing or too wide curve restarts at half the data width: 800 units of data give a
    // half-width of 200.
    if (shape.extent.IsRectEmpty() || shape.extent.Width() > data.Width())
        halfWidth = data.Width() / 4;
    shape = record->Draw(dc, &frame, shape.apex, halfWidth, dragged, xorMode);
}

void SHyperbolaTool::ShowStatus(IStatusPanes* panes, KTQ::EUnitType displayUnit) const {
    if (!panes)
        return;
    // The compound speed unit holds the distance unit above bit 16 and the time unit below it.
    const auto speedUnit = KTQ::EUnitType((int(displayUnit) << 16) + KTQ::eNanosecond);
    const double v = CMeasure::ConvertTo(shape.fit.velocity, KTQ::eMeterPerNanosecond, speedUnit);
    const double depth = CMeasure::ConvertTo(shape.fit.depth, KTQ::eMeter, displayUnit);
    const double position = CMeasure::ConvertTo(shape.fit.position, KTQ::eMeter, displayUnit);
    const std::string speed = CMeasure::UnitToString(speedUnit);
    const std::string distance = CMeasure::UnitToString(displayUnit);
    const std::string ns = CMeasure::UnitToString(KTQ::eNanosecond);
    CString text;
    text.Format("Vel(%s):%.*f, Depth(%s):%.*f, Time(%s):%.*f, Pos(%s):%.*f", speed.c_str(), 3, v,
                distance.c_str(), 3, depth, ns.c_str(), 3, shape.fit.time, distance.c_str(), 3, position);
    panes->SetGeneralPaneText(text);
    panes->SetPaneText(0, kCalibrationHint);
}

bool SHyperbolaTool::EndVelocityDrag() {
    // A drag that was armed but never drawn does not count as run.
    const bool ran = dragState == kVelocityDrag;
    dragState = kApexDrag;
    return ran;
}
