#pragma once
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/UnitType.h"
#include "ktq_utils/ktq_utils_export.h"

#include <string>

namespace KTQ {

// Holder of one measure and home of the unit services that every conversion goes through.
class KTQ_UTILS_EXPORT CMeasure {
public:
    struct SUnitParam {
        char symbol[8];
        double factor; // metres per unit for distances, seconds per unit for times
    };
    static const SUnitParam m_uUnitParamDef[12];

    CMeasure() = default;
    CMeasure(const CMeasure&) = default;
    CMeasure& operator=(const CMeasure&) = default;
    virtual ~CMeasure();

    static bool GetConversionFactor(EUnitType from, EUnitType to, double& factor);
    static double ConvertTo(double value, EUnitType from, EUnitType to);
    static SMeasure ConvertTo(const SMeasure& measure, EUnitType to);
    static S2DMeasure ConvertTo(const S2DMeasure& point, EUnitType to);
    static bool Equals(const SMeasure& a, const SMeasure& b, double tolerance);

    static bool IsTimeUnit(EUnitType unit);
    static bool IsDistanceUnit(EUnitType unit);
    static bool IsImperialUnit(EUnitType unit);
    static bool IsSpeedUnit(EUnitType unit);
    static bool IsValidUnit(EUnitType unit);

    static EUnitType StringToUnit(std::string text);
    static std::string UnitToString(EUnitType unit);

    bool IsTimeUnit() const { return IsTimeUnit(m_measure.unit); }
    bool IsImperialUnit() const { return IsImperialUnit(m_measure.unit); }
    bool IsDistanceUnit() const { return IsDistanceUnit(m_measure.unit); }
    bool IsSpeedUnit() const { return IsSpeedUnit(m_measure.unit); }

    SMeasure GetMeasure() const { return m_measure; }
    std::string GetUnitSymbol() const { return UnitToString(m_measure.unit); }
    bool SetMeasure(double value, EUnitType unit);
    bool SetMeasure(const SMeasure& measure);
    SMeasure ConvertTo(EUnitType to) const { return ConvertTo(m_measure, to); }

private:
    SMeasure m_measure{0.0, eUnitNone};
};

// The value converted between two units, rounded to digits decimals unless digits is -1;
// 0 when the units cannot be converted into each other.
KTQ_UTILS_EXPORT double Convert(double value, EUnitType from, EUnitType to, int digits);
// The measure module's version record.
KTQ_UTILS_EXPORT const char* MeasureGetVerStr();

} // namespace KTQ
