#include "karvel/data/CrossSection.h"
#include "common/FieldData.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/KVL.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include "SurveyFolder.h"
#include "common/DepthSlices.h"
#include "common/TempFolder.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

constexpr int kTraces = 41;
constexpr int kSamples = 128;
// 5 m of line plus half a trace step, at 0.25 m per reduced trace.
constexpr int kReducedTraces = 21;
// 0.25 m thick slices down to 1 m.
constexpr int kSlices = 4;

// Three palettes of 256 colours that share no colour.
COLORREF CrossColour(int i) {
    return RGB(i, 0, 50);
}
COLORREF SliceColour(int i) {
    return RGB(0, i, 100);
}
COLORREF BoneColour(int i) {
    return RGB(i, i, 150);
}

void WritePalette(const fs::path& path, COLORREF (*colour)(int)) {
    std::ofstream out(path, std::ios::binary);
    out << "test palette\n";
    char line[64];
    for (int i = 0; i < 256; ++i) {
        const COLORREF c = colour(i);
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f\n", GetRValue(c) / 255.0, GetGValue(c) / 255.0,
                      GetBValue(c) / 255.0);
        out << line;
    }
}

COLORREF PixelAt(KTQCBitmap& holder, int x, int y) {
    Gdiplus::ARGB p = 0;
    holder.GetBitmap()->GetPixel(x, y, &p);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// How the map should look: which file, range and percentages.
struct SLook {
    const char* file;
    int min;
    int sensitivity;
    int contrast;
};

// A generated survey opened through the line manager, with a program folder whose colour-map
// folder holds a cross-section palette, a slice palette and the fallback "bone.cmp", and an
// application object whose busy indicator the draws end.
class CrossSectionTest : public ::testing::Test {
protected:
    CrossSectionTest() : CrossSectionTest(true) {}
    // Without `open` the project is left for a derived fixture to write and open.
    explicit CrossSectionTest(bool open) {
        setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
        // Stored in another case than the program asks for.
        fs::create_directory(colmap);
        WritePalette(colmap / "xs.cmp", CrossColour);
        WritePalette(colmap / "sl.cmp", SliceColour);
        WritePalette(colmap / "bone.cmp", BoneColour);
        app = std::make_unique<CKVLApp>();
        app->GetIniAccess()->Initialize((program.dir() / "kvl.ini").c_str(), false);

        UseDepthSlices(*doc.GetProcessParams(), 1.0);
        SViewSettings& v = *doc.GetViewSettings();
        SViewSettings::SetColourMapName(v.CrossSection_Colour_Map, "xs.cmp");
        SViewSettings::SetColourMapName(v.Slice_Colour_Map, "sl.cmp");
        v.CrossSection_Sensitivity = 40;
        v.CrossSection_Contrast = 20;
        v.Slice_Sensitivity = 70;
        v.Slice_Contrast = 60;

        SetCursor(arrow);
        if (open)
            Open(survey.summary().projectPath);
    }
    ~CrossSectionTest() override {
        xs.reset();
        mng.reset();
        app->GetBusyIndicator()->End(-1);
        app.reset();
        unsetenv("KARVEL_PROGRAM_DIR");
    }

    void Open(const std::string& projectPath) {
        ASSERT_EQ(files.LoadQsfXmlFile(projectPath.c_str()), 1);
        mng = std::make_unique<CProcessedLineMng>(&doc, &files, 0);
        CString error;
        ASSERT_TRUE(mng->LoadDataSet(projectPath.c_str(), error)) << error.GetString();
        mng->DoInitialSetup();
    }
    // The document's whole settings record, as the document hands it out.
    const CKVLDoc::SKVLSettings* Settings() {
        return static_cast<const CKVLDoc::SKVLSettings*>(doc.GetProcessParams());
    }
    CCrossSection& Make() {
        xs = std::make_unique<CCrossSection>(mng.get(), Settings());
        return *xs;
    }

    // Compares the map with one loaded and set up independently, over the whole value range.
    void ExpectLook(CColorMap& map, const SLook& look, const std::string& label) {
        CColorMap expected;
        ASSERT_EQ(expected.Load((colmap / look.file).c_str(), nullptr), 0);
        expected.SetRange(look.min, 32767);
        expected.SetSensitivityContrastV(look.sensitivity, look.contrast, false);
        int differing = 0;
        for (int v = -32768; v <= 32767; v += 13)
            differing += *map.GetColor(v) != *expected.GetColor(v);
        for (const int v : {-32768, -32767, -1, 0, 1, 32767})
            differing += *map.GetColor(v) != *expected.GetColor(v);
        EXPECT_EQ(differing, 0) << label;
    }

    TempHome home;
    TempFolder program;
    fs::path colmap = program.dir() / "Colmap";
    ScriptedMessageBoxes boxes;
    std::unique_ptr<CKVLApp> app;
    SurveyFolder survey{SurveyFolder::smallOptions()};
    CQsfGprDataFiles files;
    CKVLDoc doc;
    std::unique_ptr<CProcessedLineMng> mng;
    std::unique_ptr<CCrossSection> xs;
    KTQCBitmap bitmap;
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
};

TEST_F(CrossSectionTest, ConstructionLoadsTheCrossSectionLookAndKeepsThePointers) {
    CCrossSection& section = Make();
    EXPECT_EQ(static_cast<void*>(&section), static_cast<void*>(section.GetColorMap()));
    EXPECT_EQ(section.GetLineManager(), mng.get());
    CString name;
    section.GetColorMap()->GetFileName(name);
    EXPECT_EQ(fs::path(name.GetString()).filename(), "xs.cmp");
    ExpectLook(*section.GetColorMap(), {"xs.cmp", -32767, 40, 20}, "constructed");
}

TEST_F(CrossSectionTest, ImageHasOneColumnPerTraceAndOneRowPerSampleOrSlice) {
    CCrossSection& section = Make();
    const struct {
        Line::EProcessLevel level;
        int width;
        int height;
    } cases[] = {
        {Line::eRaw, kTraces, kSamples},         {Line::eDewow, kTraces, kSamples},
        {Line::eBgrSub, kTraces, kSamples},      {Line::eSecGain, kTraces, kSamples},
        {Line::eMigr, kTraces, kSamples},        {Line::eEnvelope, kTraces, kSamples},
        {Line::eAmpEq, kTraces, kSamples},       {Line::eReduction, kReducedTraces, kSamples},
        {Line::eSlice, kReducedTraces, kSlices},
    };
    for (const ELineType type : {eXLine, eYLine})
        for (const auto& c : cases) {
            const std::string label = "type " + std::to_string(type) + " level " + std::to_string(c.level);
            section.DrawCrossSection(1, type, c.level, &bitmap, nullptr);
            ASSERT_NE(bitmap.GetBitmap(), nullptr) << label;
            EXPECT_EQ(int(bitmap.GetBitmap()->GetWidth()), c.width) << label;
            EXPECT_EQ(int(bitmap.GetBitmap()->GetHeight()), c.height) << label;
            EXPECT_EQ(GetCursor(), arrow) << label;
        }
}

// One draw after another, each a level change: the file, the range and the percentages follow
// the level and the envelope switch at every draw.
TEST_F(CrossSectionTest, EachDrawTakesTheLookOfItsLevel) {
    CCrossSection& section = Make();
    const SLook cross{"xs.cmp", -32768, 40, 20};
    const SLook crossEnvelope{"xs.cmp", 0, 40, 20};
    const SLook slice{"sl.cmp", -32767, 70, 60};
    const SLook sliceEnvelope{"sl.cmp", 0, 70, 60};
    const struct {
        Line::EProcessLevel level;
        bool envelope;
        SLook look;
    } cases[] = {
        {Line::eSlice, false, slice},
        {Line::eBgrSub, false, cross},
        {Line::eReduction, true, sliceEnvelope},
        {Line::eMigr, true, crossEnvelope},
        {Line::eSlice, true, sliceEnvelope},
        {Line::eDewow, false, cross},
        {Line::eEnvelope, true, crossEnvelope},
        {Line::eReduction, false, slice},
        {Line::eAmpEq, true, crossEnvelope},
        {Line::eRaw, true, cross},
        {Line::eAmpEq, false, cross},
        {Line::eSecGain, true, cross},
        {Line::eDewow, true, crossEnvelope},
        {Line::eSecGain, false, cross},
    };
    for (const auto& c : cases) {
        const std::string label = "level " + std::to_string(c.level) + (c.envelope ? " envelope" : "");
        doc.GetProcessParams()->Envelope = c.envelope;
        section.DrawCrossSection(0, eXLine, c.level, &bitmap, nullptr);
        ExpectLook(*section.GetColorMap(), c.look, label);
    }
}

TEST_F(CrossSectionTest, EnvelopeRangeShowsNegativeAmplitudesInTheFirstColour) {
    CCrossSection& section = Make();
    doc.GetProcessParams()->Envelope = true;
    section.DrawCrossSection(0, eXLine, Line::eMigr, &bitmap, nullptr);
    CColorMap& map = *section.GetColorMap();
    for (const int v : {-32768, -20000, -1})
        EXPECT_EQ(*map.GetColor(v), CrossColour(0)) << v;
    doc.GetProcessParams()->Envelope = false;
    section.DrawCrossSection(0, eXLine, Line::eMigr, &bitmap, nullptr);
    EXPECT_NE(*map.GetColor(-1), CrossColour(0));
}

// Settings changes show at the next draw; without one, the map is neither reloaded nor reset.
TEST_F(CrossSectionTest, UnchangedSettingsLeaveTheMapAlone) {
    CCrossSection& section = Make();
    CColorMap& map = *section.GetColorMap();
    section.DrawCrossSection(0, eXLine, Line::eBgrSub, &bitmap, nullptr);
    // Another palette in the same file, and percentages set on the map itself.
    WritePalette(colmap / "original.cmp", CrossColour);
    WritePalette(colmap / "xs.cmp", BoneColour);
    map.SetSensitivityContrastV(5, 95, false);
    section.DrawCrossSection(0, eXLine, Line::eBgrSub, &bitmap, nullptr);
    ExpectLook(map, {"original.cmp", -32768, 5, 95}, "redrawn");

    doc.GetViewSettings()->CrossSection_Sensitivity = 41;
    section.DrawCrossSection(0, eXLine, Line::eBgrSub, &bitmap, nullptr);
    ExpectLook(map, {"original.cmp", -32768, 41, 20}, "sensitivity changed");
    SViewSettings::SetColourMapName(doc.GetViewSettings()->CrossSection_Colour_Map, "sl.cmp");
    section.DrawCrossSection(0, eXLine, Line::eBgrSub, &bitmap, nullptr);
    ExpectLook(map, {"sl.cmp", -32768, 41, 20}, "name changed");
}

// A missing colour-map file falls back to "bone.cmp" without a message, and is looked for
// again at the next draw.
TEST_F(CrossSectionTest, MissingColourMapFallsBackAndIsLookedForAtEveryDraw) {
    SViewSettings::SetColourMapName(doc.GetViewSettings()->CrossSection_Colour_Map, "later.cmp");
    CCrossSection& section = Make();
    CColorMap& map = *section.GetColorMap();
    ExpectLook(map, {"bone.cmp", -32767, 40, 20}, "constructed");
    section.DrawCrossSection(0, eXLine, Line::eRaw, &bitmap, nullptr);
    ExpectLook(map, {"bone.cmp", -32768, 40, 20}, "first draw");
    WritePalette(colmap / "later.cmp", CrossColour);
    section.DrawCrossSection(0, eXLine, Line::eRaw, &bitmap, nullptr);
    ExpectLook(map, {"later.cmp", -32768, 40, 20}, "file arrived");
    EXPECT_TRUE(boxes.Shown().empty());
}

// Without a line or without data the bitmap stays as it was, and every busy step that the
// processing began on the way is ended all the same.
TEST_F(CrossSectionTest, NoLineOrNoDataLeavesTheBitmapAndEndsTheBusySteps) {
    CCrossSection& section = Make();
    ASSERT_EQ(bitmap.Create(3, 2, nullptr), 0);
    const Gdiplus::Bitmap* before = bitmap.GetBitmap();
    // The last line of the grid made shorter by one byte cannot be read.
    const fs::path broken = survey.dir() / "YLINE01.DT1";
    fs::resize_file(broken, fs::file_size(broken) - 1);
    SProcessParams& p = *doc.GetProcessParams();
    const struct {
        const char* name;
        int line;
        ELineType type;
        Line::EProcessLevel level;
        bool gridBackground;
    } cases[] = {
        {"index past the X lines", 3, eXLine, Line::eRaw, false},
        {"negative index", -1, eYLine, Line::eRaw, false},
        {"no line type", 0, ELineType(1), Line::eRaw, false},
        {"unreadable raw data", 1, eYLine, Line::eRaw, false},
        {"unreadable raw data below the slice", 1, eYLine, Line::eSlice, false},
        // The grid's average trace is made of the other lines; this one still has nothing to show.
        {"unreadable raw data below the grid's average trace", 1, eYLine, Line::eBgrSub, true},
    };
    for (const auto& c : cases) {
        p.BackgroundSubtraction = c.gridBackground;
        p.BackgroundSubtractionLocal = false;
        section.DrawCrossSection(c.line, c.type, c.level, &bitmap, nullptr);
        EXPECT_EQ(bitmap.GetBitmap(), before) << c.name;
        EXPECT_EQ(GetCursor(), arrow) << c.name;
    }
    EXPECT_EQ(bitmap.GetBitmap()->GetWidth(), 3u);
    EXPECT_EQ(bitmap.GetBitmap()->GetHeight(), 2u);
}

// A real field line (100 MHz, 391 traces of 500 samples) in a project of its own. The raw image
// shows the samples of its .DT1 file from sample 0, without the trace headers.
class FieldLineTest : public CrossSectionTest {
protected:
    FieldLineTest() : CrossSectionTest(false) {
        fs::create_directory_symlink(FieldDataPath("cornino"), survey.dir() / "cornino");
        const fs::path project = survey.dir() / "cornino.qsf";
        std::ofstream(project)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QsfProject version=\"1.10\"><Data>"
               "<Settings id=\"c\" timeZeroSample=\"65\" samplingIntervalNs=\"0.8\" traceStep=\"0.25\""
               " traceStepUnit=\"m\" frequencyMHz=\"100\" surveyMode=\"0\" positionUnit=\"m\">"
               "<Transmitter x=\"-0.5\" y=\"0\" z=\"0\"/><Receiver x=\"0.5\" y=\"0\" z=\"0\"/></Settings>"
               "<Grid name=\"Cornino\"><Rotation x=\"1\" y=\"0\"/><Offset x=\"0\" y=\"0\" unit=\"m\"/>"
               "<Line name=\"yyline3\" type=\"Y\" index=\"0\"><Start x=\"0\" y=\"0\" unit=\"m\"/>"
               "<End x=\"0\" y=\"97.5\" unit=\"m\"/><File name=\"cornino/yyline3\" type=\"GPR\" "
               "samples=\"500\""
               " traces=\"391\" format=\"2\" settings=\"c\"><Position x=\"0\" y=\"0\" z=\"0\" fraction=\"0\""
               " unit=\"m\"/><Position x=\"0\" y=\"97.5\" z=\"0\" fraction=\"1\" unit=\"m\"/></File></Line>"
               "</Grid></Data></QsfProject>\n";
        Open(project.string());
    }
};

TEST_F(FieldLineTest, RawImageShowsTheFieldSamplesAndEveryLevelKeepsTheSize) {
    ASSERT_NE(mng, nullptr);
    CCrossSection& section = Make();
    section.DrawCrossSection(0, eYLine, Line::eRaw, &bitmap, nullptr);
    ASSERT_NE(bitmap.GetBitmap(), nullptr);
    ASSERT_EQ(bitmap.GetBitmap()->GetWidth(), 391u);
    ASSERT_EQ(bitmap.GetBitmap()->GetHeight(), 500u);
    std::ifstream in(FieldDataPath("cornino/yyline3.DT1"), std::ios::binary);
    const std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(raw.size(), 391u * (128 + 2 * 500));
    CColorMap& map = *section.GetColorMap();
    int differing = 0;
    for (int x = 0; x < 391; ++x)
        for (int y = 0; y < 500; ++y) {
            int16_t sample;
            std::memcpy(&sample, raw.data() + std::size_t(x) * (128 + 2 * 500) + 128 + 2 * y, 2);
            differing += PixelAt(bitmap, x, y) != *map.GetColor(sample);
        }
    EXPECT_EQ(differing, 0);

    SProcessParams& p = *doc.GetProcessParams();
    p.Dewow = true;
    p.BackgroundSubtraction = true;
    p.BackgroundSubtractionLocal = false;
    for (const Line::EProcessLevel level : {Line::eDewow, Line::eBgrSub, Line::eEnvelope}) {
        section.DrawCrossSection(0, eYLine, level, &bitmap, nullptr);
        EXPECT_EQ(bitmap.GetBitmap()->GetWidth(), 391u) << level;
        EXPECT_EQ(bitmap.GetBitmap()->GetHeight(), 500u) << level;
        EXPECT_EQ(GetCursor(), arrow) << level;
    }
}

TEST_F(CrossSectionTest, AcquisitionParametersComeFromTheLine) {
    CCrossSection& section = Make();
    for (const ELineType type : {eXLine, eYLine}) {
        const Line::SGPRParam* param = section.GetGPRParam(1, type);
        ASSERT_NE(param, nullptr) << type;
        EXPECT_EQ(param, mng->GetProcessedLine(1, type)->GetGPRParam()) << type;
        EXPECT_EQ(param->samplesPerTrace, kSamples) << type;
    }
    EXPECT_EQ(section.GetGPRParam(2, eYLine), nullptr);
    EXPECT_EQ(section.GetGPRParam(-1, eXLine), nullptr);
}

} // namespace
