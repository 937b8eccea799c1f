/*
 * Checks CScale, which chooses a step for an axis, places ticks and numbers along one side of a
 * rectangle and yields grid points across the data. The number helpers are tested alone first. The
 * other tests give the scale a definition and a font with Init, describe range and rectangle in an
 * SDrawParam, and draw on a Canvas of 400 by 300 pixels. Results are read back as grid points, as
 * measured sizes or as pixels. Parameters handed to DrawParams or AutoScale stay stored in the
 * scale, and GetExtent works from those.
 */
#include "karvel/views/Scale.h"

#include "Canvas.h"
#include "karvel/views/PrgFontSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// NiceCeil rounds up to 1, 2 or 5 times a power of ten: 5.01 becomes 10 and 0.03 becomes 0.05.
// FloorLog10 is checked on the value itself, not on the rounded one, so 9.99e5 gives 5 although
// its nice value is 1e6.
TEST(ScaleNumbersTest, NiceCeilAndFloorLog10) {
    struct Case {
        double x;
        double nice;
        int floorLog10;
    };
    const Case cases[] = {
        {1, 1, 0},     {1.01, 2, 0},    {2, 2, 0},  {4.9, 5, 0},   {5.01, 10, 0},      {0.03, 0.05, -2},
        {120, 200, 2}, {0.37, 0.5, -1}, {7, 10, 0}, {200, 200, 2}, {0.001, 0.001, -3}, {9.99e5, 1e6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_DOUBLE_EQ(CScale::NiceCeil(c.x), c.nice);
        EXPECT_EQ(FloorLog10(c.x), c.floorLog10);
    }
}

// These inputs have no usable logarithm. FloorLog10 answers 0 for zero and NaN, as neither
// logarithm could be converted to an int.
TEST(ScaleNumbersTest, ValuesThatNeverReachNiceCeilComeBackUnchanged) {
    EXPECT_EQ(CScale::NiceCeil(0.0), 0.0);
    EXPECT_EQ(CScale::NiceCeil(-3.0), -3.0);
    EXPECT_TRUE(std::isinf(CScale::NiceCeil(INFINITY)));
    EXPECT_EQ(FloorLog10(0.0), 0);
    EXPECT_EQ(FloorLog10(NAN), 0);
}

// The sign depends on the rounded text, not on the value: -0.004 with two decimals would read
// -0.00 and loses its sign, while -0.05 keeps it. 12.5 without decimals is a tie and goes to the
// even 12.
TEST(ScaleNumbersTest, NegativeZeroIsPrintedAsZero) {
    EXPECT_EQ(CScale::FormatNumber(-0.0, 1), "0.0");
    EXPECT_EQ(CScale::FormatNumber(-1.3e-17, 2), "0.00");
    EXPECT_EQ(CScale::FormatNumber(-0.05, 2), "-0.05");
    EXPECT_EQ(CScale::FormatNumber(-0.004, 2), "0.00");
    EXPECT_EQ(CScale::FormatNumber(12.5, 0), "12");
}

// Holds a canvas and a scale that has no definition yet, so a test calls Init before it draws.
// Init may be called again to move the same scale to another side.
class ScaleTest : public ::testing::Test {
protected:
    ScaleTest() : canvas(400, 300) {}

    // With the default of -DBL_MAX no value is cut off. The unit is part of the definition and is
    // therefore set after Init has taken the new one.
    void Init(EScreenPosition side, double minValue = -DBL_MAX, const char* unit = "") {
        CScale::SScaleDef def;
        def.numberAlignment = side;
        def.minValue = minValue;
        scale.Init(def, canvas.Font());
        scale.SetUnit(unit);
    }

    CScale::SDrawParam Param(RECT rect, double from, double to, double step, int decimals) {
        CScale::SDrawParam p;
        p.rect = rect;
        p.from = from;
        p.to = to;
        p.step = step;
        p.decimals = decimals;
        return p;
    }

    // The tick positions along the scale, from the grid points.
    std::vector<int> Ticks(const CScale::SDrawParam& p, bool vertical) {
        // Each tick adds two grid points, the one on the scale and the one across the data, so
        // every second point is a tick.
        CGridPoints grid;
        scale.Draw(canvas.DC(), &grid, &p, CScale::kDrawClear);
        std::vector<int> ticks;
        for (int i = 0; i < grid.GetSize(); i += 2)
            ticks.push_back(vertical ? grid[i].y : grid[i].x);
        return ticks;
    }

    Canvas canvas;
    CScale scale;
};

// Other tests work out text widths as a number of characters times the cell width; this one
// secures that assumption.
TEST_F(ScaleTest, TheFixedFontHasWholeCells) {
    const CSize cell = canvas.Cell();
    // Selects the font for as long as the object lives, so it has to exist when the text is
    // measured.
    CPrgFontSelection font(canvas.DC(), canvas.Font());
    EXPECT_EQ(canvas.DC()->GetTextExtent("-12.5", 5).cx, 5 * cell.cx) << "fixed pitch";
    EXPECT_GT(cell.cy, cell.cx);
}

// Ticks stand on multiples of the step, not on the start of the range: from -7 to -1 by 2 they are
// -6, -4 and -2. From -1 to 1 by 0.1 both ends count, which makes 21.
TEST_F(ScaleTest, TicksStartAtTheLowEndOfANegativeRange) {
    Init(eTop);
    struct Case {
        double from, to, step;
        int count;
        double first;
    };
    const Case cases[] = {
        {-1, 1, 0.1, 21, -1}, {-0.3, 0.3, 0.05, 13, -0.3}, {0.25, 1, 0.25, 4, 0.25}, {-7, -1, 2, 3, -6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const auto p = Param({0, 100, 300, 200}, c.from, c.to, c.step, 2);
        const std::vector<int> ticks = Ticks(p, false);
        ASSERT_EQ(int(ticks.size()), c.count);
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(ticks[k], scale.ValueToPoint(c.first + k * c.step, &p).x) << k;
    }
}

// Ticks come in order of value in both directions, so index i means the same value in both lists.
// Value 2 lies at 40 one way and at 160 the other.
TEST_F(ScaleTest, AReversedRangeGivesTheSameTicksMirrored) {
    Init(eLeft);
    const auto up = Ticks(Param({50, 0, 300, 200}, 0, 10, 2, 0), true);
    const auto down = Ticks(Param({50, 0, 300, 200}, 10, 0, 2, 0), true);
    ASSERT_EQ(up.size(), 6u);
    ASSERT_EQ(down.size(), 6u);
    for (std::size_t i = 0; i < up.size(); ++i)
        EXPECT_EQ(up[i], 200 - down[i]) << i;
    EXPECT_EQ(up.front(), 0);
    EXPECT_EQ(down.front(), 200) << "value 0 at the bottom of a range from 10 down to 0";
}

// The range starts at -5 but the definition allows nothing below 0, which leaves 0, 5, 10 and 15.
// GetRange reports the range after this cut.
TEST_F(ScaleTest, NothingBelowTheDefinitionsMinimum) {
    Init(eLeft, 0.0);
    const auto p = Param({50, 0, 300, 200}, -5, 15, 5, 0);
    const auto ticks = Ticks(p, true);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks.front(), scale.ValueToPoint(0, &p).y);
    double low = 0, high = 0;
    scale.GetRange(&low, &high, &p);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 15.0);
}

// 2.5 is a quarter of the range: 10 + 100 / 4 = 35 across, or 20 + 200 / 4 = 70 down. The other
// coordinate is the edge the scale stands on; a centred scale has no edge and gives (0, 0).
TEST_F(ScaleTest, ValueToPointLiesOnTheScalesSide) {
    const auto p = Param({10, 20, 110, 220}, 0, 10, 1, 0);
    struct Case {
        EScreenPosition side;
        POINT at2_5;
    };
    const Case cases[] = {
        {eTop, {35, 20}}, {eBottom, {35, 220}}, {eLeft, {10, 70}}, {eRight, {110, 70}}, {eCentre, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        Init(c.side);
        const POINT at = scale.ValueToPoint(2.5, &p);
        EXPECT_EQ(at.x, c.at2_5.x);
        EXPECT_EQ(at.y, c.at2_5.y);
    }
}

// The width leaves room for a minus sign even when no value is negative. On a left scale the
// tick's length adds to the width and not to the height, while the spacing adds to both.
TEST_F(ScaleTest, MaxTextSizeHoldsAMinusSignTheLongTickAndTheSpacing) {
    const CSize cell = canvas.Cell();
    CScale::SScaleDef def;
    def.numberAlignment = eLeft;
    def.spacing = 4;
    scale.Init(def, canvas.Font());
    const auto p = Param({0, 0, 100, 100}, 0, 250, 50, 1);
    const CSize tick = scale.GetTickSize(canvas.DC());
    EXPECT_EQ(tick.cx, cell.cx);
    EXPECT_EQ(tick.cy, cell.cx * 3 / 2);
    // "-250.0", the tick and 2 mm at 96 pixels per inch (8 pixels).
    const CSize size = scale.GetMaxTxtSize(canvas.DC(), p);
    EXPECT_EQ(size.cx, 6 * cell.cx + tick.cy + 8);
    EXPECT_EQ(size.cy, cell.cy + 8);
    // Eight characters are cut to seven. In the narrow case "-5" and the tick need 3.5 cells, so
    // the unit's 7 cells decide, without a tick added to them.
    scale.SetUnit("longunit");
    EXPECT_STREQ(scale.GetDefinition().unit, "longuni");
    const auto narrow = Param({0, 0, 100, 100}, 0, 5, 1, 0);
    EXPECT_EQ(scale.GetMaxTxtSize(canvas.DC(), narrow).cx, 7 * cell.cx + 8)
        << "the unit is wider than the numbers";
    CScale bare;
    EXPECT_EQ(bare.GetMaxTxtSize(canvas.DC(), p), CSize(0, 0)) << "no font";
}

TEST_F(ScaleTest, AutoScaleChoosesANiceStepAndPlacesTheScale) {
    Init(eTop);
    const CSize cell = canvas.Cell();
    const CRect frame(0, 0, 400, 300);
    CScale::SDrawParam p = Param(frame, 0, 10, 0, 0);
    scale.AutoScale(p, canvas.DC(), &frame);
    // "-10" asks for one decimal; measured again as "-10.0" the step needs none.
    ASSERT_EQ(-FloorLog10(10.0 * (3 * cell.cx) / 400.0), 1);
    // With cells 10 pixels wide, "-10" would give 0.75 and one decimal; "-10.0" then gives 10 * 50
    // / 400 = 1.25, hence a step of 2 and no decimals.
    const double raw = 10.0 * (5 * cell.cx) / 400.0;
    EXPECT_DOUBLE_EQ(p.step, CScale::NiceCeil(raw));
    EXPECT_EQ(p.decimals, std::max(0, -FloorLog10(raw)));
    // A top scale takes one line of text and the long tick from the frame; the caller's rectangle
    // begins below them.
    const int height = cell.cy + scale.GetTickSize(canvas.DC()).cy;
    EXPECT_EQ(CRect(p.rect), CRect(0, height, 400, 300)) << "the band on top is reserved";
    EXPECT_EQ(CRect(scale.DrawParams(nullptr).rect), frame)
        << "the stored rectangle is the one before placing";
    EXPECT_EQ(scale.DrawParams(nullptr).step, p.step);
}

TEST_F(ScaleTest, AutoScaleMeasuresAgainWhenMoreDecimalsAreNeeded) {
    Init(eTop);
    const CSize cell = canvas.Cell();
    CScale::SDrawParam p = Param({0, 0, 400, 100}, 0, 1, 0, 0);
    scale.AutoScale(p, canvas.DC(), nullptr);
    // First measured as "-1": 0.0175 gives 2 decimals; "-1.00" then gives the final step.
    const double raw = 1.0 * (5 * cell.cx) / 400.0;
    // With cells 10 pixels wide, "-1" gives 0.05 and so two decimals; "-1.00" gives 0.125, hence a
    // step of 0.2. The decimals follow from 0.125, which needs one.
    EXPECT_DOUBLE_EQ(p.step, CScale::NiceCeil(raw));
    EXPECT_EQ(p.decimals, -FloorLog10(raw));
    EXPECT_EQ(CRect(p.rect), CRect(0, 0, 400, 100)) << "no frame, no placement";
}

TEST_F(ScaleTest, AZeroSizeRectangleGivesNoTicks) {
    Init(eLeft);
    // Top equals bottom, so a left scale has no length to divide. The step stays 0, Draw adds no
    // grid points, and the extent falls back to the size of a single number.
    CScale::SDrawParam p = Param({0, 50, 100, 50}, 0, 10, 0, 0);
    scale.AutoScale(p, canvas.DC(), nullptr);
    EXPECT_EQ(p.step, 0.0);
    CGridPoints grid;
    scale.Draw(canvas.DC(), &grid, &p, CScale::kDrawAll);
    EXPECT_EQ(grid.GetSize(), 0);
    EXPECT_EQ(scale.GetExtent(canvas.DC()), scale.GetMaxTxtSize(canvas.DC(), p));
}

TEST_F(ScaleTest, ExtentCountsTheNumbersAlongTheScale) {
    Init(eLeft);
    const auto p = Param({0, 0, 100, 100}, 0, 10, 2.5, 1);
    // GetExtent takes no parameters, so they are stored first. The five numbers from 0 to 10 by
    // 2.5 stack in height, while the width stays that of one.
    scale.DrawParams(&p);
    const CSize one = scale.GetMaxTxtSize(canvas.DC(), p);
    EXPECT_EQ(scale.GetExtent(canvas.DC()), CSize(one.cx, 5 * one.cy));
}

// Five ticks from 0 to 4 give ten points. The second of each pair lies on the opposite edge at the
// same position along the scale. The points are delivered even with kDrawNone.
TEST_F(ScaleTest, GridPointsGoStraightAcrossTheData) {
    const RECT r{50, 20, 250, 220};
    struct Case {
        EScreenPosition side;
        POINT first, across;
    };
    const Case cases[] = {{eLeft, {50, 20}, {250, 20}},
                          {eRight, {250, 20}, {50, 20}},
                          {eTop, {50, 20}, {50, 220}},
                          {eBottom, {50, 220}, {50, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.side));
        Init(c.side);
        const auto p = Param(r, 0, 4, 1, 0);
        CGridPoints grid;
        scale.Draw(canvas.DC(), &grid, &p, CScale::kDrawNone);
        ASSERT_EQ(grid.GetSize(), 10);
        EXPECT_EQ(grid[0].x, c.first.x);
        EXPECT_EQ(grid[0].y, c.first.y);
        EXPECT_EQ(grid[1].x, c.across.x);
        EXPECT_EQ(grid[1].y, c.across.y);
    }
}

// The result of Draw tells whether every number was drawn: 1 with kDrawAll, 0 when kDrawClear had
// to leave some out. The call that gives neither parameters nor flags returns -1.
TEST_F(ScaleTest, OverlappingNumbersAreSkippedUnlessEveryNumberIsAsked) {
    Init(eTop);
    // 21 numbers of 4 cells on 200 pixels: they cannot all stand apart.
    const auto p = Param({0, 100, 200, 200}, 0, 2, 0.1, 1);
    scale.DrawParams(&p);
    canvas.Clear();
    EXPECT_EQ(scale.Draw(canvas.DC(), nullptr, &p, CScale::kDrawAll), 1);
    // The numbers stand above the scale at y = 100, so this strip holds them; both drawings are
    // compared over the same area.
    const auto all = canvas.Pixels(CRect(0, 0, 400, 95));
    canvas.Clear();
    EXPECT_EQ(scale.Draw(canvas.DC(), nullptr, &p, CScale::kDrawClear), 0);
    const auto clear = canvas.Pixels(CRect(0, 0, 400, 95));
    EXPECT_NE(all, clear);
    EXPECT_EQ(scale.Draw(canvas.DC()), -1);
    canvas.Clear();
    const auto wide = Param({0, 100, 400, 200}, 0, 2, 0.5, 1);
    EXPECT_EQ(scale.Draw(canvas.DC(), nullptr, &wide, CScale::kDrawClear), 1) << "room for every number";
}

TEST_F(ScaleTest, TicksPointOutwardUnderAnUpwardMapping) {
    // World y grows upward: logical (0, 0) is the bottom-left pixel.
    CDC* dc = canvas.DC();
    // The mode comes first, because extents are ignored in the fixed modes, and an isotropic
    // mapping needs the window extent before the viewport extent. Logical y then lands on pixel
    // 299 - y, so 250 becomes 49.
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(400, -300);
    dc->SetViewportExt(400, 300);
    dc->SetViewportOrg(0, 299);
    const CRect data(100, 250, 350, 50); // logical; top is the larger y
    Init(eLeft);
    const auto left = Param(data, 10, 0, 5, 0);
    scale.Draw(dc, nullptr, &left, CScale::kDrawAll);
    Init(eTop);
    const auto top = Param(data, 0, 10, 5, 0);
    scale.Draw(dc, nullptr, &top, CScale::kDrawAll);
    // Back to plain pixels before anything is read, so that the positions and the tick length
    // below are device values.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    const int longTick = scale.GetTickSize(dc).cy;
    // On the screen the data runs from (100, 49) to (350, 249).
    const CRect screenData(100, 49, 350, 249);
    // The rectangle leaves out the edges, where the scales themselves are drawn.
    EXPECT_TRUE(canvas.IsWhite(CRect(101, 50, 349, 249))) << "nothing inside the data area";
    // The left scale's tick for 10 lies at the screen top and points left; the one for 0 at the bottom.
    EXPECT_NE(dc->GetPixel(screenData.left - 1, 49), RGB(255, 255, 255));
    EXPECT_NE(dc->GetPixel(screenData.left - longTick + 1, 249), RGB(255, 255, 255));
    // The top scale's ticks point up from the data's top edge.
    EXPECT_NE(dc->GetPixel(225, 49 - longTick + 1), RGB(255, 255, 255));
    // Value 5 is the middle of the top scale, x = 225. Just below the edge the pixel must be
    // white, or the tick would point into the data.
    EXPECT_EQ(dc->GetPixel(225, 51), RGB(255, 255, 255));
    // The number 10 of the left scale stands left of its tick, the one of the top scale above it.
    EXPECT_FALSE(canvas.IsWhite(CRect(0, 40, screenData.left - longTick, 60)));
    EXPECT_FALSE(canvas.IsWhite(CRect(330, 0, 370, 49 - longTick)));
}

TEST_F(ScaleTest, UnitLabelIsAnchoredInItsRectangle) {
    CScale::SScaleDef def;
    def.numberAlignment = eRight;
    def.unitAlignment = eBottomRight;
    scale.Init(def, canvas.Font());
    scale.SetUnit("ns");
    const RECT label{0, 0, 390, 290};
    // With a step of 0 there are no ticks or numbers, so the inked area is that of the unit alone.
    auto p = Param({50, 50, 300, 250}, 0, 10, 0, 0);
    p.labelRect = &label;
    scale.Draw(canvas.DC(), nullptr, &p, CScale::kDrawAll);
    const CSize cell = canvas.Cell();
    const CRect inked = canvas.Inked();
    // The text ends with a blank, so the last letter stops one cell short of the label's right
    // edge at 390 and lies within the cell before it.
    EXPECT_LE(inked.right, 390 - cell.cx + 1) << "a blank after the unit";
    EXPECT_GT(inked.right, 390 - 2 * cell.cx);
    EXPECT_LE(inked.bottom, 290);
    EXPECT_GT(inked.bottom, 290 - cell.cy);
}

} // namespace
