#pragma once
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/UnitType.h"
#include "ktq_utils/ktq_utils_export.h"

#include <string>

namespace KTQ {

// A point whose two coordinates share one unit.
struct KTQ_UTILS_EXPORT S2DMeasure {
    double x;
    double y;
    EUnitType unit;

    S2DMeasure(double x = 0.0, double y = 0.0, EUnitType unit = eMeter) : x(x), y(y), unit(unit) {}
    S2DMeasure(const SMeasure& mx, const SMeasure& my, EUnitType unit);
    S2DMeasure(const S2DMeasure&) = default;
    S2DMeasure& operator=(const S2DMeasure&) = default;

    S2DMeasure& Set(double newX, double newY, EUnitType newUnit);
    S2DMeasure& Set(const S2DMeasure& other);

    // Each setter makes its unit the point's unit; the other coordinate keeps its number.
    void SetX(double value, EUnitType newUnit);
    void SetX(const SMeasure& measure);
    void SetX(const std::string& text);
    void SetY(double value, EUnitType newUnit);
    void SetY(const SMeasure& measure);
    void SetY(const std::string& text);

    double X(EUnitType to) const;
    double Y(EUnitType to) const;
    S2DMeasure Convert(EUnitType to, int digits) const;
    S2DMeasure operator()(EUnitType to) const { return Convert(to, -1); }

protected:
    double ConvertX(EUnitType to, int digits) const;
    double ConvertY(EUnitType to, int digits) const;
};

} // namespace KTQ
