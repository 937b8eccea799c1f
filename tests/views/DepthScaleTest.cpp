/*
 * Checks the conversion between depth and two-way travel time, and the depth scale that places its
 * ticks by it. Times count from the arrival of the direct wave, so antenna separation shifts depth
 * 0 to a time after 0. The scale's draw range is given in times while its values are depths, which
 * is why velocity and separation have to be set before positions or ranges are asked for.
 */
#include "karvel/views/DepthScale.h"

#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

using KTQ::SMeasure;

// For 1 m the path down and back is 2 * sqrt(1 + 0.0375^2) = 2.0014 m, or 20.014 ns at 0.1 m/ns;
// less about 0.25 ns for the direct wave through air, 19.764 ns remain. A result of 0 means no
// conversion, with value and unit left as they were.
TEST(ConvertDepthTimeTest, DepthsAndTimesBothWays) {
    struct Case {
        const char* name;
        SMeasure value, velocity, separation;
        int result;
        SMeasure converted;
    };
    const SMeasure v(0.1, KTQ::eMeterPerNanosecond), s(0.075, KTQ::eMeter);
    const Case cases[] = {
        {"one metre", {1, KTQ::eMeter}, v, s, 1, {19.763886, KTQ::eNanosecond}},
        {"back to one metre", {19.763886, KTQ::eNanosecond}, v, s, 1, {1, KTQ::eMeter}},
        {"centimetres in, nanoseconds out", {100, KTQ::eCentimeter}, v, s, 1, {19.763886, KTQ::eNanosecond}},
        {"velocity in feet",
         {1, KTQ::eMeter},
         {0.1 / 0.3048, KTQ::eFootPerNanosecond},
         s,
         1,
         {19.763886, KTQ::eNanosecond}},
        {"zero time without separation is the surface",
         {0, KTQ::eNanosecond},
         v,
         {0, KTQ::eMeter},
         1,
         {0, KTQ::eMeter}},
        {"the direct wave lies above the surface", {0, KTQ::eNanosecond}, v, s, 0, {0, KTQ::eNanosecond}},
        {"before the direct wave", {-1, KTQ::eNanosecond}, v, s, 0, {-1, KTQ::eNanosecond}},
        {"no unit", {1, KTQ::eUnitNone}, v, s, 0, {1, KTQ::eUnitNone}},
        {"no velocity", {1, KTQ::eMeter}, {0, KTQ::eMeterPerNanosecond}, s, 0, {1, KTQ::eMeter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SMeasure value = c.value;
        EXPECT_EQ(CDepthScale::ConvertDepthTime(value, c.velocity, c.separation), c.result);
        EXPECT_NEAR(value.value, c.converted.value, 1e-5);
        EXPECT_EQ(value.unit, c.converted.unit);
    }
}

class DepthScaleTest : public ::testing::Test {
protected:
    DepthScaleTest() : canvas(300, 300) {
        CScale::SScaleDef def;
        def.numberAlignment = eLeft;
        def.minValue = 0.0;
        scale.Init(def, canvas.Font());
        scale.SetVelocity(SMeasure(0.1, KTQ::eMeterPerNanosecond));
        scale.SetSeparation(SMeasure(0.0, KTQ::eMeter));
    }

    // Declared before the scale, so the font handed to Init exists first and outlives it.
    Canvas canvas;
    CDepthScale scale;
};

TEST_F(DepthScaleTest, DepthsStandWhereTheirTimesLie) {
    EXPECT_DOUBLE_EQ(scale.DepthToTime(1.0), 20.0);
    EXPECT_DOUBLE_EQ(scale.TimeToDepth(20.0), 1.0);
    EXPECT_DOUBLE_EQ(scale.TimeStepToDepthStep(10.0), 0.5);
    CScale::SDrawParam p;
    p.rect = RECT{50, 0, 250, 200};
    p.from = 0;
    p.to = 40;
    // With zero separation depth is velocity * time / 2; 200 rows for 40 ns make 5 rows per ns, so
    // 20 ns lies at row 100.
    EXPECT_EQ(scale.ValueToPoint(1.0, &p).y, 100) << "1 m at 20 ns, half way down";
    EXPECT_EQ(scale.ValueToPoint(1.0, &p).x, 50);
}

// The 50 ns range covers 200 rows, 4 per ns, so time 0 is at row 40. With 0.5 m separation the
// surface echo takes 5 ns and the direct wave about 1.67 ns, which puts depth 0 near 3.33 ns, or
// row 53. Earlier times have no depth, so the range starts at 0.
TEST_F(DepthScaleTest, NoNegativeDepthAboveTimeZero) {
    scale.SetSeparation(SMeasure(0.5, KTQ::eMeter));
    CScale::SDrawParam p;
    p.rect = RECT{50, 0, 250, 200};
    p.from = -10;
    p.to = 40;
    p.step = 0.5;
    double low = -1, high = -1;
    scale.GetRange(&low, &high, &p);
    EXPECT_EQ(low, 0.0);
    EXPECT_NEAR(high, scale.TimeToDepth(40), 1e-12);
    CGridPoints grid;
    scale.Draw(canvas.DC(), &grid, &p, CScale::kDrawClear);
    ASSERT_GT(grid.GetSize(), 0);
    // The first tick is depth 0, lower on the screen than time 0 (the direct wave comes first).
    EXPECT_EQ(grid[0].y, scale.ValueToPoint(0.0, &p).y);
    EXPECT_GT(grid[0].y, 40);
    for (int i = 0; i < grid.GetSize(); i += 2)
        EXPECT_GE(grid[i].y, grid[0].y);
}

} // namespace
