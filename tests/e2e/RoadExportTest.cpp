#include "E2eTest.h"

#include "harness/ExportReaders.h"
#include "harness/Menus.h"
#include "harness/MessageBox.h"
#include "harness/Surveys.h"

#include "common/Cs2cs.h"
#include "common/TempFolder.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// What a first opening slices: 0.05 m from the surface, named in metres.
const std::string kFirstSlice = "_1[0_000 to 0_050 m]";
// Where survey-gen puts the local origin, and the UTM zone it lies in.
constexpr double kOriginLatitude = 46.416;
constexpr double kOriginLongitude = 9.736;
constexpr int kUtmZone = 32;

// Keys of the menus (xdotool names).
const std::vector<std::string> kExportCurrentSlice = {"alt+f", "e", "c"};
const std::vector<std::string> kExportAllSlices = {"alt+f", "e", "a"};
const std::vector<std::string> kExport3D = {"alt+f", "e", "3"};
// "E&xport Image" shares its key with another item of the menu: it is the first, so Right opens it.
const std::vector<std::string> kSaveViewAsFile = {"alt+v", "Right", "s"};
const std::vector<std::string> kPrintView = {"alt+v", "Right", "p"};

// The file dialogs' titles.
const std::string kCurrentSliceDialog = R"(^Export current slice\.$)";
const std::string kAllSlicesDialog = R"(^Export slices\.$)";
const std::string kVolumeDialog = "^Save As$";
const std::string kImageDialog = R"(^Save File\.  Slice Information will be appended to File name\.$)";

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

double ElementValue(const std::string& text, const std::string& element) {
    const std::string open = "<" + element + ">";
    const std::size_t at = text.find(open);
    return at == std::string::npos ? NAN : std::atof(text.c_str() + at + open.size());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A cell centre to the millimetre, to find the same cell in two files.
std::pair<long long, long long> CellKey(double x, double y) {
    return {std::llround(x * 1000), std::llround(y * 1000)};
}

class RoadExportTest : public E2eTest {
protected:
    // A survey with GPS fixes whose GPS import the project editor has checked (a KMZ needs it);
    // the program opened on it with its first processing accepted.
    void OpenSurvey();
    // Runs the menu keys and answers the file dialog that comes up by typing the path.
    void AnswerFileDialog(const std::vector<std::string>& menuKeys, const std::string& dialog,
                          const fs::path& typed);
    // True once the file is there and complete, the program idle again and its main window
    // active. Complete: by the check given, else once its size stays the same for a second (the
    // program may look idle while it waits for its busy window to go).
    bool WaitForExport(const fs::path& file, const std::function<bool()>& complete = {});
    std::set<std::string> ExportFolderNames() const;

    TempFolder folder;
    fs::path exportFolder = folder.dir() / "exports";
    std::string project;
    KarvelProgram karvel{session};
    std::string mainWindow;
};

void RoadExportTest::OpenSurvey() {
    // No line in two files: the best fit places a line's traces by its last file's trace count,
    // which would turn the box of a split line's fixes.
    project =
        GenerateSurvey(folder.dir() / "survey", "road", {"--gps", "--samples", "200", "--split", "none"});
    ASSERT_FALSE(project.empty());
    ASSERT_TRUE(CheckGpsImport(project));
    fs::create_directories(exportFolder);
    karvel.Start({project});
    mainWindow = karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project), {AcceptProcessing()});
    ASSERT_FALSE(mainWindow.empty()) << karvel.Output();
    ASSERT_TRUE(karvel.WaitUntilIdle());
    ASSERT_TRUE(session.WaitUntilActive(mainWindow)) << "the main window does not get the focus back";
}

void RoadExportTest::AnswerFileDialog(const std::vector<std::string>& menuKeys, const std::string& dialog,
                                      const fs::path& typed) {
    ASSERT_TRUE(ChooseMenuPath(session, menuKeys)) << "a menu did not come up";
    const std::string window = session.WaitForWindow(dialog);
    ASSERT_FALSE(window.empty()) << "no dialog " << dialog;
    ASSERT_TRUE(session.WaitUntilActive(window));
    // Keys that come before the dialog has taken the focus inside the program would be lost.
    ASSERT_TRUE(karvel.WaitUntilIdle());
    // The suggested name is selected: typing replaces it.
    session.Type(typed.string());
    session.Key({"Return"});
    ASSERT_TRUE(session.WaitForNoWindow(dialog)) << "the file dialog stayed";
}

bool RoadExportTest::WaitForExport(const fs::path& file, const std::function<bool()>& complete) {
    std::uintmax_t lastSize = 0;
    auto steadySince = std::chrono::steady_clock::now();
    auto done = [&] {
        if (!fs::exists(file))
            return false;
        if (complete)
            return complete();
        const std::uintmax_t size = fs::file_size(file);
        if (size != lastSize) {
            lastSize = size;
            steadySince = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - steadySince > 1s;
    };
    const auto end = std::chrono::steady_clock::now() + kSlowWait;
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(100ms);
    return done() && karvel.WaitUntilIdle() && session.WaitUntilActive(mainWindow);
}

std::set<std::string> RoadExportTest::ExportFolderNames() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(exportFolder))
        // What GDAL may keep beside a file it has read.
        if (entry.path().extension() != ".xml")
            names.insert(entry.path().filename().string());
    return names;
}

// Step 6 of the road, on a generated survey: every export through the menus and the program's
// own file and print dialogs, answered by keys, each file read back by an outside reader; first
// the exports into a folder that cannot exist, which must each say so and write nothing.
TEST_F(RoadExportTest, ExportsAndPrintsThroughTheMenusAndDialogs) {
    ASSERT_NO_FATAL_FAILURE(OpenSurvey());

    // A regular file where the folder should be: even root cannot write under it.
    const fs::path blocker = exportFolder / "blocker";
    std::ofstream(blocker) << "not a folder\n";
    const struct {
        const char* name;
        std::vector<std::string> keys;
        std::string dialog;
        std::string file;
        std::string message;
    } refusals[] = {
        {"Surfer grid", kExportCurrentSlice, kCurrentSliceDialog, "x.grd",
         "Error creating file, file not written."},
        {"volume", kExport3D, kVolumeDialog, "x.hdf", "Error creating file, file not written."},
        {"view image", kSaveViewAsFile, kImageDialog, "x.png",
         "Error Saving File " + (blocker / ("x" + kFirstSlice + ".png")).string()},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(refusal.keys, refusal.dialog, blocker / refusal.file));
        const std::string message = ReadMessageAndAnswer(session, "Return");
        EXPECT_NE(message.find(refusal.message), std::string::npos) << message;
        EXPECT_TRUE(karvel.WaitUntilIdle());
        EXPECT_TRUE(session.WaitUntilActive(mainWindow)) << "the main window does not get the focus back";
        EXPECT_EQ(ExportFolderNames(), std::set<std::string>{"blocker"});
        EXPECT_EQ(ReadBytes(blocker), "not a folder\n");
    }

    // The current slice as a Surfer grid: GDAL reads it, and the grid covers the survey (10 m by 10 m).
    const fs::path grid = exportFolder / ("grid" + kFirstSlice + ".grd");
    ASSERT_NO_FATAL_FAILURE(
        AnswerFileDialog(kExportCurrentSlice, kCurrentSliceDialog, exportFolder / "grid.grd"));
    ASSERT_TRUE(WaitForExport(grid));
    const std::optional<RasterInfo> gridInfo = ReadRasterInfo(grid.string());
    ASSERT_TRUE(gridInfo);
    EXPECT_EQ(gridInfo->driver, "GSAG");
    ASSERT_EQ(gridInfo->geoTransform.size(), 6u);
    const int width = gridInfo->width;
    const int height = gridInfo->height;
    const double cell = gridInfo->geoTransform[1];
    const double west = gridInfo->geoTransform[0];
    const double north = gridInfo->geoTransform[3];
    const double east = west + width * cell;
    const double south = north + height * gridInfo->geoTransform[5];
    EXPECT_NEAR(-gridInfo->geoTransform[5], cell, 1e-9);
    EXPECT_GT(cell, 0.0);
    for (const auto& [low, high] : {std::pair{west, east}, std::pair{south, north}}) {
        EXPECT_LE(low, 1e-9);
        EXPECT_GE(high, 10.0 - 1e-9);
        EXPECT_LT(high - low, 10.0 + 3 * cell);
    }
    const std::vector<RasterCell> gridCells = ReadRasterCells(grid.string());
    ASSERT_EQ(gridCells.size(), std::size_t(width) * height);

    // The same slice as a table: one line per cell, the values GDAL read from the grid.
    const fs::path table = exportFolder / ("table" + kFirstSlice + ".csv");
    ASSERT_NO_FATAL_FAILURE(
        AnswerFileDialog(kExportCurrentSlice, kCurrentSliceDialog, exportFolder / "table.csv"));
    ASSERT_TRUE(WaitForExport(table));
    {
        std::map<std::pair<long long, long long>, double> gridValues;
        for (const RasterCell& c : gridCells)
            gridValues[CellKey(c.x, c.y)] = c.value;
        const std::vector<std::string> lines = Lines(ReadBytes(table));
        ASSERT_EQ(lines.size(), gridCells.size() + 1);
        EXPECT_NE(lines[0].find(", " + std::to_string(gridCells.size()) + " Values\r"), std::string::npos)
            << lines[0];
        int differing = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            double x = 0, y = 0, minusDepth = 0, depth = 0, value = 0;
            char comma = 0;
            std::istringstream(lines[i]) >> x >> comma >> y >> comma >> minusDepth >> comma >> depth >>
                comma >> value;
            const auto found = gridValues.find(CellKey(x, y));
            if (found == gridValues.end() || found->second != value)
                ++differing;
        }
        EXPECT_EQ(differing, 0) << "table cells that are not the grid's";
    }

    // All slices as an HDF4 volume: its first plane is the grid above (rows from the north), the
    // scales are the cell centres and the depths, negative downwards.
    const fs::path volume = exportFolder / "volume.hdf";
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(kExport3D, kVolumeDialog, volume));
    ASSERT_TRUE(WaitForExport(volume, [&] { return ReadSdsHeader(volume).has_value(); }));
    const std::optional<SdsHeader> header = ReadSdsHeader(volume);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "volume");
    EXPECT_EQ(header->type, "64-bit floating point");
    EXPECT_EQ(header->rank, 3);
    ASSERT_EQ(header->dimensions.size(), 3u);
    EXPECT_EQ(header->dimensions[0].name, "DimY");
    EXPECT_EQ(header->dimensions[0].size, height);
    EXPECT_EQ(header->dimensions[1].name, "DimX");
    EXPECT_EQ(header->dimensions[1].size, width);
    EXPECT_EQ(header->dimensions[2].name, "DimZ");
    const int slices = header->dimensions[2].size;
    EXPECT_GT(slices, 20) << "200 samples of 0.2 ns reach below 1.5 m";
    const std::vector<double> depths = ReadSdsValues(volume, "DimZ");
    ASSERT_EQ(depths.size(), std::size_t(slices));
    EXPECT_NEAR(depths.front(), -0.025, 1e-6);
    for (std::size_t k = 1; k < depths.size(); ++k)
        EXPECT_LT(depths[k], depths[k - 1]) << k;
    const std::vector<double> xs = ReadSdsValues(volume, "DimX");
    const std::vector<double> ys = ReadSdsValues(volume, "DimY");
    ASSERT_FALSE(xs.empty() || ys.empty());
    EXPECT_NEAR(xs.front(), west + cell / 2, 1e-6);
    EXPECT_NEAR(ys.front(), south + cell / 2, 1e-6);
    {
        const std::vector<RasterCell> plane = ReadRasterCells(Hdf4DataSetSource(volume), 1);
        ASSERT_EQ(plane.size(), gridCells.size());
        int differing = 0;
        for (std::size_t i = 0; i < plane.size(); ++i)
            differing += plane[i].value != gridCells[i].value;
        EXPECT_EQ(differing, 0) << "cells of the volume's first plane that are not the grid's";
    }

    // All slices as KMZ: one overlay picture per slice, a well-formed KML document, the box over
    // the place where survey-gen put the survey, and no intermediate file left behind.
    const fs::path kmz = exportFolder / "slices.kmz";
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(kExportAllSlices, kAllSlicesDialog, kmz));
    // Without a KMZ viewer on this desktop the program says it cannot show the file.
    {
        auto packed = [&] {
            if (!fs::exists(kmz) || fs::exists(exportFolder / "slices.kml"))
                return false;
            for (const auto& entry : fs::directory_iterator(exportFolder))
                if (entry.path().extension() == ".png")
                    return false;
            return true;
        };
        const auto end = std::chrono::steady_clock::now() + kSlowWait;
        while (!packed() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(karvel.WaitUntilIdle());
        const std::string viewerError = session.WaitForWindow("^Loading Error$", 5s);
        if (!viewerError.empty()) {
            EXPECT_TRUE(session.WaitUntilActive(viewerError)) << "the viewer error does not have the focus";
            session.Key({"Return"});
            EXPECT_TRUE(session.WaitForNoWindow("^Loading Error$"));
        }
        ASSERT_TRUE(session.WaitUntilActive(mainWindow)) << "the main window does not get the focus back";
    }
    ASSERT_TRUE(ZipTestsClean(kmz));
    std::vector<std::string> expectedEntries;
    for (int k = 1; k <= slices; ++k)
        expectedEntries.push_back("PlanMap" + std::to_string(k) + ".png");
    expectedEntries.push_back("slices.kml");
    EXPECT_EQ(ZipEntries(kmz), expectedEntries);
    {
        const TempFolder unpacked;
        const fs::path kml = unpacked.dir() / "slices.kml";
        ASSERT_TRUE(ExtractZipEntry(kmz, "slices.kml", kml));
        EXPECT_TRUE(XmlWellFormed(kml));
        const std::string text = ReadBytes(kml);
        EXPECT_EQ(Count(text, "<GroundOverlay>"), slices);
        // Only the current slice (the first) is visible at first.
        EXPECT_EQ(Count(text, "<visibility>0</visibility>"), slices - 1);
        EXPECT_NE(text.find("<name>Slice 1 0.000-0.050 m</name>"), std::string::npos);
        const double boxNorth = ElementValue(text, "north");
        const double boxSouth = ElementValue(text, "south");
        const double boxEast = ElementValue(text, "east");
        const double boxWest = ElementValue(text, "west");
        // The grid's centre and corners through PROJ, from the origin's UTM position.
        const auto origin = RunCs2cs(ProjLongLat("WGS84"), ProjUtm(kUtmZone, false, "WGS84"),
                                     {{kOriginLongitude, kOriginLatitude}});
        ASSERT_EQ(origin.size(), 1u);
        const auto [e0, n0] = origin.front();
        const auto geographic = RunCs2cs(ProjUtm(kUtmZone, false, "WGS84"), ProjLongLat("WGS84"),
                                         {{e0 + (west + east) / 2, n0 + (south + north) / 2},
                                          {e0 + west, n0 + south},
                                          {e0 + east, n0 + north}});
        ASSERT_EQ(geographic.size(), 3u);
        // A tenth of a metre is about 1e-6 degrees here.
        EXPECT_NEAR((boxEast + boxWest) / 2, geographic[0].first, 1e-6);
        EXPECT_NEAR((boxNorth + boxSouth) / 2, geographic[0].second, 1e-6);
        EXPECT_NEAR(boxNorth - boxSouth, geographic[2].second - geographic[1].second, 2e-6);
        EXPECT_NEAR(boxEast - boxWest, geographic[2].first - geographic[1].first, 2e-6);
        // Grid north differs from true north here by about half a degree.
        EXPECT_LT(std::abs(ElementValue(text, "rotation")), 1.0);
        const fs::path overlay = unpacked.dir() / "PlanMap1.png";
        ASSERT_TRUE(ExtractZipEntry(kmz, "PlanMap1.png", overlay));
        const DecodedImage picture = DecodePng(overlay);
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.height, height);
    }

    // The plan view as a PNG file: pixel for pixel what the window shows.
    session.MoveMouse(0, 0);
    const fs::path image = exportFolder / ("view" + kFirstSlice + ".png");
    ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(kSaveViewAsFile, kImageDialog, exportFolder / "view.png"));
    ASSERT_TRUE(WaitForExport(image));
    {
        const DecodedImage picture = DecodePng(image);
        EXPECT_GT(picture.width, 200);
        EXPECT_GT(picture.height, 100);
        const DecodedImage shot = session.WindowShot(mainWindow);
        EXPECT_TRUE(FindPicture(shot, picture)) << "the saved view is not what the window shows";
    }

    // Two pages of the plan view into a PDF file through the print dialog: the output file, then
    // "Pages from 1 to 2" in the print range (options shown first).
    const fs::path pdf = exportFolder / "print.pdf";
    ASSERT_TRUE(ChooseMenuPath(session, kPrintView));
    const std::string printDialog = session.WaitForWindow("^Print$");
    ASSERT_FALSE(printDialog.empty());
    ASSERT_TRUE(session.WaitUntilActive(printDialog));
    ASSERT_TRUE(karvel.WaitUntilIdle());
    const std::optional<WindowGeometry> closed = session.Geometry(printDialog);
    ASSERT_TRUE(closed);
    session.Key({"alt+o"});
    const auto grown = [&] {
        const std::optional<WindowGeometry> now = session.Geometry(printDialog);
        return now && now->height > closed->height;
    };
    for (const auto end = std::chrono::steady_clock::now() + 30s;
         !grown() && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(grown()) << "the print dialog did not show its options";
    session.Key({"alt+f", "ctrl+a"});
    session.Type(pdf.string());
    // The first radio button of the range, the next one, checked, and its "to" box.
    session.Key({"Tab", "Tab", "Tab", "Down", "space", "Tab", "Tab", "ctrl+a"});
    session.Type("2");
    session.Key({"Return"});
    ASSERT_TRUE(session.WaitForNoWindow("^Print$"));
    const auto pdfComplete = [](const fs::path& file) {
        return [file] {
            const std::string bytes = ReadBytes(file);
            return bytes.find("%%EOF", bytes.size() < 16 ? 0 : bytes.size() - 16) != std::string::npos;
        };
    };
    ASSERT_TRUE(WaitForExport(pdf, pdfComplete(pdf)));

    // The dialog opens on the current page: Print at once prints that page alone, into the file
    // that a desktop without printers offers.
    const fs::path defaultPdf = karvel.Home() / "karvel-print.pdf";
    ASSERT_TRUE(ChooseMenuPath(session, kPrintView));
    const std::string currentPageDialog = session.WaitForWindow("^Print$");
    ASSERT_FALSE(currentPageDialog.empty());
    ASSERT_TRUE(session.WaitUntilActive(currentPageDialog));
    ASSERT_TRUE(karvel.WaitUntilIdle());
    session.Key({"Return"});
    ASSERT_TRUE(session.WaitForNoWindow("^Print$"));
    ASSERT_TRUE(WaitForExport(defaultPdf, pdfComplete(defaultPdf)));

    const struct {
        fs::path file;
        int pages;
    } documents[] = {{pdf, 2}, {defaultPdf, 1}};
    for (const auto& document : documents) {
        SCOPED_TRACE(document.file.string());
        const std::optional<PdfFacts> facts = ReadPdfFacts(document.file);
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->pages, document.pages);
        EXPECT_GT(facts->width, facts->height) << "pages are landscape";
        const char* slices[] = {"0.000-0.050", "0.050-0.100"};
        for (int page = 1; page <= std::min(facts->pages, document.pages); ++page) {
            SCOPED_TRACE(page);
            const std::string text = ReadPdfPageText(document.file, page);
            EXPECT_TRUE(std::regex_search(text, std::regex(R"(\d{4}/[ \d]\d/[ \d]\d\s+\d\d:\d\d:\d\d)")))
                << text;
            EXPECT_NE(text.find(project + " "), std::string::npos) << text;
            EXPECT_NE(text.find(slices[page - 1]), std::string::npos) << text;
            EXPECT_NE(text.find("Page " + std::to_string(page) + " of " + std::to_string(document.pages)),
                      std::string::npos)
                << text;
        }
    }

    EXPECT_EQ(ExportFolderNames(),
              (std::set<std::string>{"blocker", grid.filename().string(), table.filename().string(),
                                     "volume.hdf", "slices.kmz", image.filename().string(), "print.pdf"}));
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
}

} // namespace
