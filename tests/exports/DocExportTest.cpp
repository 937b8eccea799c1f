#include "ExportDocument.h"
#include "GdalReadBack.h"
#include "Tool.h"

#include "karvel/data/HdfVolumeFile.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ShellExecute.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using DocExport = ExportDocument;

int SliceCount(CKVLDoc& doc) {
    return doc.GetLineManager()->m_sliceList.GetSize();
}

TEST_F(DocExport, SliceFilesAreNamedByTheirRangeInTheDisplayUnit) {
    struct Case {
        const char* name;
        KTQ::EUnitType unit;
        const char* path;
        int format;
        const char* expected;
    } cases[] = {
        {"metres", KTQ::eMeter, "/o/site.grd", 0, "/o/site_3[0_200 to 0_300 m].grd"},
        {"feet", KTQ::eFoot, "/o/site.grd", 1, "/o/site_3[0_656 to 0_984 ft].csv"},
        {"folder with a dot", KTQ::eMeter, "/o/v1.2/site.x.grd", 0, "/o/v1.2/site_x_3[0_200 to 0_300 m].grd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->GetViewSettings()->DisplayUnit = c.unit;
        // The index counts from 0 and the name from 1, so index 2 gives "_3". Its range of 0.200
        // to 0.300 m becomes 0.656 to 0.984 in feet (0.2 / 0.3048 = 0.656). Format 0 ends in .grd
        // and 1 in .csv. The dots of the file name turn into underscores, those of the folder
        // stay.
        EXPECT_STREQ(doc->MakeSliceExportFileName(c.path, 2, c.format), c.expected);
    }
}

TEST_F(DocExport, AllSlicesWriteOneGridEachAndTheViewReturns) {
    ScriptedCommonDialogs dialogs;
    dialogs.AnswerFile(Out("site.grd"));
    // False exports all slices; true, as in the tests below, exports the current one alone.
    doc->ExportSliceData(false);
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    const FileDialogRequest& request = dialogs.FileRequests()[0];
    EXPECT_EQ(request.title,
              "Export slices.  Slice Information will be appended to .grd and .csv file names.");
    EXPECT_EQ(request.fileName, "site");
    EXPECT_EQ(request.initialFolder, Survey(""));
    ASSERT_EQ(request.filters.size(), 3u);
    EXPECT_EQ(request.filters[0].first, "Google Earth (*.kmz)");

    const int count = SliceCount(*doc);
    // The export selects each slice in turn and then returns to the one shown before: three slices
    // would be recorded as 0, 1, 2, 1.
    std::vector<int> expected;
    for (int i = 0; i < count; ++i)
        expected.push_back(i);
    expected.push_back(1); // the slice shown before
    EXPECT_EQ(plan->selected, expected);
    EXPECT_EQ(doc->GetSlice()->GetCurrentSlice(), 1);
    // Every entry is counted, so a file left beside the grids would fail the test as well as a
    // missing one.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.dir())) {
        ++files;
        EXPECT_TRUE(GdalInfo(entry.path().string()).read) << entry.path();
    }
    EXPECT_EQ(files, count);
}

// Every export type by a name typed in capitals writes its files; a name of no type says so.
TEST_F(DocExport, ExtensionsAreComparedWhateverTheirCase) {
    struct Case {
        const char* name;
        bool volume;
        const char* written; // the file name's end, or nothing with the message
    } cases[] = {
        {"site.KMZ", false, "site.KMZ"},    {"site.GRD", false, "].GRD"},       {"site.Csv", false, "].Csv"},
        {"volume.HDF", true, "volume.HDF"}, {"volume.CSV", true, "volume.CSV"}, {"site.txt", false, nullptr},
        {"volume.txt", true, nullptr},
    };
    // The finished archive is handed to the desktop's viewer: none is started here.
    std::vector<std::string> shown;
    const auto desktop =
        ShellExecuteProvider::Install([&](const char*, const char* file, const char*, const char*, int) {
            shown.push_back(file);
            // ShellExecute reports success with a value above 32.
            return 33;
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, so what is found there afterwards is its own
        // work.
        std::filesystem::remove_all(out.dir());
        std::filesystem::create_directories(out.dir());
        ScriptedCommonDialogs dialogs;
        dialogs.AnswerFile(Out(c.name));
        ScriptedMessageBoxes boxes;
        if (!c.written)
            boxes.Answer(IDOK);
        if (c.volume)
            doc->OnExportVoxler();
        else
            doc->ExportSliceData(true);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(out.dir()))
            files.push_back(entry.path().filename().string());
        if (!c.written) {
            EXPECT_TRUE(files.empty());
            ASSERT_EQ(boxes.Shown().size(), 1u);
            // The message names the whole path that was chosen, not just the extension it could
            // not use.
            EXPECT_NE(boxes.Shown()[0].text.find(Out(c.name)), std::string::npos) << boxes.Shown()[0].text;
            continue;
        }
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_EQ(files.size(), 1u);
        // A single grid or table gets its slice range before the extension, hence the "]" in the
        // expected end; the other types keep the chosen name. The extension stays in the case in
        // which it was typed.
        EXPECT_TRUE(files[0].ends_with(c.written)) << files[0];
    }
    ShellExecuteProvider::Install(desktop);
    // Only the KMZ case hands a file to the desktop; the grids, tables and volumes are written
    // without opening a viewer.
    EXPECT_EQ(shown, std::vector<std::string>{Out("site.KMZ")});
}

TEST_F(DocExport, TheCurrentSliceAfterAVolumeIsTheSliceShown) {
    ScriptedCommonDialogs dialogs;
    dialogs.AnswerFile(Out("volume.hdf"));
    dialogs.AnswerFile(Out("current.grd"));
    doc->OnExportVoxler();
    EXPECT_EQ(doc->GetSlice()->GetCurrentSlice(), 1);
    doc->ExportSliceData(true);
    // Neither export went through the view: the volume passes over the slices without selecting
    // them there, and the current slice is already shown.
    EXPECT_TRUE(plan->selected.empty());
    const std::string grd =
        doc->MakeSliceExportFileName(Out("current.grd").c_str(), 1, 0).operator const char*();
    const auto grid = GdalXyz(grd);
    // GDAL counts bands from 1, so band 2 is the slice with index 1, the same one as in the grid.
    const auto band = GdalXyz(Out("volume.hdf"), 2);
    const SSliceRaster& raster = doc->GetSlice()->GetRaster();
    ASSERT_EQ(grid.size(), size_t(raster.nx * raster.ny));
    ASSERT_EQ(band.size(), grid.size());
    // Compares the cells at their centres. The volume is read in columns and rows, the grid in
    // survey coordinates with rows counting down from the top: with left 0 and cell 0.1, column 3
    // is at 3.5 in the volume and at 0.35 in the grid.
    for (int row = 0; row < raster.ny; ++row)
        for (int col = 0; col < raster.nx; ++col)
            ASSERT_EQ(band.at(XyKey(col + 0.5, row + 0.5)),
                      grid.at(XyKey(raster.left + (col + 0.5) * raster.cell,
                                    raster.top - (row + 0.5) * raster.cell)))
                << col << "," << row;
}

// The volume stays below its size limit: the first slices that fit are written and the user is
// told that the others are missing; when not one fits, nothing is written.
TEST_F(DocExport, AVolumeOverTheLimitHoldsTheFirstSlicesThatFitAndSaysSo) {
    const std::string partly =
        "Karvel was unable to export all slices to the HDF file due to the large volume of data.\n"
        "Reducing the slice resolution or the data position limits will allow more slices to be "
        "exported to the HDF file.";
    const std::string none =
        "There are too many data points to export to the HDF file; please try reducing the "
        "slice resolution or the data position limits and try again.";
    CSlice& slice = *doc->GetSlice();
    const SSliceRaster& raster = slice.GetRaster();
    // The bytes of one slice in the volume, a double for each cell; widened before multiplying so
    // that a large raster cannot overflow an int.
    const int64_t plane = int64_t(raster.nx) * raster.ny * int64_t(sizeof(double));
    const int count = SliceCount(*doc);
    // With fewer than three slices, the limits that two slices fit would leave none out and no
    // message would come.
    ASSERT_GE(count, 3);
    // The size must stay below the limit, not reach it. 2 * plane + 1 therefore holds two slices,
    // 3 * plane also holds just two because a third would reach it, and a limit of one plane holds
    // none.
    const struct {
        const char* name;
        int64_t limit;
        int slices; // written; 0: no file
        const char* message;
    } cases[] = {
        {"all fit", CHdfVolumeFile::kVolumeLimit, count, nullptr},
        {"two fit", 2 * plane + 1, 2, partly.c_str()},
        {"two fit exactly", 3 * plane, 2, partly.c_str()},
        {"not one fits", plane, 0, none.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slice.SetVolumeLimit(c.limit);
        const std::string path = Out(std::string(c.name) + ".hdf");
        ScriptedCommonDialogs dialogs;
        dialogs.AnswerFile(path);
        ScriptedMessageBoxes boxes;
        if (c.message)
            boxes.Answer(IDOK);
        doc->OnExportVoxler();
        std::vector<std::string> shown;
        for (const auto& box : boxes.Shown())
            shown.push_back(box.text);
        // A case without a message expects no box at all, so a needless warning fails it too.
        EXPECT_EQ(shown, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(doc->GetSlice()->GetCurrentSlice(), 1) << "the slice shown before";
        if (c.slices == 0) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        // The depth scale names the slices written: the first ones, in order.
        const ToolResult dump = RunTool({"hdp", "dumpsds", "-d", "-n", "DimZ", path});
        ASSERT_EQ(dump.status, 0);
        std::istringstream in(dump.output);
        std::vector<double> depths;
        for (double z; in >> z;)
            depths.push_back(z);
        ASSERT_EQ(depths.size(), size_t(c.slices)) << dump.output;
        // The scale holds the middle of each slice with its sign turned: a middle of 0.05 is
        // written as -0.05.
        for (int k = 0; k < c.slices; ++k)
            EXPECT_NEAR(depths[k], -slice.GetSliceMiddle(k), 1e-6) << k;
        EXPECT_EQ(GdalInfo(path).bands, c.slices);
    }
}

TEST_F(DocExport, AnUnwritableFolderStopsAtTheFirstSliceWithTheMessage) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    // The folder "missing" is never created, so the file of the first slice already fails, and the
    // export returns false after one message instead of one for each slice.
    EXPECT_FALSE(doc->ExportSlicesToFiles(Out("missing/site.csv").c_str(), false, 1));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Error creating file, file not written.\n" +
                                         Out("missing/site_1[0_000 to 0_100 m].csv") + "\nThe folder " +
                                         Out("missing") + " does not exist.");
    // The 1 is not the next slice being tried: it is the slice shown before, selected again after
    // slice 0 failed.
    EXPECT_EQ(plan->selected, (std::vector<int>{0, 1}));
    EXPECT_TRUE(std::filesystem::is_empty(out.dir()));
}

} // namespace
