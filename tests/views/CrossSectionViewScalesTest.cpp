/*
 * Checks how CCrossSectionViewScales divides a 600 by 400 client area into scale bands, a legend
 * band and a data rectangle, and how it draws grid lines and converts between time and depth. The
 * fixture binds the scales to the canvas font and an info text; a test then hands a parameter set
 * and the canvas DC to SetParams and reads the rectangles and steps that come out. Expected band
 * sizes are computed from the character cell of the font and the legend's extent, not written as
 * pixel numbers.
 */
#include "karvel/views/CrossSectionViewScales.h"

#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

using KTQ::SMeasure;

class CrossSectionViewScalesTest : public ::testing::Test {
protected:
    // Init gets the address of info, so a test can set the legend text afterwards. canvas and info
    // are declared before scales and so outlive it.
    CrossSectionViewScalesTest() : canvas(600, 400) { scales.Init(canvas.Font(), &info); }

    // A line of 20 m and 40 ns. At 0.1 m/ns, two-way time gives 0.05 m of depth per ns, so the
    // depth scale runs to about 2 m.
    CCrossSectionViewScales::SParam Param(int gridSide, int showScales, int showLegend) {
        CCrossSectionViewScales::SParam p;
        p.client = RECT{0, 0, 600, 400};
        p.line.positionRange = KTQ::S2DMeasure(0, 20, KTQ::eMeter);
        p.line.top = SMeasure(0, KTQ::eNanosecond);
        p.line.bottom = SMeasure(40, KTQ::eNanosecond);
        p.velocity = SMeasure(0.1, KTQ::eMeterPerNanosecond);
        p.separation = SMeasure(0.5, KTQ::eMeter);
        p.gridSide = gridSide;
        p.showScales = showScales;
        p.showLegend = showLegend;
        return p;
    }

    // Grey pixels of a row or a column of the data rectangle.
    int GreyInRow(int y) {
        // One pixel at each end is left out, so grey on the rectangle's own edge does not count.
        const CRect data = scales.GetDataRect();
        return Grey(CRect(data.left + 1, y, data.right - 1, y + 1));
    }
    int GreyInColumn(int x) {
        const CRect data = scales.GetDataRect();
        return Grey(CRect(x, data.top + 1, x + 1, data.bottom - 1));
    }
    int Grey(const CRect& r) {
        int grey = 0;
        for (COLORREF c : canvas.Pixels(r))
            grey += c == CCrossSectionViewScales::kDefaultColour;
        return grey;
    }

    Canvas canvas;
    CString info;
    CCrossSectionViewScales scales;
};

TEST_F(CrossSectionViewScalesTest, ScalesOnThreeSidesAndTheDepthStepFromTheTimeRows) {
    const CSize cell = canvas.Cell();
    // A tick is one and a half characters long, in whole pixels.
    const int tick = cell.cx * 3 / 2;
    const int spacing = 8;
    scales.SetParams(Param(CCrossSectionViewScales::kNoGrid, 1, 0), canvas.DC());
    const int topBand = cell.cy + tick + spacing;
    const int timeBand = 3 * cell.cx + tick + spacing;  // "-40", step 5 ns
    const int depthBand = 4 * cell.cx + tick + spacing; // "-2.1", one decimal
    EXPECT_EQ(scales.GetDataRect(), CRect(depthBand, topBand, 600 - timeBand, 400));
    EXPECT_EQ(scales.GetTimeScale().DrawParams(nullptr).step, 5.0);
    // One row of time numbers per (cell + spacing); 0.05 m of depth per ns of two-way time.
    const int rows = (400 - topBand) / (cell.cy + spacing);
    const CScale::SDrawParam depth = scales.GetDepthScale().DrawParams(nullptr);
    // Worked for a cell of 8 by 16: topBand is 16 + 12 + 8 = 36, rows is 364 / 24 = 15, and 2 m /
    // 15 = 0.133 m goes to NiceCeil.
    EXPECT_DOUBLE_EQ(depth.step, CScale::NiceCeil(0.05 * 40.0 / rows));
    EXPECT_EQ(depth.decimals, 1);
    EXPECT_EQ(scales.GetPositionStep(), 2.0);
    for (CScale* s :
         {&scales.GetPositionScale(), &scales.GetTimeScale(), static_cast<CScale*>(&scales.GetDepthScale())})
        EXPECT_EQ(CRect(s->DrawParams(nullptr).rect), scales.GetDataRect());
    EXPECT_STREQ(scales.GetTimeScale().GetDefinition().unit, "ns");
    EXPECT_STREQ(scales.GetDepthScale().GetDefinition().unit, "m");
    // With the legend off its box has no height but still spans the width of the data.
    EXPECT_EQ(scales.GetLegend().GetBox(), CRect(depthBand, 400, 600 - timeBand, 400));
}

TEST_F(CrossSectionViewScalesTest, EqualParametersLayOutOnce) {
    const auto p = Param(CCrossSectionViewScales::kNoGrid, 1, 0);
    scales.SetParams(p, canvas.DC());
    // 123 is a step that the layout for 40 ns does not give, written into the time scale as a
    // marker. If it survives the second SetParams, nothing was laid out again; a changed position
    // range brings back step 5.
    CScale::SDrawParam marked = scales.GetTimeScale().DrawParams(nullptr);
    marked.step = 123;
    scales.GetTimeScale().DrawParams(&marked);
    scales.SetParams(p, canvas.DC());
    EXPECT_EQ(scales.GetTimeScale().DrawParams(nullptr).step, 123);
    auto moved = p;
    moved.line.positionRange.y = 21;
    scales.SetParams(moved, canvas.DC());
    EXPECT_EQ(scales.GetTimeScale().DrawParams(nullptr).step, 5.0);
}

TEST_F(CrossSectionViewScalesTest, TheLegendTakesTheBandBelowTheData) {
    info = "Line: \tL01";
    // Measured after the text is set and on the DC that the layout uses, since the extent depends
    // on both.
    const CSize legend = scales.GetLegend().GetExtent(canvas.DC());
    scales.SetParams(Param(CCrossSectionViewScales::kNoGrid, 1, 1), canvas.DC());
    const CRect data = scales.GetDataRect();
    EXPECT_EQ(data.bottom, 400 - legend.cy);
    EXPECT_EQ(scales.GetLegend().GetBox(), CRect(data.left, data.bottom, data.right, 400));
    // Without scales no bands are taken at the top and sides, only the legend's at the bottom.
    scales.SetParams(Param(CCrossSectionViewScales::kNoGrid, 0, 1), canvas.DC());
    EXPECT_EQ(scales.GetDataRect(), CRect(0, 0, 600, 400 - legend.cy)) << "no scales";
}

TEST_F(CrossSectionViewScalesTest, GridLinesFollowTheChosenScale) {
    struct Case {
        int side;
        bool alongTime, alongDepth;
    };
    const Case cases[] = {{CCrossSectionViewScales::kGridAlongTime, true, false},
                          {CCrossSectionViewScales::kGridAlongDepth, false, true},
                          {CCrossSectionViewScales::kNoGrid, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // On black, both the grey grid lines and the white margins stand out, and each case starts
        // without the lines of the one before.
        canvas.DC()->FillSolidRect(0, 0, 600, 400, RGB(0, 0, 0));
        scales.SetParams(Param(c.side, 1, 0), canvas.DC());
        EXPECT_EQ(scales.Draw(canvas.DC()), 0);
        CScale::SDrawParam time = scales.GetTimeScale().DrawParams(nullptr);
        CScale::SDrawParam depth = scales.GetDepthScale().DrawParams(nullptr);
        CScale::SDrawParam position = scales.GetPositionScale().DrawParams(nullptr);
        const int width = scales.GetDataRect().Width();
        // 10 ns and 1.0 m lie apart and far from the other scale's ticks.
        const int timeRow = scales.GetTimeScale().ValueToPoint(10.0, &time).y;
        const int depthRow = scales.GetDepthScale().ValueToPoint(1.0, &depth).y;
        ASSERT_GT(std::abs(timeRow - depthRow), 5);
        // More than a sixth of the row, such as 80 of 480 pixels, makes a grid line; a tick that
        // touches the row stays below that.
        EXPECT_EQ(GreyInRow(timeRow) > width / 6, c.alongTime);
        EXPECT_EQ(GreyInRow(depthRow) > width / 6, c.alongDepth);
        // The lines at the position steps come with either grid side.
        const bool vertical = c.alongTime || c.alongDepth;
        const int column = scales.GetPositionScale().ValueToPoint(10.0, &position).x;
        EXPECT_EQ(GreyInColumn(column) > scales.GetDataRect().Height() / 6, vertical);
        EXPECT_TRUE(canvas.IsWhite(CRect(0, 0, 600, 2))) << "margins filled white";
        // Apart from grid lines Draw leaves the data area alone, so a spot between them keeps the
        // black fill.
        EXPECT_EQ(canvas.DC()->GetPixel(scales.GetDataRect().left + 3, scales.GetDataRect().top + 5),
                  RGB(0, 0, 0));
    }
}

TEST_F(CrossSectionViewScalesTest, ConvertsBetweenTimeAndDepth) {
    auto p = Param(CCrossSectionViewScales::kNoGrid, 1, 0);
    p.separation = SMeasure(0.075, KTQ::eMeter);
    p.line.bottom = SMeasure(2, KTQ::eFoot);
    scales.SetParams(p, canvas.DC());
    SMeasure depth(1, KTQ::eMeter);
    EXPECT_EQ(scales.ConvertToTime(depth), 1);
    // The path down and up, with the antennas 0.075 m apart, is 2 * sqrt(1 + 0.0375 * 0.0375) =
    // 2.001406 m, or 20.01406 ns at 0.1 m/ns. Less the 0.075 m from antenna to antenna at the
    // speed of light, 0.25017 ns, this leaves 19.76389 ns.
    EXPECT_NEAR(depth.value, 19.763886, 1e-5);
    EXPECT_EQ(depth.unit, KTQ::eNanosecond);
    SMeasure time(19.763886, KTQ::eNanosecond);
    EXPECT_EQ(scales.ConvertToDepth(time), 1);
    EXPECT_NEAR(time.value, 1 / 0.3048, 1e-5) << "in the unit of the line's bottom";
    EXPECT_EQ(time.unit, KTQ::eFoot);
    // A time before zero has no depth, and the result 0 says so.
    SMeasure early(-3, KTQ::eNanosecond);
    EXPECT_EQ(scales.ConvertToDepth(early), 0);
    p.line.bottom = SMeasure(40, KTQ::eNanosecond);
    // The same speed written in feet, so only the unit of the answer changes.
    p.velocity = SMeasure(0.1 / 0.3048, KTQ::eFootPerNanosecond);
    scales.SetParams(p, canvas.DC());
    SMeasure again(19.763886, KTQ::eNanosecond);
    EXPECT_EQ(scales.ConvertToDepth(again), 1);
    EXPECT_EQ(again.unit, KTQ::eFoot) << "the velocity's distance unit when the bottom is a time";
}

TEST_F(CrossSectionViewScalesTest, NotInitialisedDrawsNothing) {
    // Init was not called on this one, and Draw reports -1 where a completed drawing gives 0.
    CCrossSectionViewScales bare;
    EXPECT_EQ(bare.Draw(canvas.DC()), -1);
    EXPECT_FALSE(bare.IsInitialized());
    EXPECT_TRUE(scales.IsInitialized());
}

} // namespace
