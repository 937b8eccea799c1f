#pragma once
// Small measure helpers that the program shares: metres of a measure, and the tolerance below
// which two values of settings or geometry count as equal.

#include "ktq_utils/CMeasure.h"

inline constexpr double kMeasureTolerance = 1e-6;

inline double Metres(const KTQ::SMeasure& m) {
    return KTQ::CMeasure::ConvertTo(m, KTQ::eMeter).value;
}

inline double Metres(double value, KTQ::EUnitType unit) {
    return KTQ::CMeasure::ConvertTo(value, unit, KTQ::eMeter);
}
