// The processed levels cached beside a project, across openings of the real program: a cache
// that another project, other recordings or other processing settings made is made again, and
// the slices written are those of a fresh computation, byte for byte; the program's own
// settings writes keep a good cache. A cache that cannot be written stops and says so once.

#include "common/TempHome.h"

#include "SurveyFolder.h"

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/BusyIndicator.h"
#include "karvel/shell/KVL.h"

#include "common/FileBytes.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

// Replaces the value of an attribute in the first element that starts with `element`.
void SetAttribute(std::string& text, const std::string& element, const std::string& key,
                  const std::string& value) {
    const size_t at = text.find(element);
    ASSERT_NE(at, std::string::npos) << element;
    const size_t name = text.find(" " + key + "=\"", at);
    ASSERT_LT(name, text.find('>', at)) << element << " " << key;
    const size_t begin = name + key.size() + 3;
    text.replace(begin, text.find('"', begin) - begin, value);
}

void SetInEvery(std::string& text, const std::string& element, const std::string& key,
                const std::string& value) {
    for (size_t at = text.find(element); at != std::string::npos; at = text.find(element, at + 1)) {
        std::string rest = text.substr(at);
        SetAttribute(rest, element, key, value);
        text = text.substr(0, at) + rest;
    }
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Sets the text of the one element of that name in the program's settings block.
void SetElement(std::string& text, const std::string& name, const std::string& value) {
    const std::string open = "<" + name;
    size_t at = text.find(open + ">");
    if (at == std::string::npos)
        at = text.find(open + " ");
    ASSERT_NE(at, std::string::npos) << name;
    ASSERT_EQ(text.find(open + ">", at + 1), std::string::npos) << "more than one " << name;
    ASSERT_EQ(text.find(open + " ", at + 1), std::string::npos) << "more than one " << name;
    const size_t begin = text.find('>', at) + 1;
    text.replace(begin, text.find("</" + name + ">", begin) - begin, value);
}

// Replaces a recording by one of the same size and time of change with other samples, as a copy
// made with its time kept (cp -p, tar, unzip) would.
void ReplaceKeepingSizeAndTime(const fs::path& recording) {
    const auto time = fs::last_write_time(recording);
    std::string bytes = FileBytes(recording);
    // Each trace's 16-bit samples in reverse order; the trace headers (128 bytes before each
    // trace's samples) kept.
    const size_t samples = size_t(SurveyFolder::smallOptions().samples);
    const size_t traceBytes = 128 + 2 * samples;
    ASSERT_EQ(bytes.size() % traceBytes, 0u);
    for (size_t trace = 0; trace < bytes.size(); trace += traceBytes) {
        auto* sample = reinterpret_cast<int16_t*>(bytes.data() + trace + 128);
        std::reverse(sample, sample + samples);
    }
    const fs::path copy = recording.string() + ".copy";
    std::ofstream(copy, std::ios::binary) << bytes;
    fs::last_write_time(copy, time);
    fs::rename(copy, recording);
    ASSERT_EQ(fs::last_write_time(recording), time);
}

class LevelCache : public ::testing::Test {
protected:
    LevelCache() {
        fs::create_directories(programDir / "ColMap");
        fs::copy_file(fs::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP/jet.cmp",
                      programDir / "ColMap" / "jet.cmp");
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
        started = app.InitInstance() == TRUE;
        GridSelectionPrompt::Install([](CStringArray*, CArray<int>*, int* result) {
            *result = 0;
            return IDOK;
        });
        app.GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", false);
    }
    ~LevelCache() override {
        GridSelectionPrompt::Install({});
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        unsetenv("KARVEL_PROGRAM_DIR");
        EXPECT_EQ(boxes.Unused(), 0u);
    }

    CKVLDoc* Open(const fs::path& path) {
        auto* doc = dynamic_cast<CKVLDoc*>(app.OpenDocumentFile(path.c_str()));
        GuiApplication::ProcessEvents();
        return doc;
    }
    // What an opening shows: every slice as the program's table and every line's cross-section
    // with its gain.
    struct SShown {
        std::string slices;
        std::string crossSections;
        int sliceCount = 0;
        bool operator==(const SShown&) const = default;
    };

    // Opens the project, slices it at 0.25 m when asked (the first opening), reads what it shows
    // and closes it again.
    SShown Session(const fs::path& project, bool chooseCell) {
        CKVLDoc* doc = Open(project);
        if (!doc) {
            ADD_FAILURE() << "cannot open " << project;
            return {};
        }
        if (chooseCell) {
            SProcessParams params = *doc->GetProcessParams();
            params.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
            doc->SaveProcessParams(&params);
        }
        SShown shown;
        const fs::path table = fs::path(home.Root()) / "slices.csv";
        EXPECT_TRUE(doc->GetSlice()->ExportSlices(table.c_str()));
        shown.slices = FileBytes(table);
        shown.sliceCount = doc->GetSlice()->GetSliceCount();
        CProcessedLineMng* lines = doc->GetLineManager();
        int busy = 0;
        for (const ELineType type : {eXLine, eYLine})
            for (int i = 0; i < lines->GetLineCount(type); ++i) {
                const BrixDataPtr* gained =
                    lines->GetProcessedLine(i, type)->GetProcessedData(CProcessedGridLine::eSecGain, busy);
                if (gained && gained->block)
                    shown.crossSections.append(static_cast<const char*>(gained->block->buffer),
                                               size_t(gained->block->bytes));
            }
        doc->OnCloseDocument();
        GuiApplication::ProcessEvents();
        return shown;
    }

    TempHome home;
    fs::path programDir = fs::path(home.Root()) / "program";
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    CKVLApp app;
    bool started = false;
};

struct StaleCase {
    const char* name;
    // Changes the project text or the survey folder between two openings.
    std::function<void(std::string& project, const fs::path& folder)> edit;
    // The settings under which the cache was made, when not those of the first opening.
    std::function<void(std::string& project)> before = {};
};

void PrintTo(const StaleCase& c, std::ostream* out) {
    *out << c.name;
}

// Each value that the cache's key holds, changed on its own to one that keeps the slice count
// (a changed count would make the cache again for that reason alone).
const StaleCase kStaleCases[] = {
    // The recordings.
    {"TimeZero",
     [](std::string& p, const fs::path&) { SetAttribute(p, "<Settings id=\"S1\"", "timeZeroSample", "23"); }},
    // In every block: the lines of a grid share their hardware settings.
    {"SamplingInterval",
     [](std::string& p, const fs::path&) { SetInEvery(p, "<Settings ", "samplingIntervalNs", "0.401"); }},
    {"TraceStep",
     [](std::string& p, const fs::path&) { SetAttribute(p, "<Settings id=\"S1\"", "traceStep", "0.13"); }},
    {"Frequency",
     [](std::string& p, const fs::path&) { SetInEvery(p, "<Settings ", "frequencyMHz", "400"); }},
    {"AntennaSeparation", [](std::string& p, const fs::path&) { SetInEvery(p, "<Receiver ", "x", "0.1"); }},
    {"APosition",
     [](std::string& p, const fs::path&) { SetAttribute(p, "<Position x=\"0\" y=\"0\"", "x", "-0.1"); }},
    {"ARecordingReplacedByAnOlderOne",
     [](std::string&, const fs::path& folder) {
         const fs::path line = folder / "XLINE00.DT1";
         const auto time = fs::last_write_time(line);
         fs::copy_file(folder / "YLINE00.DT1", line, fs::copy_options::overwrite_existing);
         fs::last_write_time(line, time - std::chrono::hours(24));
     }},
    {"ARecordingReplacedByACopyWithItsTimeKept",
     [](std::string&, const fs::path& folder) { ReplaceKeepingSizeAndTime(folder / "XLINE00.DT1"); }},
    // The processing, level by level.
    {"Dewow", [](std::string& p, const fs::path&) { SetElement(p, "Dewow", "N"); }},
    {"BackgroundSubtraction",
     [](std::string& p, const fs::path&) { SetElement(p, "BackgroundSubtraction", "N"); }},
    // The grid's average trace: another line's recording changes every line's background.
    {"AnotherLinesRecording",
     [](std::string&, const fs::path& folder) { ReplaceKeepingSizeAndTime(folder / "YLINE01.DT1"); }},
    {"LocalBackgroundSubtraction",
     [](std::string& p, const fs::path&) { SetElement(p, "BackgroundSubtractionLocal", "Y"); }},
    {"LocalBackgroundWindow",
     [](std::string& p, const fs::path&) { SetElement(p, "BgrSubLocalValue", "2.000000"); },
     [](std::string& p) {
         Replace(p, "<BackgroundSubtractionLocal>N</BackgroundSubtractionLocal>",
                 "<BackgroundSubtractionLocal>Y</BackgroundSubtractionLocal>"
                 "<BgrSubLocalValue units=\"m\">1.000000</BgrSubLocalValue>");
     }},
    {"Migration", [](std::string& p, const fs::path&) { SetElement(p, "Migration", "N"); }},
    {"Velocity", [](std::string& p, const fs::path&) { SetElement(p, "GPRVelocity", "0.100200"); }},
    {"Envelope", [](std::string& p, const fs::path&) { SetElement(p, "Envelope", "N"); }},
    {"AmplitudeEqualisation",
     [](std::string& p, const fs::path&) { SetElement(p, "AmplitudeEqualization", "N"); }},
    {"EqualisationAttenuation",
     [](std::string& p, const fs::path&) { SetElement(p, "AmplitudeAttenuation", "7.5"); }},
    {"EqualisationStartGain",
     [](std::string& p, const fs::path&) { SetElement(p, "AmpEqStartGain", "3.5"); }},
    {"EqualisationMaximumGain",
     [](std::string& p, const fs::path&) { SetElement(p, "AmpEqMaxGain", "9.5"); }},
    {"CellSize", [](std::string& p, const fs::path&) { SetElement(p, "SliceResolution", "0.245000"); }},
    {"SliceThickness", [](std::string& p, const fs::path&) { SetElement(p, "SliceThickness", "0.050100"); }},
    {"SliceOverlap", [](std::string& p, const fs::path&) { SetElement(p, "SliceOverlap", "0.2"); }},
    // By time, the thickness is a time.
    {"SliceByTime",
     [](std::string& p, const fs::path&) {
         SetElement(p, "SliceByTime", "Y");
         Replace(p, "<SliceThickness units=\"m\">0.050000", "<SliceThickness units=\"ns\">0.990000");
     }},
    {"CrossSectionGain", [](std::string& p, const fs::path&) { SetElement(p, "Gain", "N"); }},
    {"GainAttenuation", [](std::string& p, const fs::path&) { SetElement(p, "Media_Attenuation", "5.5"); }},
    {"GainStart", [](std::string& p, const fs::path&) { SetElement(p, "Start_Gain", "2.5"); }},
    {"GainMaximum", [](std::string& p, const fs::path&) { SetElement(p, "Maximum_Gain", "9.5"); }},
};

class StaleLevelCache : public LevelCache, public ::testing::WithParamInterface<StaleCase> {
protected:
    void Edit(const fs::path& project, const std::function<void(std::string&)>& edit) {
        std::string text = FileBytes(project);
        edit(text);
        std::ofstream(project, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_P(StaleLevelCache, ACacheMadeUnderOtherSettingsIsMadeAgainAndShowsWhatAFreshOpeningShows) {
    const StaleCase& c = GetParam();
    ASSERT_TRUE(started);
    SurveyFolder survey(SurveyFolder::smallOptions());
    const fs::path project = survey.summary().projectPath;
    Session(project, true);
    // The user's gains and depth limit: estimated anew from the changed recordings, they would
    // change the key of the levels after them whatever else the key holds.
    Edit(project, [&](std::string& text) {
        SetElement(text, "AmplitudeEqualizationUser", "Y");
        SetElement(text, "AmpEqMaxGain", "20.0");
        SetElement(text, "User_Gain", "Y");
        SetElement(text, "Maximum_Gain", "50.0");
        Replace(
            text, "<MaxSliceDepthUser>N</MaxSliceDepthUser>",
            "<MaxSliceDepthUser>Y</MaxSliceDepthUser><MaxSliceDepth units=\"m\">2.500000</MaxSliceDepth>");
        if (c.before)
            c.before(text);
    });
    const SShown made = Session(project, false);
    ASSERT_TRUE(fs::exists(survey.dir() / "temp" / "small-0-X-0[Slice].tmp"));
    ASSERT_TRUE(fs::exists(survey.dir() / "temp" / "small-0-X-0[SecGain].tmp"));
    Edit(project, [&](std::string& text) { c.edit(text, survey.dir()); });
    const SShown cached = Session(project, false);
    fs::remove_all(survey.dir() / "temp");
    const SShown fresh = Session(project, false);
    ASSERT_FALSE(fresh.slices.empty());
    EXPECT_EQ(fresh.sliceCount, made.sliceCount) << "the change must keep the slice count";
    EXPECT_FALSE(fresh == made) << "the change must change what the program shows";
    EXPECT_TRUE(cached.slices == fresh.slices) << "the slices differ from a fresh computation";
    EXPECT_TRUE(cached.crossSections == fresh.crossSections)
        << "the cross-sections differ from a fresh computation";
}

INSTANTIATE_TEST_SUITE_P(EveryValueOfTheKey, StaleLevelCache, ::testing::ValuesIn(kStaleCases),
                         [](const ::testing::TestParamInfo<StaleCase>& info) { return info.param.name; });

TEST_F(LevelCache, TheProgramsOwnSettingsWritesKeepAGoodCache) {
    ASSERT_TRUE(started);
    SurveyFolder survey(SurveyFolder::smallOptions());
    const fs::path project = survey.summary().projectPath;
    const SShown first = Session(project, true);
    const fs::path slice = survey.dir() / "temp" / "small-0-X-0[Slice].tmp";
    ASSERT_TRUE(fs::exists(slice));
    const auto made = fs::last_write_time(slice);
    const SShown again = Session(project, false);
    EXPECT_EQ(fs::last_write_time(slice), made) << "the cached slice level was made again";
    EXPECT_TRUE(first == again);
}

} // namespace
