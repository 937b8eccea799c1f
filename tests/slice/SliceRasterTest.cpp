/*
 * Checks how a data rectangle, a cell size, an interpolation limit and optional line positions
 * become a raster of whole cells. Edges move outwards to multiples of the cell, a line nearest to
 * a cell past the end adds that cell, and the limit sets the margin. NearestInt is tested as well,
 * since it decides which cell a position falls into. Sizes that cannot be used make Setup return
 * false.
 */
#include "karvel/data/SliceRaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SliceRaster, EdgesSnapOutwardsOntoCellMultiples) {
    const struct {
        const char* name;
        double left, right, bottom, top, cell;
        double snappedLeft, snappedRight, snappedBottom, snappedTop;
        int nx, ny;
    } cases[] = {
        {"negative left, positive right", -0.37, 10.02, 2.0, 7.9, 0.25, -0.5, 10.25, 2.0, 8.0, 43, 24},
        {"edges a rounding error off a multiple", 0.3, 0.9, 0.7, 1.1, 0.1, 0.3, 0.9, 0.7, 1.1, 6, 4},
        {"all negative", -7.1, -2.1, -3.0, -0.4, 0.5, -7.5, -2.0, -3.0, 0.0, 11, 6},
        {"single cell", 1.01, 1.02, 1.01, 1.02, 0.25, 1.0, 1.25, 1.0, 1.25, 1, 1},
        {"zero width", 2.0, 2.0, 0.0, 1.0, 0.5, 2.0, 2.0, 0.0, 1.0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSliceRaster r;
        ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(c.left, c.top, c.right, c.bottom), c.cell, 1.0));
        EXPECT_NEAR(r.left, c.snappedLeft, 1e-12);
        EXPECT_NEAR(r.right, c.snappedRight, 1e-12);
        EXPECT_NEAR(r.bottom, c.snappedBottom, 1e-12);
        EXPECT_NEAR(r.top, c.snappedTop, 1e-12);
        EXPECT_EQ(r.nx, c.nx);
        EXPECT_EQ(r.ny, c.ny);
    }
}

// A line that would fall beyond the last cell gets one more; other lines change nothing.
TEST(SliceRaster, ALineBeyondTheLastCellAddsOne) {
    std::vector<double> grid; // 104 lines 0.25 m apart
    for (int n = 0; n < 104; ++n)
        grid.push_back(0.25 * n);
    // The first list of positions acts on nx, the second on ny. The line at 25.75 has index 25.75
    // / 0.25 = 103, but 103 cells end at index 102, so one is added. The line at 7.9 gives 31.6,
    // nearest 32, one past the last of 32 rows. At 7.6 it gives 30.4, nearest 30, which already
    // exists.
    const struct {
        const char* name;
        double right, top;
        SLinePositions lines;
        int nx, ny;
        double snappedRight, snappedTop;
    } cases[] = {
        {"no lines", 25.75, 7.9, {}, 103, 32, 25.75, 8.0},
        {"the last of 104 lines on the far edge, a multiple of the cell",
         25.75,
         7.9,
         {grid, {}},
         104,
         32,
         26.0,
         8.0},
        {"a line less than half a cell below the snapped edge",
         25.75,
         7.9,
         {{}, {7.9}},
         103,
         33,
         25.75,
         8.25},
        {"lines within the cells", 25.75, 7.9, {{25.6}, {0.0, 7.6}}, 103, 32, 25.75, 8.0},
        {"lines beyond the snapped edges are not gridded", 25.75, 7.9, {{26.0}, {8.5}}, 103, 32, 25.75, 8.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SSliceRaster r;
        ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(0.0, c.top, c.right, 0.0), 0.25, 1.0, c.lines));
        EXPECT_EQ(r.nx, c.nx);
        EXPECT_EQ(r.ny, c.ny);
        EXPECT_NEAR(r.right, c.snappedRight, 1e-12);
        EXPECT_NEAR(r.top, c.snappedTop, 1e-12);
    }
}

// A line on the far edge of the data rectangle is gridded into the cell nearest it: that cell
// is the raster's last, wherever the edge lies against the cells.
TEST(SliceRaster, ALineOnTheFarEdgeFallsIntoTheLastCell) {
    // With cell 0.3, an edge at 0.4 snaps to 2 cells and the line falls into index 1, the last. An
    // edge at 0.5 also snaps to 2 cells, but 1.67 is nearest 2, so a third is needed. At k = 0 the
    // rectangle has no width and its line still gets one cell.
    for (const double cell : {0.1, 0.25, 0.3, 0.5}) {
        for (int k = 0; k <= 200; ++k) {
            const double far = 0.05 * k;
            SCOPED_TRACE("cell " + std::to_string(cell) + " far edge " + std::to_string(far));
            SSliceRaster r;
            ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(0.0, far, far, 0.0), cell, 1.0, {{far}, {far}}));
            EXPECT_EQ(NearestInt((far - r.left) / cell), r.nx - 1);
            EXPECT_EQ(NearestInt((far - r.bottom) / cell), r.ny - 1);
        }
    }
}

TEST(SliceRaster, EdgesInOtherUnitsAreTakenInMetres) {
    SSliceRaster r;
    // The same rectangle as the first snapping case, given in centimetres, while the cell and the
    // limit stay in metres.
    ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(-37.0, 790.0, 1002.0, 200.0, KTQ::eCentimeter), 0.25, 1.0));
    EXPECT_NEAR(r.left, -0.5, 1e-12);
    EXPECT_NEAR(r.right, 10.25, 1e-12);
    EXPECT_NEAR(r.bottom, 2.0, 1e-12);
    EXPECT_NEAR(r.top, 8.0, 1e-12);
}

TEST(SliceRaster, MarginIsHalfTheLimitInCellsAndAtLeastOne) {
    // A limit of 1.3 m is 6.5 cells of 0.2 m; half of that is 3.25, which gives 3. Limits that are
    // zero, negative or below a cell still leave a margin of 1.
    const struct {
        double limit, cell;
        int pad;
    } cases[] = {{1.0, 0.25, 2},  {0.1, 0.25, 1}, {0.0, 0.25, 1},
                 {-2.0, 0.25, 1}, {1.3, 0.2, 3},  {3.0, 0.1, 15}};
    for (const auto& c : cases) {
        SSliceRaster r;
        ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(0, 1, 1, 0), c.cell, c.limit));
        EXPECT_EQ(r.pad, c.pad) << "limit " << c.limit << " cell " << c.cell;
    }
}

TEST(SliceRaster, UnusableCellsOrSizesAreRefused) {
    // The large cases ask for about 1e12 cells across and a limit of 4e12 cells, both far beyond a
    // 32-bit int.
    const struct {
        const char* name;
        double right, cell, limit;
    } cases[] = {
        {"zero cell", 10.0, 0.0, 1.0},
        {"cell below a micrometre", 10.0, 5e-7, 1.0},
        {"raster too large to address", 1e9, 0.001, 1.0},
        {"margin too large to address", 10.0, 0.25, 1e12},
    };
    for (const auto& c : cases) {
        SSliceRaster r;
        EXPECT_FALSE(r.Setup(KTQ::SRectMeasure(0, 1, c.right, 0), c.cell, c.limit)) << c.name;
    }
}

// Values out of range are clamped to 2^30 either way instead of overflowing int, which leaves room
// to add to the index afterwards.
TEST(SliceRaster, NearestTakesHalvesAwayFromZero) {
    const struct {
        double v;
        int n;
    } cases[] = {{0.5, 1},   {-0.5, -1}, {1.49, 1},       {-1.49, -1},        {2.5, 3},
                 {-2.5, -3}, {0.0, 0},   {1e12, 1 << 30}, {-1e12, -(1 << 30)}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestInt(c.v), c.n) << c.v;
}

} // namespace
