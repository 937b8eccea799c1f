/*
 * Runs CDocIniSettings on a real ini file in a temporary folder and checks both the settings it
 * fills and the text the file holds afterwards. A test writes a starting file, or none, sets what
 * the fake grid answers, then loads. A key that is read but absent or out of range yields its
 * default, and that default goes into the file, so one load can change what the next one reads.
 * Tests that loop over cases therefore rewrite the file before each load.
 */
#include "FakeGridFacts.h"

#include "common/TempFolder.h"
#include "karvel/doc/DocIniSettings.h"
#include "karvel/settings/KVLSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Write and Lines use plain streams on the file that ini works on, so the tests depend on ini
// noticing text written after Initialize and on its own writes reaching the disk before Lines
// reads.
class DocIniSettingsTest : public ::testing::Test {
protected:
    DocIniSettingsTest() {
        path = (folder.dir() / "kvl.ini").string();
        ini.Initialize(path.c_str(), false);
        settings.Clear();
    }

    // The file's lines, blank ones left out.
    std::vector<std::string> Lines() const {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // The carriage return goes first, so that a line holding nothing else counts as blank
            // below.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                lines.push_back(line);
        }
        return lines;
    }
    // The temporary stream empties the file and closes at the end of the statement, so the text is
    // in place before the next load.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    // The text of a key of a section; "(none)" when it is not there.
    std::string Value(const std::string& section, const std::string& key) const {
        bool inSection = false;
        for (const std::string& line : Lines()) {
            // Each header decides anew, because Slice_Sensitivity and Contrast occur in two
            // sections. front() needs a character, which Lines provides by dropping blank lines.
            if (line.front() == '[')
                inSection = line == "[" + section + "]";
            else if (inSection && line.rfind(key + "=", 0) == 0)
                return line.substr(key.size() + 1);
        }
        return "(none)";
    }
    bool HasKey(const std::string& key) const {
        for (const std::string& line : Lines())
            if (line.rfind(key + "=", 0) == 0)
                return true;
        return false;
    }
    // The view is loaded before the processing values, which is why [Processing] comes last in a
    // fresh file. A test without a settings block cannot use this, as LoadProcessing must return
    // true here.
    void LoadBoth() {
        CDocIniSettings loader(ini, grid);
        maxLength = loader.LoadView(settings, settings);
        EXPECT_TRUE(loader.LoadProcessing(settings, settings));
    }

    TempFolder folder;
    std::string path;
    INIAccess ini;
    FakeGridFacts grid;
    SKVLSettings settings;
    int maxLength = -1;
};

TEST_F(DocIniSettingsTest, AFreshFileFillsWithTheKeysReadInReadingOrder) {
    // Unlike the metres in the rest of the fake, so DisplayUnit below can only come from here.
    grid.block.positionUnit = KTQ::eFoot;
    LoadBoth();
    // The DataLimit sides, InterpolationLimit and MaxSliceDepth are absent: with DataLimitType 0
    // and both User switches at N their values come from the grid. XY_Slice is present because the
    // fake has lines both ways, 3 and 2.
    const std::vector<std::string> expected{
        "[General]",
        "Cursor_Colour=255,0,0",
        "Lines_Colour=192,192,192",
        "Scale_Colour=0,0,0",
        "MAX_LENGTH=25",
        "[Slice]",
        "Slice_Sensitivity=100",
        "Contrast=0",
        "Colour_Map=jet.cmp",
        "XY_Slice=2",
        "[Cross-Section]",
        "Full_Depth=Y",
        "Slice_Sensitivity=100",
        "Contrast=0",
        "Colour_Map=bone.cmp",
        "Gain=Y",
        "User_Gain=N",
        "Media_Attenuation=2.000000",
        "Start_Gain=1.000000",
        "Maximum_Gain=500.000000",
        "[Processing]",
        "DataLimitType=0",
        "GPRVelocity=0.1 m/ns",
        "SliceThickness=25 mm",
        "SliceOverlap=0.000000",
        "AmplitudeAttenuation=1.000000",
        "AmpEqMaxGain=2000.000000",
        "AmpEqStartGain=1.000000",
        "BackgroundSubtraction=Y",
        "BackgroundSubtractionLocal=N",
        "BgrSubLocalValue=0 m",
        "AmplitudeEqualization=Y",
        "AmplitudeEqualizationUser=N",
        "Migration=Y",
        "Dewow=Y",
        "Envelope=Y",
        "SliceByTime=N",
        "SliceProcessing=Y",
        "InterpolationLimitUser=N",
        "MaxSliceDepthUser=N",
        "HighResolution=1000",
        "MediumResolution=500",
        "LowResolution=250",
        "AutoProcessingDlgOpen=Y",
    };
    EXPECT_EQ(Lines(), expected);

    // What the defaults and the grid give.
    EXPECT_EQ(maxLength, 25);
    EXPECT_EQ(settings.Cursor_Colour, RGB(255, 0, 0));
    EXPECT_EQ(settings.Lines_Colour, RGB(192, 192, 192));
    EXPECT_STREQ(settings.Slice_Colour_Map, "jet.cmp");
    EXPECT_STREQ(settings.CrossSection_Colour_Map, "bone.cmp");
    EXPECT_TRUE(settings.Full_Depth);
    EXPECT_EQ(settings.ActiveGain.Maximum_Gain, 500.0);
    EXPECT_EQ(settings.IniGain.Start_Gain, 1.0);
    EXPECT_EQ(settings.IniGain.Maximum_Gain, 500.0);
    EXPECT_EQ(settings.GPRVelocity.value, 0.1);
    EXPECT_EQ(settings.GPRVelocity.unit, KTQ::eMeterPerNanosecond);
    EXPECT_EQ(settings.SliceThickness.value, 25.0);
    EXPECT_EQ(settings.SliceThickness.unit, KTQ::eMillimeter);
    EXPECT_EQ(settings.BgrSubLocalValue.unit, KTQ::eMeter);
    EXPECT_EQ(settings.DataLimit.right, grid.bounds.right); // the grid's outer rectangle
    EXPECT_EQ(grid.boundsAsked, 0);
    EXPECT_EQ(settings.InterpolationLimit.value, 3.0); // 1.5 times the separation
    EXPECT_EQ(settings.MaxSliceDepth.value, grid.maxDepth.value);
    EXPECT_EQ(settings.SliceResolution.value, 0.0);
    EXPECT_EQ(settings.SliceResolution.unit, KTQ::eMeter);
    EXPECT_EQ(settings.DisplayUnit, KTQ::eFoot);
    EXPECT_TRUE(settings.AutoProcessingDlgOpen);
}

// One unit serves the whole rectangle, the foot named in DataLimitTop, and the numbers are taken
// as written without conversion: 1.5m gives bottom 1.5.
TEST_F(DocIniSettingsTest, UsersRectangleTakesTheUnitOfItsTopSide) {
    Write("[Processing]\nDataLimitType=3\nDataLimitBottom=1.5m\nDataLimitTop=12 ft\nDataLimitLeft=-2\n"
          "DataLimitRight=30.25m\n");
    LoadBoth();
    EXPECT_EQ(settings.DataLimitType, 3);
    // Still the fake's starting value: with type 3 the grid is not asked.
    EXPECT_EQ(grid.boundsAsked, -1);
    const KTQ::SRectMeasure& r = settings.DataLimit;
    EXPECT_EQ(r.unit, KTQ::eFoot);
    EXPECT_EQ(r.bottom, 1.5);
    EXPECT_EQ(r.top, 12.0);
    EXPECT_EQ(r.left, -2.0);
    EXPECT_EQ(r.right, 30.25);
}

TEST_F(DocIniSettingsTest, AMissingUsersRectangleIsWrittenFromTheDefaultPieces) {
    Write("[Processing]\nDataLimitType=3\n");
    LoadBoth();
    EXPECT_TRUE(HasKey("DataLimitBottom"));
    const std::vector<std::string> lines = Lines();
    // Positions 0 and 1 hold the [Processing] header and DataLimitType from the starting file, so
    // the four new keys stand at 2 to 5.
    const std::vector<std::string> rectangle(lines.begin() + 2, lines.begin() + 6);
    // The pieces keep their blanks; the top side, read once more for its unit, comes back trimmed.
    EXPECT_EQ(rectangle, (std::vector<std::string>{"DataLimitBottom=0.0m", "DataLimitTop=1.0m",
                                                   "DataLimitLeft= 0.0m", "DataLimitRight= 1.0m"}));
    EXPECT_EQ(settings.DataLimit.top, 1.0);
    EXPECT_EQ(settings.DataLimit.unit, KTQ::eMeter);
}

// The grid would give 3.0 and 3.25 metres, so the numbers checked here can only come from the
// file. A depth may also be a time, such as 60 ns.
TEST_F(DocIniSettingsTest, UsersLimitsAreReadOnlyWhenTheUserChoseThem) {
    Write("[Processing]\nInterpolationLimitUser=Y\nInterpolationLimit=4.5 ft\nMaxSliceDepthUser=Y\n"
          "MaxSliceDepth=60 ns\n");
    LoadBoth();
    EXPECT_EQ(settings.InterpolationLimit.value, 4.5);
    EXPECT_EQ(settings.InterpolationLimit.unit, KTQ::eFoot);
    EXPECT_EQ(settings.MaxSliceDepth.value, 60.0);
    EXPECT_EQ(settings.MaxSliceDepth.unit, KTQ::eNanosecond);
}

// A text without a unit gives eUnitNone, and one without a number gives 0.0 with its own unit. An
// overflow such as 1e999 takes the whole default instead, unit included: -1e999 ft/ns comes back
// as 0.1 metres per nanosecond.
TEST_F(DocIniSettingsTest, MeasureTextsGiveTheirNumberAndTheUnitNamedInThem) {
    struct Case {
        const char* text;
        double value;
        KTQ::EUnitType unit;
    };
    for (const Case& c : {Case{"0.12", 0.12, KTQ::eUnitNone}, Case{"0.3 ft/ns", 0.3, KTQ::eFootPerNanosecond},
                          Case{"m/ns", 0.0, KTQ::eMeterPerNanosecond}, Case{" 25mm", 25.0, KTQ::eMillimeter},
                          // No finite number: the default.
                          Case{"1e999 m/ns", 0.1, KTQ::eMeterPerNanosecond},
                          Case{"-1e999 ft/ns", 0.1, KTQ::eMeterPerNanosecond}}) {
        SCOPED_TRACE(c.text);
        Write(std::string("[Processing]\nGPRVelocity=") + c.text + "\n");
        const KTQ::SMeasure m =
            CDocIniSettings(ini, grid).ReadMeasure("Processing", "GPRVelocity", "0.1 m/ns");
        EXPECT_EQ(m.value, c.value);
        EXPECT_EQ(m.unit, c.unit);
    }
}

// With lines one way only there is nothing to choose: Y alone gives 1, X alone gives 0, and no key
// is made. With both, the default 2 is used and written.
TEST_F(DocIniSettingsTest, AGridOfOneDirectionDecidesTheSlicedLinesWithoutTouchingTheKey) {
    struct Case {
        int xLines, yLines;
        int expected;
        bool keyWritten;
    };
    for (const Case& c : {Case{0, 4, 1, false}, Case{4, 0, 0, false}, Case{4, 4, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.xLines) + "/" + std::to_string(c.yLines));
        Write("");
        grid.xLines = c.xLines;
        grid.yLines = c.yLines;
        CDocIniSettings(ini, grid).LoadView(settings, settings);
        EXPECT_EQ(settings.XY_Slice, c.expected);
        EXPECT_EQ(HasKey("XY_Slice"), c.keyWritten);
    }
}

// User_Gain decides what becomes of an AutoGain left from earlier: N empties it and sets
// AutoGainDue, while yes, here in lower case, leaves both alone.
TEST_F(DocIniSettingsTest, AutomaticGainStartsEmptyAndDue) {
    settings.AutoGain = SGainParams{1.0, 2.0, 3.0, true};
    Write("[Cross-Section]\nUser_Gain=N\n");
    CDocIniSettings(ini, grid).LoadView(settings, settings);
    EXPECT_EQ(settings.AutoGain.Start_Gain, 0.0);
    EXPECT_EQ(settings.AutoGain.Maximum_Gain, 0.0);
    EXPECT_FALSE(settings.AutoGain.Valid);
    EXPECT_TRUE(settings.AutoGainDue);

    // The first load changed both, so they are set again. Start_Gain is the second member, hence
    // the 2.0 below.
    settings.AutoGain = SGainParams{1.0, 2.0, 3.0, true};
    settings.AutoGainDue = false;
    Write("[Cross-Section]\nUser_Gain=y\n");
    CDocIniSettings(ini, grid).LoadView(settings, settings);
    EXPECT_EQ(settings.AutoGain.Start_Gain, 2.0);
    EXPECT_FALSE(settings.AutoGainDue);
}

// Text after the number is dropped, as in 12 chars. Without a leading number, or with one too
// small such as 3, the default 25 holds.
TEST_F(DocIniSettingsTest, LongestProjectNameIsTheLeadingNumberOfItsText) {
    for (const auto& [text, expected] :
         {std::pair{"40", 40}, std::pair{"abc", 25}, std::pair{"12 chars", 12}, std::pair{"3", 25}}) {
        SCOPED_TRACE(text);
        Write(std::string("[General]\nMAX_LENGTH=") + text + "\n");
        EXPECT_EQ(CDocIniSettings(ini, grid).LoadView(settings, settings), expected);
    }
}

// Each row stores one text, loads everything, then checks the value taken and the text left
// behind. Refused are overflows, nan, inf, numbers out of range such as Contrast 101, and colours
// with a part above 255 or missing. The rows with 55, 30, 0.08 m/ns and 10,20,30 are accepted and
// must stay as they are.
TEST_F(DocIniSettingsTest, ValuesOutsideWhatTheProgramCanUseReadAsTheDefaultAndAreWrittenBack) {
    using Read = std::function<double(const SKVLSettings&)>;
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        Read read; // the value the program took; null where only the file shows it
        double taken;
        const char* after; // the key's text in the file afterwards
    };
    // A double holds the int and colour values used here exactly, so one reader type serves the
    // whole table.
    const Read sliceSensitivity = [](const SKVLSettings& s) { return s.Slice_Sensitivity; };
    const Read sliceContrast = [](const SKVLSettings& s) { return s.Slice_Contrast; };
    const Read crossSensitivity = [](const SKVLSettings& s) { return s.CrossSection_Sensitivity; };
    const Read crossContrast = [](const SKVLSettings& s) { return s.CrossSection_Contrast; };
    const Read velocity = [](const SKVLSettings& s) { return s.GPRVelocity.value; };
    const Read thickness = [](const SKVLSettings& s) { return s.SliceThickness.value; };
    const Case cases[] = {
        {"Slice", "Slice_Sensitivity", "1e999", sliceSensitivity, 100, "100"},
        {"Slice", "Slice_Sensitivity", "nan", sliceSensitivity, 100, "100"},
        {"Slice", "Slice_Sensitivity", "55", sliceSensitivity, 55, "55"},
        {"Slice", "Contrast", "-99999999999", sliceContrast, 0, "0"},
        {"Slice", "Contrast", "101", sliceContrast, 0, "0"},
        {"Slice", "XY_Slice", "3", [](const SKVLSettings& s) { return s.XY_Slice; }, 2, "2"},
        {"Cross-Section", "Slice_Sensitivity", "-1", crossSensitivity, 100, "100"},
        {"Cross-Section", "Contrast", "99999999999", crossContrast, 0, "0"},
        {"Cross-Section", "Contrast", "30", crossContrast, 30, "30"},
        {"Cross-Section", "Media_Attenuation", "-2",
         [](const SKVLSettings& s) { return s.ActiveGain.Media_Attenuation; }, 2.0, "2.000000"},
        {"Cross-Section", "Start_Gain", "1e999", [](const SKVLSettings& s) { return s.IniGain.Start_Gain; },
         1.0, "1.000000"},
        {"Cross-Section", "Maximum_Gain", "40000",
         [](const SKVLSettings& s) { return s.IniGain.Maximum_Gain; }, 500.0, "500.000000"},
        {"Processing", "DataLimitType", "7", [](const SKVLSettings& s) { return s.DataLimitType; }, 0, "0"},
        {"Processing", "SliceOverlap", "100", [](const SKVLSettings& s) { return s.SliceOverlap; }, 0.0,
         "0.000000"},
        {"Processing", "AmplitudeAttenuation", "-1",
         [](const SKVLSettings& s) { return s.AmplitudeAttenuation; }, 1.0, "1.000000"},
        {"Processing", "AmpEqMaxGain", "inf", [](const SKVLSettings& s) { return s.AmpEqMaxGain; }, 2000.0,
         "2000.000000"},
        {"Processing", "AmpEqStartGain", "1e5", [](const SKVLSettings& s) { return s.AmpEqStartGain; }, 1.0,
         "1.000000"},
        {"Processing", "GPRVelocity", "-0.1 m/ns", velocity, 0.1, "0.1 m/ns"},
        {"Processing", "GPRVelocity", "0.08 m/ns", velocity, 0.08, "0.08 m/ns"},
        {"Processing", "SliceThickness", "1e999 mm", thickness, 25.0, "25 mm"},
        {"Processing", "HighResolution", "0", nullptr, 0, "1000"},
        {"Processing", "MediumResolution", "-3", nullptr, 0, "500"},
        {"Processing", "LowResolution", "99999999999", nullptr, 0, "250"},
        {"General", "MAX_LENGTH", "-5", nullptr, 0, "25"},
        {"General", "Cursor_Colour", "300,0,0", [](const SKVLSettings& s) { return s.Cursor_Colour; },
         RGB(255, 0, 0), "255,0,0"},
        {"General", "Lines_Colour", "1,2", [](const SKVLSettings& s) { return s.Lines_Colour; },
         RGB(192, 192, 192), "192,192,192"},
        {"General", "Scale_Colour", "10,20,30", [](const SKVLSettings& s) { return s.Scale_Colour; },
         RGB(10, 20, 30), "10,20,30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.stored);
        Write(std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n");
        // Without this, a field the load failed to set could still hold a fitting value from the
        // row before.
        settings.Clear();
        LoadBoth();
        // nullptr makes an empty std::function, which tests false and would throw if called; the
        // resolutions and MAX_LENGTH are judged by the file alone.
        if (c.read) {
            EXPECT_EQ(c.read(settings), c.taken);
        }
        EXPECT_EQ(Value(c.section, c.key), c.after);
    }
}

// Sides are judged one by one: top keeps 12 while the others fall back to their own defaults. -2e7
// is finite, yet beyond the accepted range.
TEST_F(DocIniSettingsTest, AUsersRectangleSideBeyondAnyGridReadsAsItsDefaultPiece) {
    Write("[Processing]\nDataLimitType=3\nDataLimitBottom=1e999m\nDataLimitTop=12 m\nDataLimitLeft=-2e7\n"
          "DataLimitRight=nan\n");
    LoadBoth();
    const KTQ::SRectMeasure& r = settings.DataLimit;
    EXPECT_EQ(r.bottom, 0.0);
    EXPECT_EQ(r.top, 12.0);
    EXPECT_EQ(r.left, 0.0);
    EXPECT_EQ(r.right, 1.0);
    EXPECT_EQ(Value("Processing", "DataLimitBottom"), "0.0m");
    // The leading blank is part of the default piece, and Value does not trim.
    EXPECT_EQ(Value("Processing", "DataLimitLeft"), " 0.0m");
    EXPECT_EQ(Value("Processing", "DataLimitRight"), " 1.0m");
}

// LoadProcessing is called alone because LoadView would put keys in the file. The velocity starts
// at 0.07, not the default 0.1, so a load that ran anyway would show.
TEST_F(DocIniSettingsTest, WithoutAProjectNoProcessingKeyIsReadOrMade) {
    grid.hasBlock = false;
    settings.GPRVelocity = KTQ::SMeasure(0.07, KTQ::eMeterPerNanosecond);
    EXPECT_FALSE(CDocIniSettings(ini, grid).LoadProcessing(settings, settings));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(settings.GPRVelocity.value, 0.07);
}

// The whole file is compared, so an extra key made by the save would fail.
TEST_F(DocIniSettingsTest, OnlyTheDialogSwitchIsWrittenOnItsOwn) {
    Write("[Processing]\nAutoProcessingDlgOpen=Y\n");
    CDocIniSettings(ini, grid).SaveAutoProcessingDlgOpen(false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Processing]", "AutoProcessingDlgOpen=N"}));
}

} // namespace
