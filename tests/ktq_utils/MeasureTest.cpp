/*
 * Pins the unit codes, the text parsing and the conversions that the measure types share. A unit
 * is a small integer that indexes a table of symbols and factors, and a speed packs a distance
 * code and a time code into one integer. The scalar, point and rectangle types carry a value with
 * such a unit, so the tests go from the table through parsing and conversion up to these types and
 * then to device pixels. A conversion between unlike kinds gives 0 rather than an error
 * throughout.
 */
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ConvertMeasureUnits.h"
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace KTQ;

namespace {

TEST(UnitTable, SymbolsAndFactors) {
    const char* symbols[] = {"", "m", "cm", "mm", "km", "ft", "in", "s", "ns", "mi", "ps", "h"};
    // Factors lead to metres or seconds, and the position is the unit code: code 5 is a foot,
    // 0.3048 m. They are compared exactly, so even a rounding change in the table fails.
    const double factors[] = {0.0,    1.0, 0.01, 0.001,    1000.0, 0.3048,
                              0.0254, 1.0, 1e-9, 1609.344, 1e-12,  3600.0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(CMeasure::m_uUnitParamDef[i].symbol, symbols[i]);
        EXPECT_EQ(CMeasure::m_uUnitParamDef[i].factor, factors[i]);
    }
}

TEST(UnitKinds, Classification) {
    // Runs one past the last table entry, so code 12 must belong to no kind and be invalid, while
    // code 0 is valid without being a distance or a time.
    for (int code = 0; code <= 12; ++code) {
        const auto unit = EUnitType(code);
        const bool distance = (code >= 1 && code <= 6) || code == 9;
        const bool time = code == 7 || code == 8 || code == 10 || code == 11;
        EXPECT_EQ(CMeasure::IsDistanceUnit(unit), distance) << code;
        EXPECT_EQ(CMeasure::IsTimeUnit(unit), time) << code;
        EXPECT_EQ(CMeasure::IsImperialUnit(unit), code == 5 || code == 6 || code == 9) << code;
        EXPECT_EQ(CMeasure::IsValidUnit(unit), code == 0 || distance || time) << code;
        EXPECT_FALSE(CMeasure::IsSpeedUnit(unit)) << code;
    }
    EXPECT_TRUE(CMeasure::IsSpeedUnit(eMeterPerNanosecond));
    EXPECT_TRUE(CMeasure::IsValidUnit(eMilePerHour));
    // A speed holds the distance code in the upper 16 bits and the time code in the lower 16, and
    // both halves must be of the right kind.
    EXPECT_FALSE(CMeasure::IsSpeedUnit(EUnitType(0x80008))); // 8 is no distance
    EXPECT_FALSE(CMeasure::IsSpeedUnit(EUnitType(0x10001))); // 1 is no time
    EXPECT_FALSE(CMeasure::IsValidUnit(EUnitType(-1)));
}

// The expected unit is a plain int so that packed speeds can be written in hex: 0x9000B is mile
// (9) over hour (11).
struct TextUnit {
    const char* text;
    int unit;
};

TEST(UnitText, StringToUnit) {
    const TextUnit cases[] = {
        {"m/ns", 0x10008},
        {"MPH", 0x9000B},
        {"km/h", 0x4000B},
        {"ns/m", 0},
        {"m/ft", 0},
        {"", 0},
        {"mile per hour", 0x9000B},
        {"feet per nanosecond", 0x50008},
        {"0.1 m/ns", 0x10008},
        {"25 mm", 3},
        {"inches", 6},
        {"ms", 1},
        {"minutes", 9},
        {"Centimetres", 2},
        {"picoseconds", 10},
        {"xyz", 0},
        {"m/ns/s", 0},
    };
    // Code 0 is the answer for text that names no unit, including a reversed speed such as ns/m
    // and one with a second slash.
    for (const TextUnit& c : cases)
        EXPECT_EQ(CMeasure::StringToUnit(c.text), c.unit) << c.text;
}

TEST(UnitText, UnitToStringRoundTrips) {
    EXPECT_EQ(CMeasure::UnitToString(eMeterPerNanosecond), "m/ns");
    EXPECT_EQ(CMeasure::UnitToString(eFootPerNanosecond), "ft/ns");
    EXPECT_EQ(CMeasure::UnitToString(eMilePerHour), "mi/h");
    EXPECT_EQ(CMeasure::UnitToString(EUnitType(12)), "");
    EXPECT_EQ(CMeasure::UnitToString(eUnitNone), "");
    // Code 12 has no symbol, as checked above, so the round trip ends at 11.
    for (int code = 1; code <= 11; ++code)
        EXPECT_EQ(CMeasure::StringToUnit(CMeasure::UnitToString(EUnitType(code))), code);
}

TEST(Conversion, FactorsAndFailures) {
    double factor = 42.0;
    EXPECT_TRUE(
        CMeasure::GetConversionFactor(eMeterPerNanosecond, EUnitType((eMeter << 16) + eSecond), factor));
    // One nanosecond is 1e-9 s, so 1 m/ns is 1 / 1e-9 = 1e9 m/s.
    EXPECT_DOUBLE_EQ(factor, 1e9);
    // The success above overwrote the marker, so it is set again to show that the three failures
    // below leave the output argument alone.
    factor = 42.0;
    EXPECT_FALSE(CMeasure::GetConversionFactor(eMeter, eSecond, factor));
    EXPECT_FALSE(CMeasure::GetConversionFactor(eMeterPerNanosecond, eMeter, factor));
    EXPECT_FALSE(CMeasure::GetConversionFactor(eUnitNone, eUnitNone, factor));
    EXPECT_EQ(factor, 42.0);

    EXPECT_DOUBLE_EQ(CMeasure::ConvertTo(1.0, eFoot, eMeter), 0.3048);
    EXPECT_DOUBLE_EQ(CMeasure::ConvertTo(0.1, eMeterPerNanosecond, eFootPerNanosecond), 0.1 / 0.3048);
    EXPECT_EQ(CMeasure::ConvertTo(1.0, eMeter, eSecond), 0.0);
    // A failed conversion still carries the requested unit, so the unit of the result does not
    // tell whether the conversion worked; only GetConversionFactor reports that.
    const SMeasure inSeconds = CMeasure::ConvertTo(SMeasure(1.0, eMeter), eSecond);
    EXPECT_EQ(inSeconds.value, 0.0);
    EXPECT_EQ(inSeconds.unit, eSecond);
    const S2DMeasure none = CMeasure::ConvertTo(S2DMeasure(1, 2, eMeter), eHour);
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
    EXPECT_EQ(none.unit, eHour);
    // 60 mi/h is 60 * 1609.344 / 3600 = 26.8224 m/s, or 2.68224e-8 m/ns.
    EXPECT_DOUBLE_EQ(CMeasure::ConvertTo(60.0, eMilePerHour, eMeterPerNanosecond),
                     60 * 1609.344 / 3600 * 1e-9);
}

TEST(Conversion, RoundedConvert) {
    EXPECT_DOUBLE_EQ(Convert(1.23456, eMeter, eCentimeter, 2), 123.46);
    // Negative digits switch rounding off here, unlike in Round, where they round to tens or
    // hundreds. The expected value uses the same multiplication by 1.0 / 0.01 because the
    // comparison is exact.
    EXPECT_EQ(Convert(1.23456, eMeter, eCentimeter, -1), 1.23456 * (1.0 / 0.01));
    // Units that cannot be converted give 0 on every path.
    EXPECT_EQ(Convert(5.0, eMeter, eSecond, 2), 0.0);
    EXPECT_EQ(SMeasure(5.0, eMeter)(eNanosecond), 0.0);
    EXPECT_EQ(S2DMeasure(1, 2, eMeter).X(eSecond), 0.0);
}

TEST(Conversion, Equals) {
    EXPECT_TRUE(CMeasure::Equals({1.0, eMeter}, {100.0, eCentimeter}, 1e-6));
    // A measure without a unit never matches one with a unit, even when the values agree and the
    // tolerance is wide.
    EXPECT_FALSE(CMeasure::Equals({0.0, eUnitNone}, {0.0, eMeter}, 1.0));
    // Two measures without units are compared by their bare values: the difference 0.5 is within
    // 1.0.
    EXPECT_TRUE(CMeasure::Equals({1.0, eUnitNone}, {1.5, eUnitNone}, 1.0));
    EXPECT_FALSE(CMeasure::Equals({1.0, eMeter}, {1.0, eSecond}, 1e-6));
    EXPECT_FALSE(CMeasure::Equals({1.0, eMeter}, {1.1, eMeter}, 0.1 - 1e-12));
}

TEST(SMeasureTest, SetAssignAndShow) {
    SMeasure m;
    // A default measure is in metres, whereas an empty CMeasure holder starts with no unit.
    EXPECT_EQ(m.Units(), eMeter);
    m.Set(std::string("25 mm"));
    EXPECT_EQ(m.Value(), 25.0);
    EXPECT_EQ(m.Units(), eMillimeter);
    m = std::string("0.1 m/ns");
    EXPECT_EQ(m.Value(), 0.1);
    EXPECT_EQ(m.Units(), eMeterPerNanosecond);
    EXPECT_EQ(m.Show(), "0.100000 m/ns");
    // Text with neither a number nor a unit replaces both parts, so nothing of the earlier 0.1
    // m/ns survives.
    m = std::string("quick");
    EXPECT_EQ(m.Value(), 0.0);
    EXPECT_EQ(m.Units(), eUnitNone);
    EXPECT_EQ(m.Show(), "0.000000 ");

    SMeasure feet(7.0, eFoot);
    // Assigning a bare number also resets the unit: 7 ft becomes 2.5 m, not 2.5 ft.
    feet = 2.5;
    EXPECT_EQ(feet.Value(), 2.5);
    EXPECT_EQ(feet.Units(), eMeter);

    const SMeasure oneFoot(1.0, eFoot);
    EXPECT_DOUBLE_EQ(oneFoot.Meters(), 0.3048);
    EXPECT_DOUBLE_EQ(SMeasure(0.3048, eMeter).Feet(), 1.0);
    // Convert on a scalar returns a new measure, so it works on a const object: 30.48 cm rounds to
    // 30.5.
    const SMeasure cm = oneFoot.Convert(eCentimeter, 1);
    EXPECT_DOUBLE_EQ(cm.value, 30.5);
    EXPECT_EQ(cm.unit, eCentimeter);
}

// Both coordinates share one unit field. A setter stores its own unit there without converting the
// other coordinate, so after SetX(3, cm) the old y of 2 m reads as 2 cm.
TEST(S2DMeasureTest, SettersShareTheUnit) {
    S2DMeasure p(1, 2, eMeter);
    p.SetX(3, eCentimeter);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 2.0);
    EXPECT_EQ(p.unit, eCentimeter);
    p.SetY(SMeasure(4, eFoot));
    EXPECT_EQ(p.y, 4.0);
    EXPECT_EQ(p.unit, eFoot);
    p.SetX(std::string("12 in"));
    EXPECT_EQ(p.x, 12.0);
    EXPECT_EQ(p.unit, eInch);

    // This constructor, in contrast, converts both inputs to the given unit, so they may come in
    // different units.
    const S2DMeasure fromMeasures(SMeasure(1, eMeter), SMeasure(50, eCentimeter), eMillimeter);
    EXPECT_DOUBLE_EQ(fromMeasures.x, 1000.0);
    EXPECT_DOUBLE_EQ(fromMeasures.y, 500.0);

    const S2DMeasure q(1.23456, 2.34567, eMeter);
    // 123.456 and 234.567 round to 123 and 235; the call operator below does not round.
    const S2DMeasure rounded = q.Convert(eCentimeter, 0);
    EXPECT_DOUBLE_EQ(rounded.x, 123.0);
    EXPECT_DOUBLE_EQ(rounded.y, 235.0);
    EXPECT_DOUBLE_EQ(q(eCentimeter).y, 234.567);
    EXPECT_DOUBLE_EQ(q.Y(eMillimeter), 2345.67);
}

TEST(SRectMeasureTest, ConstructionConversionAndComparison) {
    // The rectangle takes the unit of its first corner and converts the second, so 300 cm becomes
    // a right edge of 3 m.
    const SRectMeasure r(S2DMeasure(1, 2, eMeter), S2DMeasure(300, 400, eCentimeter));
    EXPECT_EQ(r.unit, eMeter);
    EXPECT_DOUBLE_EQ(r.right, 3.0);
    EXPECT_DOUBLE_EQ(r.bottom, 4.0);
    EXPECT_DOUBLE_EQ(r.Right(eCentimeter, 0), 300.0);
    // 2 m / 0.3048 is 6.5617 ft, which rounds to 6.56.
    EXPECT_DOUBLE_EQ(r.Top(eFoot, 2), 6.56);

    SRectMeasure inCm = r;
    // Unlike the scalar and point versions, Convert on a rectangle changes the object itself and
    // also returns the result, hence the working copy of r.
    const SRectMeasure copy = inCm.Convert(eCentimeter);
    EXPECT_EQ(inCm.unit, eCentimeter);
    EXPECT_DOUBLE_EQ(copy.left, 100.0);
    EXPECT_TRUE(inCm == SRectMeasure(100, 200, 300, 400, eCentimeter));
    EXPECT_TRUE(SRectMeasure(1, 2, 3, 4, eMeter) == SRectMeasure(100, 200, 300, 400, eCentimeter));
    EXPECT_TRUE(SRectMeasure(1, 2, 3, 4) != SRectMeasure(1, 2, 3, 5));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SRectMeasure withNan(nan, 0, 0, 0);
    // NaN equals nothing, itself included, so inequality must hold even for the same object.
    EXPECT_TRUE(withNan != withNan);

    SRectMeasure timeRect(1, 2, 3, 4, eMeter);
    // Converting metres to seconds zeroes all four sides in place and leaves the rectangle in
    // seconds.
    timeRect.Convert(eSecond);
    EXPECT_TRUE(timeRect == SRectMeasure(0, 0, 0, 0, eSecond));
}

TEST(CMeasureTest, HolderAndValidation) {
    CMeasure holder;
    EXPECT_EQ(holder.GetMeasure().unit, eUnitNone);
    EXPECT_TRUE(holder.SetMeasure(0.1, eMeterPerNanosecond));
    EXPECT_TRUE(holder.IsSpeedUnit());
    EXPECT_EQ(holder.GetUnitSymbol(), "m/ns");
    EXPECT_DOUBLE_EQ(holder.ConvertTo(eFootPerNanosecond).value, 0.1 / 0.3048);
    // A refused unit clears the holder instead of keeping the earlier 0.1 m/ns, so callers cannot
    // fall back on the old value.
    EXPECT_FALSE(holder.SetMeasure(SMeasure(5.0, EUnitType(12))));
    EXPECT_EQ(holder.GetMeasure().value, 0.0);
    EXPECT_EQ(holder.GetMeasure().unit, eUnitNone);
    EXPECT_TRUE(holder.SetMeasure(2.0, eFoot));
    EXPECT_TRUE(holder.IsImperialUnit());
    const CMeasure copy = holder;
    EXPECT_EQ(copy.GetMeasure().value, 2.0);
}

TEST(ConvertMeasureUnitsTest, UnitConversions) {
    const S3DMeasure p = ConvertMeasureUnits(S3DMeasure{1, 2, 3, eMeter}, eCentimeter);
    EXPECT_DOUBLE_EQ(p.z, 300.0);
    EXPECT_EQ(p.unit, eCentimeter);
    const SRectMeasure r = ConvertMeasureUnits(SRectMeasure(1, 2, 3, 4), eMillimeter);
    EXPECT_DOUBLE_EQ(r.bottom, 4000.0);
    EXPECT_EQ(ConvertMeasureUnits(SMeasure(1, eMeter), eSecond).value, 0.0);
}

TEST(ConvertMeasureUnitsTest, DevicePoints) {
    // A null scale means one pixel per unit. Halves go towards plus infinity, so 1.5 gives 2 and
    // -1.5 gives -1.
    const POINT p = ConvertMeasureUnits(S2DMeasure(1.5, -1.5), nullptr);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, -1);
    const double scale = 10.0;
    const POINT scaled = ConvertMeasureUnits(S2DMeasure(0.26, 0.24), &scale);
    EXPECT_EQ(scaled.x, 3);
    EXPECT_EQ(scaled.y, 2);
    // 50 cm at 4 pixels per metre.
    const POINT byMeasure = ConvertMeasureUnits(S2DMeasure(50, 150, eCentimeter), SMeasure(4, eMeter));
    EXPECT_EQ(byMeasure.x, 2);
    EXPECT_EQ(byMeasure.y, 6);
    // The measure is first brought to the unit of the scale: 1 m is 100 cm, and at 100 pixels per
    // centimetre that is 10000.
    const RECT rect = ConvertMeasureUnits(SRectMeasure(0, 1, 2, 3, eMeter), SMeasure(100, eCentimeter));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 10000);
    EXPECT_EQ(rect.right, 20000);
    EXPECT_EQ(rect.bottom, 30000);
    // Values beyond the int range stop at its limits and NaN becomes 0, because casting such
    // doubles directly is undefined in C++.
    const RECT huge = ConvertMeasureUnits(SRectMeasure(-1e20, std::nan(""), 1e20, 0.49), nullptr);
    EXPECT_EQ(huge.left, INT32_MIN);
    EXPECT_EQ(huge.top, 0);
    EXPECT_EQ(huge.right, INT32_MAX);
    EXPECT_EQ(huge.bottom, 0);
}

} // namespace
