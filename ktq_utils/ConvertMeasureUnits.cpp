/*
 * Converts measures, points and rectangles between units and turns points and rectangles into
 * integer device coordinates. The unit conversions rest on CMeasure and the rectangle's own
 * Convert, while ToDevice does the scaling and rounding. The overloads taking an SMeasure scale
 * chain both steps.
 */
#include "ktq_utils/ConvertMeasureUnits.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>
#include <limits>

namespace KTQ {

namespace {

// floor(v + 0.5), held inside the 32-bit range (a NaN gives 0) so the cast stays defined.
int32_t ToDevice(double value, const double* scale) {
    if (scale)
        value *= *scale;
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = std::floor(value + 0.5);
    if (std::isnan(rounded))
        return 0;
    // Both 32-bit limits are exact as doubles, so the clamped value always fits the cast.
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded < low ? low : (rounded > high ? high : rounded));
}

} // namespace

SMeasure ConvertMeasureUnits(const SMeasure& measure, EUnitType to) {
    return CMeasure::ConvertTo(measure, to);
}

S2DMeasure ConvertMeasureUnits(const S2DMeasure& point, EUnitType to) {
    return CMeasure::ConvertTo(point, to);
}

S3DMeasure ConvertMeasureUnits(const S3DMeasure& point, EUnitType to) {
    return S3DMeasure{CMeasure::ConvertTo(point.x, point.unit, to),
                      CMeasure::ConvertTo(point.y, point.unit, to),
                      CMeasure::ConvertTo(point.z, point.unit, to), to};
}

SRectMeasure ConvertMeasureUnits(const SRectMeasure& rect, EUnitType to) {
    // Convert is called on a copy, which leaves the caller's rectangle untouched.
    SRectMeasure converted = rect;
    return converted.Convert(to);
}

POINT ConvertMeasureUnits(S2DMeasure point, const double* scale) {
    return POINT{ToDevice(point.x, scale), ToDevice(point.y, scale)};
}

RECT ConvertMeasureUnits(SRectMeasure rect, const double* scale) {
    return RECT{ToDevice(rect.left, scale), ToDevice(rect.top, scale), ToDevice(rect.right, scale),
                ToDevice(rect.bottom, scale)};
}

POINT ConvertMeasureUnits(const S2DMeasure& point, const SMeasure& scale) {
    // The inner call picks the unit overload, the outer one the pointer overload. With 96 device
    // units per inch, an x of 2 inches becomes 192.
    return ConvertMeasureUnits(ConvertMeasureUnits(point, scale.unit), &scale.value);
}

RECT ConvertMeasureUnits(const SRectMeasure& rect, const SMeasure& scale) {
    return ConvertMeasureUnits(ConvertMeasureUnits(rect, scale.unit), &scale.value);
}

} // namespace KTQ
