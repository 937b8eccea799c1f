/*
 * Converts between units through one table of factors to metres and seconds. A speed has no table
 * entry: its unit value packs a distance unit and a time unit, and the functions that convert,
 * test or name it split it and work on the parts. Unit texts from outside are parsed into the same
 * values, with eUnitNone for what is not recognised. The static functions share no changing state;
 * an instance adds just one stored measure.
 */
#include "ktq_utils/CMeasure.h"

#include "ktq_utils/Rounding.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace KTQ {

// Indexed directly by the EUnitType value, so the rows must stay in the order of the enum.
const CMeasure::SUnitParam CMeasure::m_uUnitParamDef[12] = {
    {"", 0.0},      {"m", 1.0}, {"cm", 0.01}, {"mm", 0.001},    {"km", 1000.0}, {"ft", 0.3048},
    {"in", 0.0254}, {"s", 1.0}, {"ns", 1e-9}, {"mi", 1609.344}, {"ps", 1e-12},  {"h", 3600.0},
};

namespace {

// The upper 16 bits hold the distance unit; going through an unsigned type keeps the shift from
// spreading a sign bit.
int DistancePart(EUnitType unit) {
    return int(static_cast<uint32_t>(unit) >> 16);
}

int TimePart(EUnitType unit) {
    return static_cast<int16_t>(static_cast<uint32_t>(unit) & 0xFFFF);
}

// Speeds combine a distance and a time named on either side of a separator.
EUnitType CombineSpeed(EUnitType distance, EUnitType time) {
    if (!CMeasure::IsDistanceUnit(distance) || !CMeasure::IsTimeUnit(time))
        return eUnitNone;
    // With table positions 4 for km and 11 for h, km/h becomes 4 * 65536 + 11 = 262155.
    return static_cast<EUnitType>((int(distance) << 16) + int(time));
}

// Project files and settings store these texts: the order of the tests decides, keep it.
struct SUnitName {
    const char* text;
    EUnitType unit;
};
// Each text is searched anywhere in the input, so a longer name must stand before the shorter ones
// it contains: "mm" before "m", "ps" before "s", and "in" before "h", because "inch" holds an h.
constexpr SUnitName UnitNames[] = {
    {"millimeter", eMillimeter},
    {"centimeter", eCentimeter},
    {"kilometer", eKilometer},
    {"millimetre", eMillimeter},
    {"centimetre", eCentimeter},
    {"kilometre", eKilometer},
    {"nanosec", eNanosecond},
    {"picosec", ePicosecond},
    {"hour", eHour},
    {"mph", eMilePerHour},
    {"ps", ePicosecond},
    {"mm", eMillimeter},
    {"cm", eCentimeter},
    {"km", eKilometer},
    {"mi", eMile},
    {"in", eInch},
    {"ns", eNanosecond},
    {"h", eHour},
    {"m", eMeter},
    {"f", eFoot},
    {"s", eSecond},
};

} // namespace

CMeasure::~CMeasure() = default;

// On false the caller's factor is left untouched, also when only one half of a speed fails.
bool CMeasure::GetConversionFactor(EUnitType from, EUnitType to, double& factor) {
    if (IsSpeedUnit(from) && IsSpeedUnit(to)) {
        double distanceFactor = 0.0;
        double timeFactor = 0.0;
        if (!GetConversionFactor(EUnitType(DistancePart(from)), EUnitType(DistancePart(to)),
                                 distanceFactor) ||
            !GetConversionFactor(EUnitType(TimePart(from)), EUnitType(TimePart(to)), timeFactor))
            return false;
        // The time is in the denominator, so its factor divides: km/h to m/s is 1000 / 3600, about
        // 0.2778.
        factor = distanceFactor / timeFactor;
        return true;
    }
    if ((IsDistanceUnit(from) && IsDistanceUnit(to)) || (IsTimeUnit(from) && IsTimeUnit(to))) {
        // Both factors refer to the same base unit, which cancels out: inch to centimetre is
        // 0.0254 / 0.01 = 2.54.
        factor = m_uUnitParamDef[from].factor / m_uUnitParamDef[to].factor;
        return true;
    }
    return false;
}

double CMeasure::ConvertTo(double value, EUnitType from, EUnitType to) {
    double factor = 0.0;
    if (!GetConversionFactor(from, to, factor))
        return 0.0;
    return value * factor;
}

SMeasure CMeasure::ConvertTo(const SMeasure& measure, EUnitType to) {
    return SMeasure(ConvertTo(measure.value, measure.unit, to), to);
}

S2DMeasure CMeasure::ConvertTo(const S2DMeasure& point, EUnitType to) {
    return S2DMeasure(ConvertTo(point.x, point.unit, to), ConvertTo(point.y, point.unit, to), to);
}

bool CMeasure::Equals(const SMeasure& a, const SMeasure& b, double tolerance) {
    // Equal units are compared without conversion, which also lets two measures without a unit
    // match.
    if (a.unit == b.unit)
        return std::fabs(a.value - b.value) < tolerance;
    if (a.unit == eUnitNone || b.unit == eUnitNone)
        return false;
    // The tolerance counts in the unit of b, so swapping the arguments can change the answer. The
    // comparison is strict: a tolerance of 0 matches nothing.
    return std::fabs(ConvertTo(a, b.unit).value - b.value) < tolerance;
}

bool CMeasure::IsTimeUnit(EUnitType unit) {
    return unit == eSecond || unit == eNanosecond || unit == ePicosecond || unit == eHour;
}

bool CMeasure::IsDistanceUnit(EUnitType unit) {
    // The range relies on the enum keeping metre to inch consecutive; the mile stands behind the
    // time units and needs its own test.
    return (unit >= eMeter && unit <= eInch) || unit == eMile;
}

bool CMeasure::IsImperialUnit(EUnitType unit) {
    return unit == eFoot || unit == eInch || unit == eMile;
}

bool CMeasure::IsSpeedUnit(EUnitType unit) {
    // A plain unit has nothing in its upper half and so fails the distance test.
    return IsDistanceUnit(EUnitType(DistancePart(unit))) && IsTimeUnit(EUnitType(TimePart(unit)));
}

bool CMeasure::IsValidUnit(EUnitType unit) {
    return unit == eUnitNone || IsTimeUnit(unit) || IsDistanceUnit(unit) || IsSpeedUnit(unit);
}

EUnitType CMeasure::StringToUnit(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The text is split at the first separator and each side parsed by itself. "m/s/s" gives
    // eUnitNone, because its right side "s/s" has no distance.
    if (const auto slash = text.find('/'); slash != std::string::npos)
        return CombineSpeed(StringToUnit(text.substr(0, slash)), StringToUnit(text.substr(slash + 1)));
    if (const auto per = text.find(" per "); per != std::string::npos)
        return CombineSpeed(StringToUnit(text.substr(0, per)), StringToUnit(text.substr(per + 4)));
    for (const SUnitName& name : UnitNames) {
        if (text.find(name.text) != std::string::npos)
            return name.unit;
    }
    return eUnitNone;
}

std::string CMeasure::UnitToString(EUnitType unit) {
    if (IsSpeedUnit(unit))
        return UnitToString(EUnitType(DistancePart(unit))) + "/" + UnitToString(EUnitType(TimePart(unit)));
    if (IsTimeUnit(unit) || IsDistanceUnit(unit))
        return m_uUnitParamDef[unit].symbol;
    return "";
}

bool CMeasure::SetMeasure(double value, EUnitType unit) {
    // A refused unit also clears the measure held before, so no stale value survives a failed
    // call.
    if (!IsValidUnit(unit)) {
        m_measure = SMeasure(0.0, eUnitNone);
        return false;
    }
    m_measure = SMeasure(value, unit);
    return true;
}

bool CMeasure::SetMeasure(const SMeasure& measure) {
    return SetMeasure(measure.value, measure.unit);
}

double Convert(double value, EUnitType from, EUnitType to, int digits) {
    const double converted = CMeasure::ConvertTo(value, from, to);
    return digits == -1 ? converted : Round(converted, digits);
}

const char* MeasureGetVerStr() {
    return "Measure\t1.1.0.0\tVersion 1 Release 1\t2006-08-22\tPN:KTQ-UTL-0101";
}

} // namespace KTQ
