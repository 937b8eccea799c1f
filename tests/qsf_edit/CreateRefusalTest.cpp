#include "EditorRun.h"

#include "platform/qsf_edit/EditorRegistry.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

struct RefusalCase {
    const char* name;
    std::function<void(const fs::path& data)> prepare;
    const char* message;
};

std::vector<std::string> CreateArgs(const fs::path& data, const fs::path& project) {
    return {"--create", data.string(),  "--out", project.string(), "--x-lines", "X*",          "--x-spacing",
            "1",        "--trace-step", "0.1",   "--separation",   "0.2",       "--frequency", "250"};
}

// Bad input gives a clear message, exit code 1, no project file and nothing in the registry.
TEST(EditorCreate, BadInputIsRefusedAndWritesNothing) {
    const RefusalCase cases[] = {
        {"missing folder", [](const fs::path& data) { fs::remove(data); }, "does not exist"},
        {"no recordings", [](const fs::path& data) { std::ofstream(data / "notes.txt") << "x"; },
         "holds no .DT1 files"},
        {"unreadable recording",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             fs::create_symlink(data / "gone.DT1", data / "X2.DT1");
         },
         "Cannot read"},
        {"recording cut short",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             WriteDt1(data / "X2.DT1", 5, 64, 50.0);
             fs::resize_file(data / "X2.DT1", fs::file_size(data / "X2.DT1") - 10);
         },
         "cut short or damaged"},
        {"not a recording",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             std::ofstream(data / "X2.DT1", std::ios::binary) << std::string(128 + 2 * 64, '\0');
         },
         "not a .DT1 recording"},
        {"sample counts differ",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             WriteDt1(data / "X2.DT1", 5, 128, 50.0);
         },
         "do not share one sample count"},
        {"time windows differ",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             WriteDt1(data / "X2.DT1", 5, 64, 80.0);
         },
         "do not share one sample count and time window"},
        {"no line matches", [](const fs::path& data) { WriteDt1(data / "Y1.DT1", 5, 64, 50.0); },
         "No recording"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempHome home;
        const TempFolder folder;
        const fs::path data = folder.dir() / "data";
        fs::create_directory(data);
        c.prepare(data);
        const fs::path project = folder.dir() / "survey.qsf";
        const EditorRun run = RunEditorProgram(CreateArgs(data, project));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(project));
        EXPECT_EQ(QsfEdit::EditorRegistry::Read("NEW FILE"), "");
    }
}

// Values that cannot make a project are refused before anything is read.
TEST(EditorCreate, MissingOrWrongValuesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> change; // option and value replacing the default one
        const char* message;
    };
    const Case cases[] = {
        {"no trace step", {"--trace-step", "0"}, "trace step"},
        {"negative separation", {"--separation", "-1"}, "antenna separation"},
        {"unit that is no distance", {"--unit", "ns"}, "not a distance unit"},
        {"two X lines without spacing", {"--x-spacing", "0"}, "spacing of the X lines"},
        {"time zero outside the trace", {"--time-zero", "64"}, "inside the trace"},
        {"reversed line not chosen", {"--reverse", "Y9"}, "not one of the chosen lines"},
        {"project outside the folder", {"--out", "/tmp/elsewhere/survey.qsf"}, "must lie in the folder"},
        {"number with junk", {"--frequency", "250MHz"}, "needs a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempHome home;
        const TempFolder folder;
        const fs::path data = folder.dir() / "data";
        fs::create_directory(data);
        WriteDt1(data / "X1.DT1", 5, 64, 50.0);
        WriteDt1(data / "X2.DT1", 5, 64, 50.0);
        std::vector<std::string> args = CreateArgs(data, data / "survey.qsf");
        auto at = std::find(args.begin(), args.end(), c.change[0]);
        if (at == args.end())
            args.insert(args.end(), c.change.begin(), c.change.end());
        else
            *(at + 1) = c.change[1];
        const EditorRun run = RunEditorProgram(args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(data / "survey.qsf"));
    }
}

TEST(EditorCreate, AnExistingProjectIsKeptUnlessOverwriteIsAsked) {
    const TempHome home;
    const TempFolder folder;
    WriteDt1(folder.dir() / "X1.DT1", 5, 64, 50.0);
    const std::string project = folder.Write("survey.qsf", "mine");
    std::vector<std::string> args = CreateArgs(folder.dir(), project);
    EditorRun run = RunEditorProgram(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("already exists"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(project), "mine");
    args.push_back("--overwrite");
    run = RunEditorProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadFile(project).find("<QsfProject"), std::string::npos);
}

} // namespace
