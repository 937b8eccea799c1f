/*
 * Holds four edges in one shared unit and reads, converts and compares them. The edge getters and
 * the comparison convert on the fly and leave the rectangle unchanged, while Convert rewrites it.
 */
#include "ktq_utils/SRectMeasure.h"

#include "ktq_utils/CMeasure.h"

namespace KTQ {

// Corners (1, 2) in metres and (300, 400) in centimetres give the edges 1, 2, 3, 4 in metres.
SRectMeasure::SRectMeasure(const S2DMeasure& topLeft, const S2DMeasure& bottomRight)
    : left(topLeft.x), top(topLeft.y), right(bottomRight.X(topLeft.unit)),
      bottom(bottomRight.Y(topLeft.unit)), unit(topLeft.unit) {}

double SRectMeasure::Left(EUnitType to, int digits) const {
    return KTQ::Convert(left, unit, to, digits);
}

double SRectMeasure::Top(EUnitType to, int digits) const {
    return KTQ::Convert(top, unit, to, digits);
}

double SRectMeasure::Right(EUnitType to, int digits) const {
    return KTQ::Convert(right, unit, to, digits);
}

double SRectMeasure::Bottom(EUnitType to, int digits) const {
    return KTQ::Convert(bottom, unit, to, digits);
}

// Changes this rectangle and returns a copy of it.
SRectMeasure SRectMeasure::Convert(EUnitType to) {
    left = CMeasure::ConvertTo(left, unit, to);
    top = CMeasure::ConvertTo(top, unit, to);
    right = CMeasure::ConvertTo(right, unit, to);
    bottom = CMeasure::ConvertTo(bottom, unit, to);
    // The unit changes last, because the four conversions above still need the old one.
    unit = to;
    return *this;
}

bool SRectMeasure::operator!=(const SRectMeasure& other) const {
    // Exact comparison: a NaN edge always differs.
    return CMeasure::ConvertTo(other.left, other.unit, unit) != left ||
           CMeasure::ConvertTo(other.top, other.unit, unit) != top ||
           CMeasure::ConvertTo(other.right, other.unit, unit) != right ||
           CMeasure::ConvertTo(other.bottom, other.unit, unit) != bottom;
}

} // namespace KTQ
