/*
 * Exports KMZ archives from a document with a plan view and inspects them with unzip, zipinfo,
 * xmllint and PROJ. The fixture replaces the handlers for starting a viewer and for showing help,
 * so both end up as strings in opened and help. The second argument of ExportKMZ chooses between
 * the current slice alone (true) and the whole slice list (false). Beyond the content of the
 * archive, the tests watch what surrounds it: the view's selection, the user's files, the
 * temporary folder, and the messages shown when the export cannot finish.
 */
#include "ExportDocument.h"
#include "Tool.h"

#include "common/Cs2cs.h"
#include "common/FileBytes.h"
#include "common/FileSizeLimit.h"
#include "common/FolderNames.h"
#include "common/PnmReader.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/HelpErrorPrompt.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ShellExecute.h"
#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A final newline adds no empty entry: "a\nb\n" gives two lines, so tool output compares directly
// with a list of names.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Records what the export would show outside the program. The previous handlers are kept in
// m_shell and m_help, because the replacements are global and capture this fixture.
class KmzExport : public ExportDocument {
protected:
    void SetUp() override {
        ExportDocument::SetUp();
        m_shell = ShellExecuteProvider::Install(
            [this](const char* operation, const char* file, const char*, const char* folder, int show) {
                opened.push_back(std::string(operation) + " " + file + " in " + (folder ? folder : "") + " " +
                                 std::to_string(show));
                return viewerResult;
            });
        m_help = HelpErrorPrompt::Install(
            [this](const char* heading, const char* detail, const char*, const char*) {
                help.push_back(std::string(heading) + ": " + detail);
            });
    }
    void TearDown() override {
        // Both handlers point into the fixture, which is destroyed after the test, so they must be
        // taken out here.
        ShellExecuteProvider::Install(m_shell);
        HelpErrorPrompt::Install(m_help);
        ExportDocument::TearDown();
    }

    // The KML document of the archive.
    std::string Kml(const std::string& archive, const std::string& entry) {
        return RunTool({"unzip", "-p", archive, entry}).output;
    }
    std::string XPath(const std::string& file, const std::string& expression) {
        std::string text = RunTool({"xmllint", "--xpath", expression, file}).output;
        // xmllint ends its output with a newline; dropping one lets callers compare with the bare
        // value.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    std::vector<std::string> opened;
    std::vector<std::string> help;
    // Returned to the export as ShellExecute's result, where values above 32 mean success. A test
    // sets a lower one before exporting to play a viewer that fails to start.
    int viewerResult = 42;

private:
    ShellExecuteProvider::Handler m_shell;
    HelpErrorPrompt::Handler m_help;
};

TEST_F(KmzExport, AllSlicesPackPicturesThenTheDocumentAndLeaveNothingElse) {
    const std::string archive = Out("site.kmz");
    doc->ExportKMZ(archive.c_str(), false);
    const int count = doc->GetLineManager()->m_sliceList.GetSize();
    ASSERT_EQ(RunTool({"unzip", "-tq", archive}).status, 0);
    // zipinfo -1 lists the entries in archive order and vectors compare in order, so this also
    // demands that the pictures come before the document. Three slices would give PlanMap1.png,
    // PlanMap2.png, PlanMap3.png, site.kml.
    std::vector<std::string> expected;
    for (int k = 1; k <= count; ++k)
        expected.push_back("PlanMap" + std::to_string(k) + ".png");
    expected.push_back("site.kml");
    EXPECT_EQ(Lines(RunTool({"zipinfo", "-1", archive}).output), expected);
    // Only the archive stays.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(out.dir()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"site.kmz"});
    // The view went through every slice and came back.
    ASSERT_EQ(plan->selected.size(), size_t(count + 1));
    // The one selection beyond the slice count is the return to the slice shown before, index 1,
    // which the KML names "Slice 2".
    EXPECT_EQ(plan->selected.back(), 1);
    ASSERT_EQ(opened.size(), 1u);
    // The folder is passed with its trailing slash, and 3 is the show command, SW_SHOWMAXIMIZED in
    // the Windows API.
    EXPECT_EQ(opened[0], "open " + archive + " in " + out.dir().string() + "/ 3");

    const std::string kml = out.Write("site.kml", Kml(archive, "site.kml"));
    ASSERT_EQ(RunTool({"xmllint", "--noout", kml}).status, 0);
    const std::string overlay = "//*[local-name()='GroundOverlay']";
    EXPECT_EQ(XPath(kml, "count(" + overlay + ")"), std::to_string(count));
    // KML shows a feature that has no visibility element, so the overlay without one is the slice
    // visible on opening. It must be the second, the one current in the view; the others carry the
    // element.
    EXPECT_EQ(XPath(kml, "count(" + overlay + "[*[local-name()='visibility']])"), std::to_string(count - 1));
    EXPECT_EQ(XPath(kml, "count(" + overlay + "[2]/*[local-name()='visibility'])"), "0");
    // Slice k spans from k - 1 to k thicknesses: with 0.1 m the second one runs from 0.100 to
    // 0.200.
    EXPECT_EQ(XPath(kml, "string(" + overlay + "[2]/*[local-name()='name'])"), "Slice 2 0.100-0.200 m");
    EXPECT_EQ(XPath(kml, "string(//*[local-name()='maxSnippetLines'])"), std::to_string(count));
}

TEST_F(KmzExport, TheCurrentSliceAloneIsOneVisibleOverlayWithItsPictureNorthUp) {
    // A name without an extension gets one.
    doc->ExportKMZ(Out("site").c_str(), true);
    const std::string archive = Out("site.kmz");
    // The current slice is already on display, so the export has no reason to change the
    // selection.
    EXPECT_TRUE(plan->selected.empty());
    // Pictures are numbered by their place in the archive, not by slice: the second slice is
    // exported here as PlanMap1.png.
    EXPECT_EQ(Lines(RunTool({"zipinfo", "-1", archive}).output),
              (std::vector<std::string>{"PlanMap1.png", "site.kml"}));
    const std::string kml = out.Write("doc.kml", Kml(archive, "site.kml"));
    EXPECT_EQ(XPath(kml, "count(//*[local-name()='visibility'])"), "0");
    EXPECT_EQ(XPath(kml, "string(//*[local-name()='GroundOverlay']/*[local-name()='name'])"),
              "Slice 2 0.100-0.200 m");

    // The picture's first row is the slice's northern row, which the view keeps as its last.
    out.Write("north.png", RunTool({"unzip", "-p", archive, "PlanMap1.png"}).output);
    const DecodedImage image = DecodeWith("pngtopam", out.dir() / "north.png");
    Gdiplus::Bitmap* shown = plan->GetSliceImage()->GetBitmap();
    ASSERT_EQ(image.width, int(shown->GetWidth()));
    ASSERT_EQ(image.height, int(shown->GetHeight()));
    // Comparing the top and bottom rows is enough to tell a flipped picture from an unflipped one.
    // In a picture of 10 rows, row 0 is held against the view's row 9, and row 9 against row 0.
    for (int x = 0; x < image.width; ++x)
        for (int y : {0, image.height - 1}) {
            Gdiplus::ARGB p = 0;
            shown->GetPixel(x, image.height - 1 - y, &p);
            // The mask drops the alpha byte of the ARGB value, leaving the colour that At returns.
            ASSERT_EQ(image.At(x, y), p & 0xFFFFFF) << x << "," << y;
        }
}

TEST_F(KmzExport, LinesAndFiducialsLieWhereProjPlacesTheirUtmPositions) {
    const std::string archive = Out("site.kmz");
    doc->ExportKMZ(archive.c_str(), true);
    const std::string kml = out.Write("doc.kml", Kml(archive, "site.kml"));

    const SurveyGen::SurveyOptions& o = Options();
    const SurveyGen::GeoReference geo(o.originLat, o.originLon, o.rotationDegrees);
    const auto layout = SurveyGen::SurveyLayout(o).lines();
    std::vector<std::pair<double, double>> utm;
    // The expected ends are computed from the generator's plan and not from the document, so an
    // error in the import or in the tie would show as well. Line i has its first trace at index 2
    // * i and its last at 2 * i + 1.
    for (const SurveyGen::LinePlan& line : layout)
        for (int k : {0, o.traces - 1}) {
            double x, y, e, n;
            line.position(k, o.step, x, y);
            geo.toUtm(x, y, e, n);
            utm.emplace_back(e, n);
        }
    const auto lonLat = RunCs2cs(ProjUtm(geo.zone(), false, "WGS84"), ProjLongLat("WGS84"), utm);
    ASSERT_EQ(lonLat.size(), utm.size());
    const std::string paths =
        "//*[local-name()='Folder'][*[local-name()='name']='Collected Lines']/*[local-name()='Placemark']";
    ASSERT_EQ(XPath(kml, "count(" + paths + ")"), std::to_string(layout.size()));
    for (size_t i = 0; i < layout.size(); ++i) {
        SCOPED_TRACE(layout[i].name);
        const std::string at = paths + "[" + std::to_string(i + 1) + "]";
        EXPECT_EQ(XPath(kml, "string(" + at + "/*[local-name()='name'])"), layout[i].name + ".DT1");
        std::istringstream coordinates(XPath(kml, "string(" + at + "//*[local-name()='coordinates'])"));
        double lon0, lat0, z0, lon1, lat1, z1;
        char comma;
        coordinates >> lon0 >> comma >> lat0 >> comma >> z0 >> lon1 >> comma >> lat1 >> comma >> z1;
        // The tolerance of 1e-8 degree is about a millimetre on the ground.
        EXPECT_NEAR(lon0, lonLat[2 * i].first, 1e-8);
        EXPECT_NEAR(lat0, lonLat[2 * i].second, 1e-8);
        EXPECT_NEAR(lon1, lonLat[2 * i + 1].first, 1e-8);
        EXPECT_NEAR(lat1, lonLat[2 * i + 1].second, 1e-8);
    }
    // Every fiducial of every recording, where the generator put it on its line.
    std::vector<std::string> names;
    // The vector is reused, and the line ends must go, or the indices would no longer match those
    // of names.
    utm.clear();
    for (const SurveyGen::LinePlan& line : layout)
        for (const SurveyGen::FilePlan& file : line.files)
            for (int n = 1; n <= o.fiducials; ++n) {
                double x, y, e, north;
                // The fiducials divide a recording into fiducials + 1 parts, in whole traces. With
                // 81 traces and 3 fiducials they fall 20, 40 and 60 traces after firstTrace; with
                // 2 fiducials the division rounds down to 26 and 53. Multiplying before dividing
                // keeps the rounding from adding up. The numbering starts again at F1 for each
                // file, so a line with several files repeats its names.
                line.position(file.firstTrace + n * (file.traceCount - 1) / (o.fiducials + 1), o.step, x, y);
                geo.toUtm(x, y, e, north);
                utm.emplace_back(e, north);
                names.push_back(line.name + " F" + std::to_string(n));
            }
    const auto fidLonLat = RunCs2cs(ProjUtm(geo.zone(), false, "WGS84"), ProjLongLat("WGS84"), utm);
    ASSERT_EQ(fidLonLat.size(), utm.size());
    const std::string fids =
        "//*[local-name()='Folder'][*[local-name()='name']='Fiducials']/*[local-name()='Placemark']";
    ASSERT_EQ(XPath(kml, "count(" + fids + ")"), std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string at = fids + "[" + std::to_string(i + 1) + "]";
        EXPECT_EQ(XPath(kml, "string(" + at + "/*[local-name()='name'])"), names[i]);
        std::istringstream point(XPath(kml, "string(" + at + "//*[local-name()='coordinates'])"));
        double lon, lat;
        char comma;
        point >> lon >> comma >> lat;
        EXPECT_NEAR(lon, fidLonLat[i].first, 1e-8);
        EXPECT_NEAR(lat, fidLonLat[i].second, 1e-8);
    }
}

TEST_F(KmzExport, WithoutALocalToWorldTieNothingIsWritten) {
    // Mode 0 means no tie between local and world coordinates, and the export has to stop there.
    doc->m_pLocalWorldSettings->Configuration.mode = 0;
    ScriptedMessageBoxes boxes;
    // The answer is queued before the call, since the message box is shown inside ExportKMZ.
    boxes.Answer(IDOK);
    doc->ExportKMZ(Out("site.kmz").c_str(), false);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Before you can export a kmz file, you need to \"Edit the current QSF file\"\n"
              "to establish a Local-Global coordinate relationship.\n");
    EXPECT_TRUE(std::filesystem::is_empty(out.dir()));
    // An empty selection shows that the refusal came before the view was asked to change slices.
    EXPECT_TRUE(plan->selected.empty());
}

TEST_F(KmzExport, AViewerThatCannotStartIsReportedAndTheArchiveStays) {
    // 31 lies in the range up to 32 that ShellExecute uses for errors. The viewer is started after
    // the archive is finished, so its failure must cost only the display.
    viewerResult = 31;
    doc->ExportKMZ(Out("site.kmz").c_str(), true);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_NE(help[0].find("Unable to display KMZ file: "), std::string::npos);
    EXPECT_NE(help[0].find("\nUnable to open " + Out("site.kmz")), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Out("site.kmz")));
}

TEST_F(KmzExport, AnUnwritableFolderLeavesNoArchiveAndSaysSo) {
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    doc->ExportKMZ(Out("missing/site.kmz").c_str(), true);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Error creating file, file not written.\n" + Out("missing/site.kmz") +
                                         "\nThe folder " + Out("missing") + " does not exist.");
    EXPECT_TRUE(std::filesystem::is_empty(out.dir()));
    EXPECT_TRUE(opened.empty());
}

TEST_F(KmzExport, TheUsersFilesBesideTheArchiveStayAsTheyWere) {
    // The first name equals that of the document inside the archive, so an export that built its
    // parts beside the archive would overwrite or delete the user's notes.
    const std::string kml = out.Write("site.kml", "my own notes\n");
    const std::string picture = out.Write("Plan_Map1.png", "my own picture\n");
    const std::string archive = Out("site.kmz");
    doc->ExportKMZ(archive.c_str(), false);
    const int count = doc->GetLineManager()->m_sliceList.GetSize();
    std::vector<std::string> expected;
    for (int k = 1; k <= count; ++k)
        expected.push_back("PlanMap" + std::to_string(k) + ".png");
    expected.push_back("site.kml");
    EXPECT_EQ(Lines(RunTool({"zipinfo", "-1", archive}).output), expected);
    EXPECT_EQ(FolderNames(out.dir()), (std::set<std::string>{"Plan_Map1.png", "site.kml", "site.kmz"}));
    EXPECT_EQ(FileBytes(kml), "my own notes\n");
    EXPECT_EQ(FileBytes(picture), "my own picture\n");
    // The archive must hold the generated document, not the user's file of the same name.
    EXPECT_NE(Kml(archive, "site.kml").find("<kml"), std::string::npos);
}

// A disk that fills while the new archive is made, as a file size limit.
TEST_F(KmzExport, AFailedReplacementKeepsTheEarlierArchiveAndLeavesNothingElse) {
    const std::string archive = Out("site.kmz");
    doc->ExportKMZ(archive.c_str(), true);
    const std::string earlier = FileBytes(archive);
    ASSERT_FALSE(earlier.empty());
    // The first export has already recorded a viewer start; without clearing it, the final check
    // for an empty list would fail.
    opened.clear();
    // The work folder lies in the temporary folder that TMPDIR names.
    TempFolder work;
    const char* tmpdir = std::getenv("TMPDIR");
    // The text is copied because setenv may invalidate the pointer from getenv. Afterwards tmpdir
    // only tells whether the variable was set at all.
    const std::string kept = tmpdir ? tmpdir : "";
    setenv("TMPDIR", work.dir().c_str(), 1);
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    {
        // The limit of 100 bytes ends with this block, so it hits the export alone and not the
        // checks that follow.
        FileSizeLimit limit(100);
        doc->ExportKMZ(archive.c_str(), false);
    }
    if (tmpdir)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // The pictures failed in the temporary folder, not beside the archive: the message says so.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // rfind from position 0 that returns 0 tests for a prefix; whatever the message says after the
    // folder's name is not compared.
    EXPECT_EQ(boxes.Shown()[0].text.rfind("Error creating file, file not written.\n" + archive +
                                              "\nThe pictures could not be made in the temporary folder " +
                                              work.dir().string(),
                                          0),
              0u)
        << boxes.Shown()[0].text;
    // Comparing inside EXPECT_TRUE makes a failure print the short message instead of two binary
    // archives.
    EXPECT_TRUE(FileBytes(archive) == earlier) << "the earlier archive changed";
    EXPECT_EQ(FolderNames(out.dir()), std::set<std::string>{"site.kmz"});
    EXPECT_TRUE(std::filesystem::is_empty(work.dir()));
    EXPECT_TRUE(opened.empty());
}

TEST_F(KmzExport, TimeSlicesAreNamedInNanoseconds) {
    SProcessParams& p = *doc->GetProcessParams();
    p.SliceByTime = true;
    p.SliceThickness = KTQ::SMeasure(4.0, KTQ::eNanosecond);
    p.MaxSliceDepth = KTQ::SMeasure(12.0, KTQ::eNanosecond);
    // Called after the parameters have changed, so that the slices are those of the new time
    // ranges: 12 ns at 4 ns each, the second running from 4 to 8 ns.
    doc->GetLineManager()->GetAvailableSlices();
    doc->ExportKMZ(Out("site.kmz").c_str(), false);
    const std::string kml = out.Write("doc.kml", Kml(Out("site.kmz"), "site.kml"));
    EXPECT_EQ(XPath(kml, "string(//*[local-name()='GroundOverlay'][2]/*[local-name()='name'])"),
              "Slice 2 4.000-8.000 ns");
}

} // namespace
