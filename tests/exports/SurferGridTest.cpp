/*
 * Checks the ASCII Surfer grid writer in two ways: small slices against the literal text, and
 * files read back through GDAL for size, range and cell positions. Slice builds the input, and
 * Written and WriteFile pass it to CSurferGrid::Write with a string or a file behind the stream.
 */
#include "GdalReadBack.h"

#include "common/TempFolder.h"
#include "karvel/data/SurferGrid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// values needs nx * ny numbers with x running fastest and the southern row first; the length is
// not checked here.
SSliceValues Slice(int nx, int ny, double left, double bottom, double cell, std::vector<int16_t> values) {
    SSliceValues s;
    s.nx = nx;
    s.ny = ny;
    s.left = left;
    s.bottom = bottom;
    s.cell = cell;
    s.values = std::move(values);
    return s;
}

std::string Written(const SSliceValues& slice) {
    std::ostringstream out;
    EXPECT_TRUE(CSurferGrid::Write(out, slice));
    return out.str();
}

// The stream closes on return, so the path handed back names a file that is ready to be read.
std::string WriteFile(const TempFolder& folder, const std::string& name, const SSliceValues& slice) {
    const std::string path = (folder.dir() / name).string();
    std::ofstream out(path, std::ios::binary);
    EXPECT_TRUE(CSurferGrid::Write(out, slice));
    return path;
}

TEST(SurferGrid, HeaderAndRowsFromTheSouthWithCrLfAndTabs) {
    // All values negative: the maximum reported is 0.
    const SSliceValues slice = Slice(2, 2, 0.0, 10.0, 1.0, {-1, -2, -7, -3});
    // The ranges name cell centres, not edges: from bottom 10 with cell 1, two rows give 10.5 to
    // 11.5.
    EXPECT_EQ(Written(slice), "DSAA\r\n2\t2\r\n0.5\t1.5\r\n10.5\t11.5\r\n-7\t0\r\n-1\t-2\t\r\n-7\t-3\t\r\n");
}

TEST(SurferGrid, PositiveValuesReportTheirRangeAndExtremesPass) {
    const SSliceValues slice = Slice(3, 1, 0.0, 0.0, 1.0, {32767, 5, -32768});
    const std::string text = Written(slice);
    EXPECT_NE(text.find("\r\n-32768\t32767\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n32767\t5\t-32768\t\r\n"), std::string::npos) << text;
}

TEST(SurferGrid, GdalReadsSizeRangeCellAndCornerOfTheDataRectangle) {
    struct Case {
        const char* name;
        double left, bottom, cell;
    };
    const Case cases[] = {
        {"far_east", 12345.678, 5432100.25, 0.05}, // six digits would turn the cell into 0.0501672
        {"negative", -3.75, -12.5, 0.25},
        {"coarse", 100.0, 200.0, 2.0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SSliceValues slice = Slice(3, 2, c.left, c.bottom, c.cell, {1, -2, 3, 40, 5, -600});
        const std::string path = WriteFile(folder, std::string(c.name) + ".grd", slice);
        const GdalRaster raster = GdalInfo(path);
        ASSERT_TRUE(raster.read);
        EXPECT_EQ(raster.width, 3);
        EXPECT_EQ(raster.height, 2);
        EXPECT_EQ(raster.min, -600);
        EXPECT_EQ(raster.max, 40);
        EXPECT_NEAR(raster.geo[1], c.cell, 1e-9);
        EXPECT_NEAR(raster.geo[5], -c.cell, 1e-9);
        EXPECT_NEAR(raster.geo[0], c.left, 1e-8);
        // GDAL counts from the top edge, two rows above bottom: for the negative case -12.5 + 2 *
        // 0.25 = -12.
        EXPECT_NEAR(raster.geo[3], c.bottom + 2 * c.cell, 1e-8);

        // Each value where the cell lies: GDAL turns the rows, so a flip would show here.
        const auto xyz = GdalXyz(path);
        ASSERT_EQ(xyz.size(), 6u);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) {
                // In the negative case cell (2,1) has its centre at x = -3.75 + 2.5 * 0.25 =
                // -3.125 and y = -12.5 + 1.5 * 0.25 = -12.125, and holds -600.
                const auto found =
                    xyz.find(XyKey(c.left + (i + 0.5) * c.cell, c.bottom + (j + 0.5) * c.cell));
                ASSERT_NE(found, xyz.end()) << i << "," << j;
                EXPECT_EQ(found->second, slice.At(i, j)) << i << "," << j;
            }
    }
}

TEST(SurferGrid, FailingStreamIsReported) {
    // Opening fails because the folder is absent, so the stream is already in its failed state
    // when Write gets it.
    std::ofstream out("/nonexistent-folder/a.grd", std::ios::binary);
    EXPECT_FALSE(CSurferGrid::Write(out, Slice(1, 1, 0, 0, 1, {1})));
}

} // namespace
