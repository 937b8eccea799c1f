#include "karvel/data/SliceRaster.h"

#include <gtest/gtest.h>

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
        SSliceRaster r;
        ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(c.left, c.top, c.right, c.bottom), c.cell, 1.0)) << c.name;
        EXPECT_NEAR(r.left, c.snappedLeft, 1e-12) << c.name;
        EXPECT_NEAR(r.right, c.snappedRight, 1e-12) << c.name;
        EXPECT_NEAR(r.bottom, c.snappedBottom, 1e-12) << c.name;
        EXPECT_NEAR(r.top, c.snappedTop, 1e-12) << c.name;
        EXPECT_EQ(r.nx, c.nx) << c.name;
        EXPECT_EQ(r.ny, c.ny) << c.name;
    }
}

TEST(SliceRaster, EdgesInOtherUnitsAreTakenInMetres) {
    SSliceRaster r;
    ASSERT_TRUE(r.Setup(KTQ::SRectMeasure(-37.0, 790.0, 1002.0, 200.0, KTQ::eCentimeter), 0.25, 1.0));
    EXPECT_NEAR(r.left, -0.5, 1e-12);
    EXPECT_NEAR(r.right, 10.25, 1e-12);
    EXPECT_NEAR(r.bottom, 2.0, 1e-12);
    EXPECT_NEAR(r.top, 8.0, 1e-12);
}

TEST(SliceRaster, MarginIsHalfTheLimitInCellsAndAtLeastOne) {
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
