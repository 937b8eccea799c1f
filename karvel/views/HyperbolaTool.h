#pragma once
// The cross-section view's state of the hyperbola calibration overlay: the frame it maps the
// window onto, the velocity of a running velocity drag, the shape drawn last and the drag state.
// A drag moves the apex; a press on a handle at the curve's ends starts a velocity drag that
// fits the velocity to the limb under the mouse.

#include "karvel/doc/HyperbolaParam.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/UnitType.h"
#include "platform/win/CPoint.h"

class CDC;
class CKVLView;
class IStatusPanes;

struct SHyperbolaTool {
    // Drag states.
    static constexpr int kApexDrag = 0;
    static constexpr int kVelocityDragArmed = -1;
    static constexpr int kVelocityDrag = 1;
    // The velocity walk's step per mouse move, m/ns.
    static constexpr double kFitStep = 0.0005;

    SHyperbolaFrame frame;
    KTQ::SMeasure velocity{-1.0, KTQ::eMeterPerNanosecond};
    SHyperbolaShape shape;
    int dragState = kApexDrag;

    void OnButtonDown(CKVLView* view, UINT flags, CPoint point);
    // False, and nothing done, without the document, its running calibration or a window DC.
    bool OnMouse(CKVLView* view, UINT flags, CPoint point);
    // Nothing without a record; draws with XOR when xorMode is set.
    void Draw(CDC* dc, SHyperbolaParam* record, bool xorMode);
    void ShowStatus(IStatusPanes* panes, KTQ::EUnitType displayUnit) const;
    // Whether a velocity drag ran; the drag state is back to the apex drag in every case.
    bool EndVelocityDrag();
};
