#pragma once
#include "ktq_utils/UnitType.h"
#include "ktq_utils/ktq_utils_export.h"

#include <string>

namespace KTQ {

// A value with its unit.
struct KTQ_UTILS_EXPORT SMeasure {
    double value;
    EUnitType unit;

    SMeasure(double value = 0.0, EUnitType unit = eMeter) : value(value), unit(unit) {}
    SMeasure(const SMeasure&) = default;
    SMeasure& operator=(const SMeasure&) = default;
    // A bare number is taken in metres, whatever the unit was.
    SMeasure& operator=(double meters);
    SMeasure& operator=(const std::string& text);

    SMeasure& Set(double newValue, EUnitType newUnit);
    SMeasure& Set(const SMeasure& other);
    // "25 mm": the leading number and the unit named anywhere in the text.
    SMeasure& Set(const std::string& text);

    double Value() const { return value; }
    EUnitType Units() const { return unit; }

    SMeasure Convert(EUnitType to, int digits) const;
    double operator()(EUnitType to) const;
    double Meters() const;
    double Feet() const;
    std::string Show() const;
};

} // namespace KTQ
