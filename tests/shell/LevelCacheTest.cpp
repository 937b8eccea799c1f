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
    // Opens the project, slices it at 0.25 m when asked (the first opening), writes every
    // slice as the program's table and closes it again.
    std::string Session(const fs::path& project, bool chooseCell) {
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
        const fs::path table = fs::path(home.Root()) / "slices.csv";
        EXPECT_TRUE(doc->GetSlice()->ExportSlices(table.c_str()));
        doc->OnCloseDocument();
        GuiApplication::ProcessEvents();
        return FileBytes(table);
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
};

TEST_F(LevelCache, ACacheMadeUnderOtherSettingsIsMadeAgainAndTheSlicesAreThoseOfAFreshOpening) {
    const StaleCase cases[] = {
        {"time zero",
         [](std::string& p, const fs::path&) {
             SetAttribute(p, "<Settings id=\"S1\"", "timeZeroSample", "23");
         }},
        // In every block: the lines of a grid share their hardware settings.
        {"sampling interval",
         [](std::string& p, const fs::path&) { SetInEvery(p, "<Settings ", "samplingIntervalNs", "0.45"); }},
        {"trace step", [](std::string& p,
                          const fs::path&) { SetAttribute(p, "<Settings id=\"S1\"", "traceStep", "0.12"); }},
        {"antenna separation",
         [](std::string& p, const fs::path&) { SetInEvery(p, "<Receiver ", "x", "0.5"); }},
        {"a position",
         [](std::string& p, const fs::path&) { SetAttribute(p, "<Position x=\"0\" y=\"0\"", "x", "0.5"); }},
        {"a recording replaced by an older one",
         [](std::string&, const fs::path& folder) {
             const fs::path line = folder / "XLINE00.DT1";
             const auto time = fs::last_write_time(line);
             fs::copy_file(folder / "YLINE00.DT1", line, fs::copy_options::overwrite_existing);
             fs::last_write_time(line, time - std::chrono::hours(24));
         }},
        {"the velocity",
         [](std::string& p, const fs::path&) {
             Replace(p, ">0.100000</GPRVelocity>", ">0.080000</GPRVelocity>");
         }},
        {"migration",
         [](std::string& p, const fs::path&) {
             Replace(p, "<Migration>Y</Migration>", "<Migration>N</Migration>");
         }},
    };
    ASSERT_TRUE(started);
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder survey(SurveyFolder::smallOptions());
        const fs::path project = survey.summary().projectPath;
        Session(project, true);
        ASSERT_TRUE(fs::exists(survey.dir() / "temp" / "small-0-X-0[Slice].tmp"));
        std::string text = FileBytes(project);
        c.edit(text, survey.dir());
        std::ofstream(project, std::ios::binary | std::ios::trunc) << text;
        const std::string cached = Session(project, false);
        fs::remove_all(survey.dir() / "temp");
        const std::string fresh = Session(project, false);
        ASSERT_FALSE(fresh.empty());
        EXPECT_TRUE(cached == fresh) << "the slices differ from a fresh computation";
    }
}

TEST_F(LevelCache, TheProgramsOwnSettingsWritesKeepAGoodCache) {
    ASSERT_TRUE(started);
    SurveyFolder survey(SurveyFolder::smallOptions());
    const fs::path project = survey.summary().projectPath;
    const std::string first = Session(project, true);
    const fs::path slice = survey.dir() / "temp" / "small-0-X-0[Slice].tmp";
    ASSERT_TRUE(fs::exists(slice));
    const auto made = fs::last_write_time(slice);
    const std::string again = Session(project, false);
    EXPECT_EQ(fs::last_write_time(slice), made) << "the cached slice level was made again";
    EXPECT_TRUE(first == again);
}

} // namespace
