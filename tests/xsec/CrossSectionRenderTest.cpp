/*
 * Tests the survey renderer from its command line to its image files. Arguments are parsed into a
 * RenderCommand, a SurveyProject is opened from the project file and its settings, and the
 * renderers write PNG files and list what they wrote. The images are decoded by a separate program
 * and compared with the cross-section builder's own bitmap, or probed where survey lines must lie.
 * Failures are returned as false with a text in error, and the tests hold that text to naming the
 * cause.
 */
#include "tools/survey-render/CrossSectionRender.h"
#include "tools/survey-render/PlanLinesRender.h"
#include "tools/survey-render/RenderCommandLine.h"
#include "tools/survey-render/SliceRender.h"

#include "karvel/data/CrossSection.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include "SurveyFolder.h"
#include "common/PnmReader.h"
#include "common/TempFolder.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(CrossSectionRenderCommand, LinesAndLevelsAreReadOrRefused) {
    // Without options the command has no chosen lines and the single level 0. A line is a letter,
    // in either case, and an index that is not negative: y12 becomes Y12, while X alone and X-1
    // are refused. Level 8 is accepted and 9 is not, and an empty item refuses the whole list. The
    // last case shows that --with-lines takes no value, as the project path follows it directly.
    const struct {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> lines; // as "X0"
        std::vector<int> levels;
    } cases[] = {
        {{"p.qsf"}, true, {}, {0}},
        {{"p.qsf", "--line", "X0", "--line", "y12", "--levels", "0,2,8"}, true, {"X0", "Y12"}, {0, 2, 8}},
        {{"p.qsf", "--line", "Z1"}, false, {}, {}},
        {{"p.qsf", "--line", "X"}, false, {}, {}},
        {{"p.qsf", "--line", "X-1"}, false, {}, {}},
        {{"p.qsf", "--levels", "9"}, false, {}, {}},
        {{"p.qsf", "--levels", "1,,2"}, false, {}, {}},
        {{"p.qsf", "--levels", ""}, false, {}, {}},
        {{"--with-lines", "p.qsf", "--line", "Y0"}, true, {"Y0"}, {0}},
    };
    for (const auto& c : cases) {
        std::string label;
        for (const std::string& a : c.args)
            label += a + " ";
        RenderCommand command;
        std::string error;
        // A refusal must also leave a text in error; what it says is checked in the tests on a
        // real project.
        ASSERT_EQ(ParseRenderCommand(c.args, command, error), c.ok) << label << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << label;
            continue;
        }
        std::vector<std::string> lines;
        for (const CrossSectionLine& line : command.lines)
            lines.push_back((line.type == eXLine ? "X" : "Y") + std::to_string(line.index));
        EXPECT_EQ(lines, c.lines) << label;
        EXPECT_EQ(command.levels, c.levels) << label;
    }
}

// The images are written as PNG files that an independent decoder reads back pixel for pixel
// as the cross-section builder draws them.
class CrossSectionRenderTest : public ::testing::Test {
protected:
    CrossSectionRenderTest() {
        // The colour maps are looked for under this folder, so the variable and both files have to
        // be in place before a test opens a project. The members, the folder among them, are built
        // before this body runs.
        setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
        fs::create_directory(program.dir() / "COLMAP");
        for (const char* name : {"bone.cmp", "jet.cmp"}) {
            std::ofstream map(program.dir() / "COLMAP" / name);
            map << "grey ramp\n";
            // Red and green rise while blue falls: entry 0 is 0,0,1 and entry 255 is 1,1,0. No
            // entry has equal red and blue, so swapping those two channels on the way to a PNG
            // file would change every pixel coloured from the map.
            for (int i = 0; i < 256; ++i)
                map << i / 255.0 << "," << i / 255.0 << "," << (255 - i) / 255.0 << "\n";
        }
    }
    // The variable belongs to the whole process and would otherwise still name this test's folder
    // in the tests that follow.
    ~CrossSectionRenderTest() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    TempHome home;
    TempFolder program;
    ScriptedMessageBoxes boxes;
    SurveyFolder survey{SurveyFolder::smallOptions()};
};

TEST_F(CrossSectionRenderTest, ThinnerSlicesThanASampleAreRefusedWithAReason) {
    SurveyProject project;
    std::string error;
    SurveySettings settings;
    // Opening accepts this thickness; the refusal comes only when the slices are to be rendered,
    // which is why the test asserts the opening and then expects RenderAll to fail.
    settings.thickness = 1e-6;
    ASSERT_TRUE(project.Open(survey.summary().projectPath, settings, error)) << error;
    std::vector<SliceFigures> figures;
    EXPECT_FALSE(SliceRender::RenderAll(project, (program.dir() / "out").string(), figures, error));
    EXPECT_EQ(error,
              "the project offers no slice: a slice must be at least one sample thick, and the velocity "
              "and the depth above 0");
    EXPECT_TRUE(figures.empty());
}

TEST_F(CrossSectionRenderTest, ChosenLinesAndLevelsBecomePngFiles) {
    SurveyProject project;
    std::string error;
    ASSERT_TRUE(project.Open(survey.summary().projectPath, SurveySettings{}, error)) << error;
    const fs::path out = program.dir() / "out";
    std::vector<CrossSectionFigures> figures;
    const std::vector<CrossSectionLine> lines{{eXLine, 2}, {eYLine, 1}};
    ASSERT_TRUE(CrossSectionRender::RenderAll(project, lines, {0, 7}, out.string(), figures, error)) << error;
    // Two lines at two levels each make four figures.
    ASSERT_EQ(figures.size(), 4u);

    // This second builder works on the same lines and settings as the renderer, so its bitmap is
    // what each file must contain, pixel for pixel.
    CCrossSection section(&project.Lines(), &project.Settings());
    for (const CrossSectionFigures& f : figures) {
        const std::string label = f.png;
        EXPECT_EQ(fs::path(f.png).parent_path(), out) << label;
        KTQCBitmap expected;
        section.DrawCrossSection(f.line.index, f.line.type,
                                 static_cast<CProcessedGridLine::EProcessLevel>(f.level), &expected, nullptr);
        ASSERT_NE(expected.GetBitmap(), nullptr) << label;
        const DecodedImage image = DecodeWith("pngtopam", f.png);
        // The sizes are asserted, not just expected, because the loop below reads both images at
        // the same coordinates.
        ASSERT_EQ(image.width, int(expected.GetBitmap()->GetWidth())) << label;
        ASSERT_EQ(image.height, int(expected.GetBitmap()->GetHeight())) << label;
        EXPECT_EQ(image.width, f.width) << label;
        EXPECT_EQ(image.height, f.height) << label;
        int differing = 0;
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y) {
                Gdiplus::ARGB p = 0;
                expected.GetBitmap()->GetPixel(x, y, &p);
                // The mask drops the alpha byte, which the decoded colour does not carry. Each
                // differing pixel adds 1, so a bad image gives one failure with a count instead of
                // one for every pixel.
                differing += image.At(x, y) != (p & 0xFFFFFFu);
            }
        EXPECT_EQ(differing, 0) << label;
    }
    EXPECT_TRUE(fs::exists(out / "xsec_X2_L0.png"));
    EXPECT_TRUE(fs::exists(out / "xsec_Y1_L7.png"));

    figures.clear();
    EXPECT_FALSE(CrossSectionRender::RenderAll(project, {{eXLine, 3}}, {0}, out.string(), figures, error));
    EXPECT_EQ(error, "--line: the grid has no line X3");
    EXPECT_TRUE(figures.empty());
}

// Every refusal names its cause, and the option or file it comes from, before any work.
TEST_F(CrossSectionRenderTest, RefusalsNameTheCauseAndTheOption) {
    const fs::path project = survey.summary().projectPath;
    const fs::path folder = program.dir() / "inputs";
    fs::create_directory(folder);
    // The temporary stream creates the file and closes it at the end of the statement, leaving it
    // with no bytes.
    std::ofstream(folder / "empty.qsf");
    std::ofstream(folder / "text.qsf") << "these are not the droids\n";
    std::ofstream(folder / "nogrid.qsf")
        << "<?xml version=\"1.0\"?>\n<QsfProject version=\"1.10\"><Data/></QsfProject>\n";
    // Only a part of each message is compared, as the full path depends on the temporary folder.
    // The value nan has a case of its own because it compares false with every number and so slips
    // through a test such as "not above 0". An unknown option is reported as unknown whether or
    // not a value follows it.
    const struct {
        std::vector<std::string> args;
        std::string message; // a part of the message
    } cases[] = {
        {{(folder / "missing.qsf").string()}, "missing.qsf: the file does not exist"},
        {{(folder / "empty.qsf").string()}, "empty.qsf: not XML"},
        {{folder.string()}, "inputs: not a file"},
        {{(folder / "text.qsf").string()}, "text.qsf: not XML"},
        {{(folder / "nogrid.qsf").string()}, "nogrid.qsf: "},
        {{project.string(), "--cell", "-1"}, "--cell: "},
        {{project.string(), "--velocity", "0"}, "--velocity: "},
        {{project.string(), "--thickness", "nan"}, "--thickness: "},
        {{project.string(), "--colour-map", "nope.cmp"}, "colour map nope.cmp not found"},
        {{project.string(), "--xsec-colour-map", "nope.cmp"}, "colour map nope.cmp not found"},
        {{project.string(), "--line", "Y7"}, "--line: the grid has no line Y7"},
        {{project.string(), "--bogus"}, "unknown option --bogus"},
        {{project.string(), "--bogus", "1"}, "unknown option --bogus"},
        {{project.string(), "--xy", "3"}, "--xy: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        RenderCommand command;
        SurveyProject opened;
        std::string error;
        // The steps run in the order of a real call and stop at the first refusal, so error holds
        // the text of the step that failed. "--line Y7" is well formed and gets past parsing and
        // opening; only CheckLines, which knows the grid, can refuse it.
        const bool ok = ParseRenderCommand(c.args, command, error) &&
                        opened.Open(command.project, command.settings, error) &&
                        CrossSectionRender::CheckLines(opened, command.lines, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A line whose raw file is cut short is named with its file and what is wrong with it.
TEST_F(CrossSectionRenderTest, AnUnreadableLineIsNamedWithItsFile) {
    const fs::path raw = survey.path("XLINE00.DT1");
    // Half of the file is too short for the line's 41 traces. One such line makes the opening of
    // the whole project fail. The number of bytes in the message is left out of the checks below.
    fs::resize_file(raw, fs::file_size(raw) / 2);
    SurveyProject project;
    std::string error;
    EXPECT_FALSE(project.Open(survey.summary().projectPath, SurveySettings{}, error));
    EXPECT_NE(error.find("line XLINE00: "), std::string::npos) << error;
    EXPECT_NE(error.find("XLINE00.DT1: "), std::string::npos) << error;
    EXPECT_NE(error.find("bytes, fewer than the 41 traces"), std::string::npos) << error;
}

// X lines at y = 0, 2 and 4 m and Y lines at x = 0 and 2 m, each 5 m long: the lines show over
// the plan map where they lie, with the largest y on top.
TEST_F(CrossSectionRenderTest, PlanMapsShowTheSurveyLinesNorthUp) {
    SurveyProject project;
    std::string error;
    ASSERT_TRUE(project.Open(survey.summary().projectPath, SurveySettings{}, error)) << error;
    std::vector<std::string> files;
    ASSERT_TRUE(PlanLinesRender::RenderAll(project, (program.dir() / "out").string(), files, error)) << error;
    ASSERT_EQ(int(files.size()), project.Lines().m_sliceList.GetSize());
    EXPECT_EQ(fs::path(files.front()).filename(), "slice_000_lines.png");
    const DecodedImage image = DecodeWith("pngtopam", files.front());
    const SSliceRaster& r = project.Slice().GetRaster();
    ASSERT_GT(r.nx, 0);
    // The number of image pixels along one raster cell. The division drops a remainder, so the two
    // size checks below prove that the image is a whole multiple of the raster in both directions.
    const int k = image.width / r.nx;
    ASSERT_GE(k, 1);
    EXPECT_EQ(image.width, r.nx * k);
    EXPECT_EQ(image.height, r.ny * k);
    // The test's colour maps cannot produce this grey: where their red and green are 192, their
    // blue is 255 - 192 = 63. A match is therefore a line and not the map beneath it.
    const std::uint32_t grey = 0xC0C0C0;
    // Line colour within a pixel of the place (x, y) in metres.
    const auto lineNear = [&](double x, double y) {
        // Pixels per metre. The raster values lie at cell centres, hence the k / 2 offset. Image
        // rows count down from the largest y, so y is subtracted from that of the top row. With k
        // = 4 and a cell of 0.1 m the scale is 40, and a place 1 m right of r.left is at px = 2 +
        // 40 = 42.
        const double scale = k / r.cell;
        const int px = int(std::lround(k / 2.0 + (x - r.left) * scale));
        const int py = int(std::lround(k / 2.0 + (r.bottom + (r.ny - 1) * r.cell - y) * scale));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.At(px + dx, py + dy) == grey)
                    return true;
        return false;
    };
    // The first two places detect a map drawn upside down: over an extent of 0 to 5 m, the line at
    // y = 4 would then show at y = 1. The places at x = 4.5 and y = 4.5 lie beyond the outermost
    // crossings, where the lines must still go on. The others without a line are 1 m from the
    // nearest one.
    const struct {
        double x, y;
        bool line;
    } places[] = {{3.0, 4.0, true}, {3.0, 1.0, false}, {4.5, 2.0, true}, {0.0, 3.0, true},
                  {2.0, 4.5, true}, {1.0, 3.0, false}, {3.0, 3.0, false}};
    for (const auto& p : places)
        EXPECT_EQ(lineNear(p.x, p.y), p.line) << p.x << ", " << p.y;
}

} // namespace
