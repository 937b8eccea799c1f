#include "SliceFixture.h"

#include <vector>

namespace {

using Values = std::vector<int>;

TEST_F(SliceFixture, ConstantSurveyFillsTheRasterExactly) {
    for (const int which : {0, 1}) {
        SCOPED_TRACE(which ? "Y lines" : "X lines");
        Configure(1.0, 0.0, 0.0, 10.0, 3.0);
        settings.XY_Slice = which;
        const ELineType type = which ? eYLine : eXLine;
        const double spacing = 0.5;
        const int lineCount = which ? 21 : 7;
        const int traces = which ? 13 : 41;
        for (int n = 0; n < lineCount; ++n)
            lines->AddConstant(type, 0.0, n * spacing, traces, 1234);
        ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
        const SSliceRaster& r = Slice().GetRaster();
        // The last line lies on the far edge, in a cell of its own.
        ASSERT_EQ(r.nx, which ? 41 : 40);
        ASSERT_EQ(r.ny, which ? 12 : 13);
        for (int i = 0; i < r.nx; ++i)
            for (int j = 0; j < r.ny; ++j)
                ASSERT_EQ(At(i, j), 1234) << i << "," << j;
        // The first line lies on the low edge: its outer band fades out in the margin.
        const Values margin = which ? Values{At(-2, 5), At(-1, 5)} : Values{At(5, -2), At(5, -1)};
        EXPECT_EQ(margin, (Values{0, 617}));
        slice.reset();
    }
}

TEST_F(SliceFixture, LinesWithinTheLimitAreInterpolatedOthersOnlyFade) {
    const struct {
        const char* name;
        double secondY;
        Values rows; // column 3, rows 0 to 13
    } cases[] = {
        {"0.5 m apart", 1.5, {0, 0, 0, 500, 1000, 1500, 2000, 1000, 0, 0, 0, 0, 0, 0}},
        {"1.5 m apart", 2.5, {0, 0, 0, 500, 1000, 500, 0, 0, 0, 1000, 2000, 1000, 0, 0}},
    };
    for (const auto& c : cases) {
        Configure(1.0, 0.0, 0.0, 4.0, 4.0);
        lines->AddConstant(eXLine, 0.0, 1.0, 16, 1000);
        lines->AddConstant(eXLine, 0.0, c.secondY, 16, 2000);
        ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr)) << c.name;
        EXPECT_EQ(Column(3, 0, 13), c.rows) << c.name;
        slice.reset();
    }
}

TEST_F(SliceFixture, NeighboursWinOverFartherPartners) {
    // Lines at y = 0, 1 and 2 m with a limit of 2.5 m: the pair (0, 2) is overwritten by the
    // neighbour pairs. The lowest line's outer band lies in the margin, where the middle line's
    // lower band, drawn later, ends with its zero row at -1.
    Configure(2.5, 0.0, 0.0, 4.0, 2.5);
    lines->AddConstant(eXLine, 0.0, 0.0, 16, 2000);
    lines->AddConstant(eXLine, 0.0, 1.0, 16, 1000);
    lines->AddConstant(eXLine, 0.0, 2.0, 16, 4000);
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    ASSERT_EQ(Slice().GetRaster().pad, 5);
    EXPECT_EQ(Column(7, -5, 8),
              (Values{0, 400, 800, 1200, 0, 2000, 1750, 1500, 1250, 1000, 1750, 2500, 3250, 4000}));
}

TEST_F(SliceFixture, LinesOverlappingAlongByOneCellAreNotInterpolated) {
    const struct {
        const char* name;
        double secondStart;
        int between; // row 5, column 7 (x = 1.75 m)
    } cases[] = {
        {"one cell", 1.75, 1500}, // the second line's fading band
        {"two cells", 1.5, 2000}, // interpolated between 1000 and 3000
    };
    for (const auto& c : cases) {
        Configure(1.0, 0.0, 0.0, 4.0, 4.0);
        lines->AddConstant(eXLine, 0.0, 1.0, 8, 1000);
        lines->AddConstant(eXLine, c.secondStart, 1.5, 9, 3000);
        ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr)) << c.name;
        EXPECT_EQ(At(7, 5), c.between) << c.name;
        slice.reset();
    }
}

TEST_F(SliceFixture, LinesKeepTheirValuesWhenTheLimitIsBelowOneCell) {
    for (const double limit : {0.0, 0.1, 0.2}) {
        Configure(limit, 0.0, 0.0, 4.0, 4.0);
        lines->AddConstant(eXLine, 0.0, 1.0, 16, 1000);
        lines->AddConstant(eXLine, 0.0, 2.0, 16, 2000);
        ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr)) << limit;
        EXPECT_EQ(Column(6, 3, 9), (Values{0, 1000, 0, 0, 0, 2000, 0})) << "limit " << limit;
        slice.reset();
    }
}

TEST_F(SliceFixture, LineValuesAreTakenFromTheDataRectangleAndTheSlice) {
    // A line from x = -1 m runs four cells before the rectangle; slice 1 holds 10 x trace.
    Configure(1.0, 0.0, 0.0, 4.0, 2.0, 2);
    FakeSliceLines::Line line;
    line.start = -1.0;
    line.cross = 1.0;
    line.values.resize(2);
    for (int t = 0; t < 24; ++t) {
        line.values[0].push_back(-1);
        line.values[1].push_back(10 * t);
    }
    lines->Add(eXLine, line);
    ASSERT_TRUE(Slice().DrawSlice(1, &bitmap, nullptr));
    Values row;
    for (int i = 0; i < 16; ++i)
        row.push_back(At(i, 4));
    EXPECT_EQ(row, (Values{40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190}));
}

TEST_F(SliceFixture, LinesOutsideTheRectangleAcrossAreLeftOut) {
    Configure(1.0, 0.0, 1.0, 4.0, 3.0);
    lines->AddConstant(eXLine, 0.0, 0.25, 16, 900); // below: skipped
    lines->AddConstant(eXLine, 0.0, 2.0, 16, 1000);
    lines->AddConstant(eXLine, 0.0, 3.5, 16, 3000); // above: ends the pass
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(Column(2, -2, 9), (Values{0, 0, 0, 0, 0, 500, 1000, 500, 0, 0, 0, 0}));
}

TEST_F(SliceFixture, BothDirectionsCombineByTheLargerValue) {
    Configure(1.0, 0.0, 0.0, 4.0, 4.0);
    lines->AddConstant(eXLine, 0.0, 1.0, 16, -5);
    FakeSliceLines::Line y;
    y.start = 0.0;
    y.cross = 2.0;
    y.values.assign(1, Values{});
    for (int t = 0; t < 16; ++t)
        y.values[0].push_back(100 * t);
    lines->Add(eYLine, y);
    const struct {
        int which;
        Values probes; // (1, 4) on the X line only, (8, 4) the crossing, (8, 10) the Y line only
    } cases[] = {{0, {-5, -5, 0}}, {1, {0, 400, 1000}}, {2, {0, 400, 1000}}};
    for (const auto& c : cases) {
        settings.XY_Slice = c.which;
        ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr)) << c.which;
        EXPECT_EQ((Values{At(1, 4), At(8, 4), At(8, 10)}), c.probes) << "XY_Slice " << c.which;
    }
}

} // namespace
