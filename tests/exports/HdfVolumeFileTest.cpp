/*
 * Checks the HDF volume writer from both sides: what its calls return when the file is absent or
 * the disk is full, and what other programs find in a volume written properly. The fixture writes
 * one small volume in the order Open, Create, WriteSlice, SetDimensions, EndAccess, End, and the
 * tests built on it read the closed file back with hdp and GDAL.
 */
#include "GdalReadBack.h"
#include "Tool.h"

#include "common/FileSizeLimit.h"
#include "common/TempFolder.h"
#include "karvel/data/HdfVolumeFile.h"

#include <gtest/gtest.h>

namespace {

// The size is fixed at 3 by 2, so values must hold exactly six numbers.
SSliceValues Slice(std::vector<int16_t> values) {
    SSliceValues s;
    s.nx = 3;
    s.ny = 2;
    s.values = std::move(values);
    return s;
}

TEST(HdfVolumeFile, SlicesThatFitBelowTwoGibibytes) {
    struct Case {
        int nx, ny, slices, expected;
    };
    const Case cases[] = {
        {2000, 2000, 100, 67}, // 67 planes of 32 000 000 bytes stay below 2^31, 68 do not
        {2000, 2000, 10, 10},  {16384, 16384, 5, 0}, // one plane alone is 2^31 bytes
        {16383, 16384, 5, 1},  {3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nx) + "x" + std::to_string(c.ny) + "x" + std::to_string(c.slices));
        // 16383 x 16384 cells at 8 bytes are 2 147 352 576 bytes, 131 072 short of 2^31, so one
        // plane fits and a second does not.
        EXPECT_EQ(CHdfVolumeFile::FittingSliceCount(c.nx, c.ny, c.slices), c.expected);
    }
}

TEST(HdfVolumeFile, CreateWithoutAFileFails) {
    CHdfVolumeFile file;
    // Without a successful Open there is nothing to write to, and each call must say so itself:
    // SetDimensions by false, the others by -1.
    EXPECT_EQ(file.Create("v", 3, 3, 2, 1, 0, 0, 1, 1), -1);
    EXPECT_EQ(file.WriteSlice(0, -1.0, Slice({1, 2, 3, 4, 5, 6})), -1);
    EXPECT_FALSE(file.SetDimensions());
    EXPECT_EQ(file.End(), -1);
}

TEST(HdfVolumeFile, OpenInAMissingFolderFails) {
    CHdfVolumeFile file;
    EXPECT_EQ(file.Open("/nonexistent-folder/v.hdf"), -1);
}

// A disk that fills up: the library's buffered writes fail, and the library then keeps its own
// bookkeeping to the end of the process, which the leak checker must not count against us.
TEST(HdfVolumeFile, AVolumeThatCannotBeWrittenWholeReportsIt) {
    TempFolder folder;
    const std::string path = (folder.dir() / "full.hdf").string();
    const std::vector<int16_t> plane(100 * 100, 7);
    SSliceValues slice;
    slice.nx = 100;
    slice.ny = 100;
    slice.values = plane;
    bool failed = false;
    {
        // A single plane of 10 000 16-bit values already exceeds the 4096 bytes. The limit is
        // declared before the file, so it still holds when the file's destructor runs.
        FileSizeLimit full(4096);
        CHdfVolumeFile file;
        ASSERT_NE(file.Open(path.c_str()), -1);
        ASSERT_NE(file.Create("full", 3, 100, 100, 4, 0.0, 0.0, 0.1, 0.1), -1);
        // The call stands left of ||, so it runs even after an earlier failure; the other way
        // round, the first failure would skip the remaining calls. Which of them reports the full
        // disk is left open, as writes may be buffered until the end.
        for (int k = 3; k >= 0; --k)
            failed = file.WriteSlice(k, -0.1 * k, slice) == -1 || failed;
        failed = !file.SetDimensions() || failed;
        failed = file.EndAccess() == -1 || failed;
        failed = file.End() == -1 || failed;
    }
    EXPECT_TRUE(failed);
}

// Holds a volume of two 3 by 2 slices, written and closed before each test body. A failed
// assertion in SetUp keeps the body from running on a half-written file.
class WrittenVolume : public ::testing::Test {
protected:
    void SetUp() override {
        path = (folder.dir() / "site.hdf").string();
        CHdfVolumeFile file;
        ASSERT_NE(file.Open(path.c_str()), -1);
        ASSERT_NE(file.Create("site", 3, 3, 2, 2, 10.125, 20.125, 0.25, 0.25), -1);
        // Written from the last plane down, as the export does.
        ASSERT_NE(file.WriteSlice(1, -0.15, slices[1]), -1);
        ASSERT_NE(file.WriteSlice(0, -0.05, slices[0]), -1);
        ASSERT_TRUE(file.SetDimensions());
        ASSERT_NE(file.EndAccess(), -1);
        ASSERT_NE(file.End(), -1);
    }

    TempFolder folder;
    std::string path;
    const SSliceValues slices[2] = {Slice({1, 2, 3, -4, 5, 6}), Slice({-10, 20, 30, 40, 50, 60})};
};

TEST_F(WrittenVolume, HdpShowsTheDataSetWithNamedDimensionsAndScales) {
    const ToolResult dump = RunTool({"hdp", "dumpsds", "-h", path});
    ASSERT_EQ(dump.status, 0);
    const std::string& text = dump.output;
    EXPECT_NE(text.find("Variable Name = site"), std::string::npos) << text;
    EXPECT_NE(text.find("Rank = 3"), std::string::npos) << text;
    // HDF4 calls a dimension fakeDim followed by a number until it is given a name, so one hit
    // would mean an unnamed dimension.
    EXPECT_EQ(text.find("fakeDim"), std::string::npos) << text;
    const size_t y = text.find("Dim0: Name=DimY");
    const size_t x = text.find("Dim1: Name=DimX");
    const size_t z = text.find("Dim2: Name=DimZ");
    ASSERT_NE(y, std::string::npos) << text;
    ASSERT_NE(x, std::string::npos) << text;
    ASSERT_NE(z, std::string::npos) << text;
    EXPECT_LT(y, x);
    EXPECT_LT(x, z);
    // Every dimension has a scale of 64-bit floats.
    for (size_t at : {y, x, z}) {
        const std::string block = text.substr(at, 200);
        EXPECT_NE(block.find("64-bit floating point"), std::string::npos) << block;
    }
}

TEST_F(WrittenVolume, ScalesHoldCellCentresAndNegativeDepths) {
    const ToolResult dump = RunTool({"hdp", "dumpsds", "-d", "-n", "DimX,DimY,DimZ", path});
    ASSERT_EQ(dump.status, 0);
    std::istringstream in(dump.output);
    std::vector<double> numbers;
    double v;
    // Reading stops at the first text that is not a number, so the count below also proves that
    // the dump held nothing else before the seventh value: 2 for Y, 3 for X and 2 for Z.
    while (in >> v)
        numbers.push_back(v);
    ASSERT_EQ(numbers.size(), 7u) << dump.output;
    // hdp lists the scales in the order they were stored: Y, X, Z.
    const std::vector<double> expected = {20.125, 20.375, 10.125, 10.375, 10.625, -0.05, -0.15};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(numbers[i], expected[i]) << i;
}

TEST_F(WrittenVolume, GdalReadsOneBandPerSliceWithTheNorthernRowFirst) {
    const GdalRaster raster = GdalInfo(path);
    ASSERT_TRUE(raster.read);
    EXPECT_EQ(raster.width, 3);
    EXPECT_EQ(raster.height, 2);
    EXPECT_EQ(raster.bands, 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        // Without a georeference GDAL puts pixel (col, row) at (col + 0.5, row + 0.5).
        const auto xyz = GdalXyz(path, k + 1);
        // Cells with equal keys would merge in the map, so six entries mean six distinct centres.
        ASSERT_EQ(xyz.size(), 6u);
        // GDAL's row 0 is the slice's row 1 and the other way round, hence 1 - row.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(xyz.at(XyKey(i + 0.5, row + 0.5)), slices[k].At(i, 1 - row)) << i << "," << row;
    }
}

} // namespace
