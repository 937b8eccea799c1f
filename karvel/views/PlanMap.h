#pragma once
// Maps the plan view's world (survey positions, x to the right, y upward) onto a target
// rectangle of the window: an isotropic mapping in which logical units are world units times
// one scale, the requested world rectangle fitting the target without distortion.

#include "karvel/views/FrameDecoration.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/gui/CDC.h"

class CPlanMap {
public:
    CPlanMap() = default;

    // With a unit, a rectangle in another unit is converted into it first (in place). The
    // position names the point of the requested rectangle pinned to the same point of the target.
    void SetRequestedDimensions(KTQ::SRectMeasure& rect, const KTQ::EUnitType* unit,
                                EScreenPosition position);
    KTQ::SRectMeasure GetRequestedDimensions() const { return m_requested; }
    void ConvertToUnit(KTQ::EUnitType unit);

    // Sets the DC's mapping for the target (device units in, logical units out) and returns the
    // scale, logical units per unit of the requested rectangle; -1 m, DC untouched, when the
    // target or the requested rectangle is empty.
    KTQ::SMeasure DCSetup(CDC* dc, RECT& rect);

private:
    // The world's y axis points up: top is the larger value.
    KTQ::SRectMeasure m_requested{0.0, 10.0, 10.0, 0.0, KTQ::eMeter};
    EScreenPosition m_position = eTopLeft;
};

// Each edge divided by the scale, in the scale's unit.
KTQ::SRectMeasure DeviceRectToMeasure(const RECT* rect, const KTQ::SMeasure* scale);
