/*
 * Fits a requested world rectangle into a window rectangle at one scale for both directions.
 * SetRequestedDimensions stores the rectangle and the pinned position; DCSetup then derives the
 * scale, sets the DC's extents and origin and returns that scale. DeviceRectToMeasure divides by
 * such a scale to get back from logical units to a measure.
 */
#include "karvel/views/PlanMap.h"

#include "ktq_utils/ConvertMeasureUnits.h"

#include <algorithm>
#include <cmath>

namespace {

// The point of the rectangle that the position names; middles by integer halving.
POINT PositionPoint(EScreenPosition position, const RECT& r) {
    const LONG midX = (r.left + r.right) / 2;
    const LONG midY = (r.top + r.bottom) / 2;
    switch (position) {
    case eTopLeft:
        return POINT{r.left, r.top};
    case eTopRight:
        return POINT{r.right, r.top};
    case eTop:
        return POINT{midX, r.top};
    case eBottomLeft:
        return POINT{r.left, r.bottom};
    case eBottomRight:
        return POINT{r.right, r.bottom};
    case eBottom:
        return POINT{midX, r.bottom};
    case eLeft:
        return POINT{r.left, midY};
    case eRight:
        return POINT{r.right, midY};
    default:
        return POINT{midX, midY};
    }
}

// Rounds to the nearest integer with halves going up: 2.5 gives 3 and -2.5 gives -2.
LONG Scaled(double scale, double edge) {
    return LONG(std::floor(0.5 + scale * edge));
}

} // namespace

void CPlanMap::SetRequestedDimensions(KTQ::SRectMeasure& rect, const KTQ::EUnitType* unit,
                                      EScreenPosition position) {
    if (unit && rect.unit != *unit)
        rect = KTQ::ConvertMeasureUnits(rect, *unit);
    m_requested = rect;
    m_position = position;
}

void CPlanMap::ConvertToUnit(KTQ::EUnitType unit) {
    if (m_requested.unit != unit)
        m_requested.Convert(unit);
}

KTQ::SMeasure CPlanMap::DCSetup(CDC* dc, RECT& rect) {
    KTQ::SMeasure result(-1.0, KTQ::eMeter);
    const CRect target(rect);
    if (target.IsRectEmpty())
        return result;
    const double sx = target.Width() / std::fabs(m_requested.right - m_requested.left);
    const double sy = target.Height() / std::fabs(m_requested.top - m_requested.bottom);
    // A zero width or height leaves the other direction to decide; a point decides nothing.
    const double s = std::min(sx, sy);
    if (!std::isfinite(s))
        return result;
    // With a 200 by 100 target and 10 m by 10 m requested, sx is 20 and sy is 10, so s is 10 and d
    // spans 100 units each way.
    const CRect d(Scaled(s, m_requested.left), Scaled(s, m_requested.top), Scaled(s, m_requested.right),
                  Scaled(s, m_requested.bottom));
    dc->SetMapMode(MM_ISOTROPIC);
    // In d the top is the larger value, so d.Height() is negative and logical y grows upward. The
    // map mode must be set first and the window extent before the viewport extent, which Windows
    // then shrinks to keep the units square.
    dc->SetWindowExt(d.Width() + 1, d.Height() - 1);
    dc->SetViewportExt(target.Width(), target.Height());
    // Both anchors on the same pixel.
    dc->SetViewportOrg(0, 0);
    POINT anchor = PositionPoint(m_position, d);
    dc->LPtoDP(&anchor);
    const POINT targetAnchor = PositionPoint(m_position, target);
    dc->SetViewportOrg(targetAnchor.x - anchor.x, targetAnchor.y - anchor.y);
    // Needs the final origin; converted any earlier, the caller's rectangle would be shifted.
    dc->DPtoLP(&rect);
    return KTQ::SMeasure(s, m_requested.unit);
}

KTQ::SRectMeasure DeviceRectToMeasure(const RECT* rect, const KTQ::SMeasure* scale) {
    const double s = scale->value;
    return KTQ::SRectMeasure(rect->left / s, rect->top / s, rect->right / s, rect->bottom / s, scale->unit);
}
