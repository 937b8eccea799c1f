#pragma once
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/UnitType.h"
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

// A rectangle whose four edges share one unit.
struct KTQ_UTILS_EXPORT SRectMeasure {
    double left;
    double top;
    double right;
    double bottom;
    EUnitType unit;

    SRectMeasure(double left = 0.0, double top = 0.0, double right = 0.0, double bottom = 0.0,
                 EUnitType unit = eMeter)
        : left(left), top(top), right(right), bottom(bottom), unit(unit) {}
    // The unit is the top-left point's; the bottom-right point is converted into it.
    SRectMeasure(const S2DMeasure& topLeft, const S2DMeasure& bottomRight);
    SRectMeasure(const SRectMeasure&) = default;
    SRectMeasure& operator=(const SRectMeasure&) = default;

    double Left(EUnitType to, int digits) const;
    double Top(EUnitType to, int digits) const;
    double Right(EUnitType to, int digits) const;
    double Bottom(EUnitType to, int digits) const;

    SRectMeasure Convert(EUnitType to);

    bool operator!=(const SRectMeasure& other) const;
    bool operator==(const SRectMeasure& other) const { return !(*this != other); }
};

} // namespace KTQ
