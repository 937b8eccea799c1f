/*
 * Exports the slices of a survey as Surfer grids, a CSV table and an HDF volume, then reads them
 * back to see that a cell has the same place and value in all three. The grids, read through GDAL,
 * are the reference for the other two. The remaining tests make exports fail through a missing
 * folder, lack of room, too large a plane or an unusable resolution, and check the return value
 * and that no file stays behind. Message box answers are queued before the export that shows the
 * box.
 */
#include "ExportSurvey.h"
#include "GdalReadBack.h"
#include "Tool.h"

#include "common/FileSizeLimit.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/mount.h>

namespace {

struct CsvRow {
    double x, y, minusDepth, depth;
    int value;
};

// The first line goes to header and keeps its CR, since getline stops at the LF alone. A line that
// does not give all five numbers is dropped without notice, so the caller has to compare the
// number of rows.
std::vector<CsvRow> ReadCsvRows(const std::string& path, std::string& header) {
    std::ifstream in(path, std::ios::binary);
    std::getline(in, header);
    std::vector<CsvRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        CsvRow r{};
        if (std::sscanf(line.c_str(), "%lf, %lf, %lf, %lf, %d", &r.x, &r.y, &r.minusDepth, &r.depth,
                        &r.value) == 5)
            rows.push_back(r);
    }
    return rows;
}

class SliceExport : public ExportSurvey {
protected:
    static std::string Path(const std::string& name) { return (Folder().dir() / name).string(); }
};

TEST_F(SliceExport, GridTableAndVolumePlaceEverySliceAlike) {
    const int count = slice->GetSliceCount();
    ASSERT_GE(count, 3);
    std::vector<std::map<std::pair<long long, long long>, double>> grids;
    for (int k = 0; k < count; ++k) {
        // WriteSurferGrid takes no index: it writes the current slice, which has to be chosen
        // first.
        slice->SetCurrentSlice(k);
        const std::string grd = Path("slice" + std::to_string(k) + ".grd");
        {
            // The stream closes at the end of this block, which puts the buffered text on disk
            // before GDAL opens the file.
            std::ofstream out(grd, std::ios::binary);
            ASSERT_TRUE(slice->WriteSurferGrid(out));
        }
        grids.push_back(GdalXyz(grd));
    }
    const SSliceRaster raster = slice->GetRaster();
    const GdalRaster grd = GdalInfo(Path("slice0.grd"));
    ASSERT_TRUE(grd.read);
    EXPECT_EQ(grd.width, raster.nx);
    EXPECT_EQ(grd.height, raster.ny);
    // In GDAL's geotransform, entries 0 and 3 are the outer corner of the top-left cell, not its
    // centre, and entry 1 is the cell width.
    EXPECT_NEAR(grd.geo[0], raster.left, 1e-9);
    EXPECT_NEAR(grd.geo[3], raster.top, 1e-9);
    EXPECT_NEAR(grd.geo[1], 0.1, 1e-9);

    // The table: every cell of every slice at the cell centres, the middle depth of each slice.
    ASSERT_TRUE(slice->ExportSlices(Path("all.csv").c_str()));
    // Exporting moves the current slice: the table ends on the last one, the volume below on slice
    // 0.
    EXPECT_EQ(slice->GetCurrentSlice(), count - 1);
    std::string header;
    const std::vector<CsvRow> rows = ReadCsvRows(Path("all.csv"), header);
    EXPECT_EQ(header, "X \xB1 0.0500m, Y \xB1 0.0500m, Z \xB1 0.0500m, Depth \xB1 0.0500m, " +
                          std::to_string(count * raster.nx * raster.ny) + " Values\r");
    ASSERT_EQ(rows.size(), size_t(count * raster.nx * raster.ny));
    for (int k = 0; k < count; ++k)
        for (int n = 0; n < raster.nx * raster.ny; ++n) {
            // Rows come slice after slice in blocks of nx * ny. The order within a block is left
            // open, because the cell is looked up by its coordinates.
            const CsvRow& r = rows[size_t(k * raster.nx * raster.ny + n)];
            // Slices are 0.1 m thick and the table gives their middle: slice 2 covers 0.2 to 0.3 m
            // and is listed at 0.25.
            ASSERT_NEAR(r.depth, 0.1 * k + 0.05, 1e-9) << k;
            ASSERT_EQ(r.minusDepth, -r.depth);
            const auto cell = grids[size_t(k)].find(XyKey(r.x, r.y));
            ASSERT_NE(cell, grids[size_t(k)].end()) << r.x << "," << r.y;
            ASSERT_EQ(cell->second, r.value) << k << ": " << r.x << "," << r.y;
        }

    // The volume: nx x ny with one band per slice, band k + 1 holding slice k.
    ASSERT_TRUE(slice->ExportSlicesToHDF(Path("volume.hdf")));
    EXPECT_EQ(slice->GetCurrentSlice(), 0);
    const GdalRaster volume = GdalInfo(Path("volume.hdf"));
    ASSERT_TRUE(volume.read);
    EXPECT_EQ(volume.width, raster.nx);
    EXPECT_EQ(volume.height, raster.ny);
    EXPECT_EQ(volume.bands, count);
    for (int k = 0; k < count; ++k) {
        const auto band = GdalXyz(Path("volume.hdf"), k + 1);
        ASSERT_EQ(band.size(), size_t(raster.nx * raster.ny));
        for (int row = 0; row < raster.ny; ++row)
            for (int col = 0; col < raster.nx; ++col) {
                const double x = raster.left + (col + 0.5) * raster.cell;
                const double y = raster.top - (row + 0.5) * raster.cell; // the first row is the northern one
                // The same cell under two keys: the volume is read in pixel units, so its first
                // cell is (0.5, 0.5), while the grid is keyed by survey coordinates. Swapped axes
                // or turned rows in the volume would pair different cells here.
                ASSERT_EQ(band.at(XyKey(col + 0.5, row + 0.5)), grids[size_t(k)].at(XyKey(x, y)))
                    << k << ": " << col << "," << row;
            }
    }
    // Depths below the surface are negative and go down with the slices.
    const ToolResult z = RunTool({"hdp", "dumpsds", "-d", "-n", "DimZ", Path("volume.hdf")});
    std::istringstream in(z.output);
    std::vector<double> depths;
    double d;
    while (in >> d)
        depths.push_back(d);
    ASSERT_EQ(depths.size(), size_t(count));
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(depths[size_t(k)], -(0.1 * k + 0.05), 1e-6);
}

TEST_F(SliceExport, UnwritablePlacesShowTheMessageAndLeaveNothing) {
    const std::filesystem::path missing = Folder().dir() / "missing";
    ScriptedMessageBoxes boxes;
    // One answer for each of the two exports; the count of shown boxes below then proves that
    // neither export asks twice.
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    EXPECT_FALSE(slice->ExportSlicesToHDF((missing / "v.hdf").c_str()));
    EXPECT_FALSE(slice->ExportSlices((missing / "v.csv").c_str()));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const std::string reason = "\nThe folder " + missing.string() + " does not exist.";
    EXPECT_EQ(boxes.Shown()[0].text,
              "Error creating file, file not written.\n" + (missing / "v.hdf").string() + reason);
    EXPECT_EQ(boxes.Shown()[1].text,
              "Error creating file, file not written.\n" + (missing / "v.csv").string() + reason);
    // The type also carries the button bits, so the mask leaves the icon alone for the comparison.
    EXPECT_EQ(boxes.Shown()[1].type & MB_ICONMASK, MB_ICONERROR);
    // The exports must not create the absent folder on their way to failing.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Room for half the volume: on a small filesystem the export sees that before it writes; under
// a file size limit the library's writes fail unseen and the file comes out short.
TEST_F(SliceExport, AVolumeThatDoesNotFitIsReportedAndLeavesNothing) {
    std::ostringstream grid;
    ASSERT_TRUE(slice->WriteSurferGrid(grid)); // the raster is that of a computed slice
    const SSliceRaster raster = slice->GetRaster();
    const long long bytes = 8LL * raster.nx * raster.ny * slice->GetSliceCount();
    // Half of more than 64 KiB is at least eight pages of 4096 bytes, so the rounded size below
    // cannot become 0, which tmpfs would take as no limit.
    ASSERT_GT(bytes, 64 * 1024);
    const std::filesystem::path disk = Folder().dir() / "disk";
    // The limit first: where no filesystem can be mounted, that case has run before the skip.
    for (const bool filesystem : {false, true}) {
        SCOPED_TRACE(filesystem ? "a small filesystem" : "a file size limit");
        std::filesystem::create_directories(disk);
        // Rounded down to whole pages: for 100000 bytes, half is 50000, which gives 12 pages or
        // 49152.
        const std::string size = "size=" + std::to_string(bytes / 2 / 4096 * 4096);
        // The test on filesystem comes first, so the pass with the file size limit never tries to
        // mount.
        if (filesystem && ::mount("tmpfs", disk.c_str(), "tmpfs", 0, size.c_str()) != 0)
            GTEST_SKIP() << "the small filesystem: mounting one is not permitted here";
        ScriptedMessageBoxes boxes;
        boxes.Answer(IDOK);
        const std::string path = (disk / "volume.hdf").string();
        {
            // The limit object lives until this block ends, so it spans the export but not the
            // checks after it.
            std::optional<FileSizeLimit> limit;
            if (!filesystem)
                limit.emplace(bytes / 2);
            EXPECT_FALSE(slice->ExportSlicesToHDF(path.c_str()));
        }
        // Has to be checked while the disk is still mounted: once it is detached, the path is gone
        // whether or not the export cleaned up.
        EXPECT_FALSE(std::filesystem::exists(path));
        // Detaching works even while something still holds the disk open. It comes before the
        // ASSERT below, which would leave the test with the disk still mounted.
        if (filesystem)
            ::umount2(disk.c_str(), MNT_DETACH);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const std::string& text = boxes.Shown()[0].text;
        // rfind with start 0 can match at the very beginning only, so this is a test for the
        // prefix. The reason follows on the next line of the message.
        EXPECT_EQ(text.rfind("Error creating file, file not written.\n" + path + "\n", 0), 0u) << text;
        // Seen before writing, the disk's room is named; the limit once the writes failed.
        const std::string reason =
            filesystem ? "The disk of the folder " + disk.string() + " is full: it holds "
                       : std::string("The file is larger than this system lets a file grow (");
        EXPECT_NE(text.find(reason), std::string::npos) << text;
    }
}

TEST_F(SliceExport, AVolumeOfOnePlaneAboveTwoGibibytesIsRefused) {
    // 16 400 x 16 400 cells of 0.25 m: one plane of doubles alone is 2.15 GB.
    settings.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
    // 4100 / 0.25 = 16400 cells a side, and 16400 * 16400 * 8 = 2,151,680,000 bytes, just above
    // the 2,147,483,648 of two gibibytes.
    settings.DataLimit = KTQ::SRectMeasure(0.0, 4100.0, 4100.0, 0.0, KTQ::eMeter);
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    EXPECT_FALSE(slice->ExportSlicesToHDF(Path("huge.hdf").c_str()));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "There are too many data points to export to the HDF file; please try reducing "
              "the slice resolution or the data position limits and try again.");
    // A refusal that the user can cure by other settings shows the warning icon, unlike the error
    // icon of a failed write.
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_FALSE(std::filesystem::exists(Path("huge.hdf")));
}

TEST_F(SliceExport, ASliceThatCannotBeComputedLeavesNoFile) {
    // A resolution of 0 gives no raster: no slice can be computed, and no message says more.
    settings.SliceResolution = KTQ::SMeasure(0.0, KTQ::eMeter);
    std::ostringstream grid;
    EXPECT_FALSE(slice->WriteSurferGrid(grid));
    // Failure has to be found before the first byte goes out, so not even a header reaches the
    // stream.
    EXPECT_TRUE(grid.str().empty());
    EXPECT_FALSE(slice->ExportSlices(Path("none.csv").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("none.csv")));
    EXPECT_FALSE(slice->ExportSlicesToHDF(Path("none.hdf").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("none.hdf")));
}

} // namespace
