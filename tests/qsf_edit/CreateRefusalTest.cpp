/*
 * Gives the editor's create command bad folders, bad recordings and bad values, and checks that it
 * fails with the right message and leaves no project behind. Both tables start from the same valid
 * arguments: one varies the files on disk, the other replaces or adds options. Each case gets its
 * own home and folder, so nothing left by one case can decide the next. The last test covers an
 * existing project, which may be replaced only on request.
 */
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
    // Called after the data folder has been made and is still empty, and before the editor runs.
    std::function<void(const fs::path& data)> prepare;
    // A part of the expected output, not the whole of it.
    const char* message;
};

// A complete set of arguments that the editor accepts for good recordings, so a refusal comes from
// what the case changed. The pattern X* means that a recording must start with X to become a line.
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
             // The link's target does not exist, so X2.DT1 is listed in the folder but cannot be
             // opened.
             fs::create_symlink(data / "gone.DT1", data / "X2.DT1");
         },
         "Cannot read"},
        {"recording cut short",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             WriteDt1(data / "X2.DT1", 5, 64, 50.0);
             // Ten bytes are fewer than the 64 samples of a trace take, so the file now ends
             // inside its last trace.
             fs::resize_file(data / "X2.DT1", fs::file_size(data / "X2.DT1") - 10);
         },
         "cut short or damaged"},
        {"not a recording",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             // The length is right for one trace, a 128-byte header and 64 samples of two bytes,
             // or 256 bytes in all. Only the content, all zeros, can give the file away.
             std::ofstream(data / "X2.DT1", std::ios::binary) << std::string(128 + 2 * 64, '\0');
         },
         "not a .DT1 recording"},
        {"sample counts differ",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             // The time window stays at 50 ns, so the sample count is the only thing that differs.
             WriteDt1(data / "X2.DT1", 5, 128, 50.0);
         },
         "do not share one sample count"},
        {"time windows differ",
         [](const fs::path& data) {
             WriteDt1(data / "X1.DT1", 5, 64, 50.0);
             // CreateArgs gives neither a time window nor a sampling interval, so the editor has
             // nothing to settle 50 against 80 ns with and must ask.
             WriteDt1(data / "X2.DT1", 5, 64, 80.0);
         },
         "Give the time window (--time-window) or the sampling interval (--sampling-interval): the lines "
         "disagree: 50 ns in X1; 80 ns in X2."},
        {"no line matches", [](const fs::path& data) { WriteDt1(data / "Y1.DT1", 5, 64, 50.0); },
         "The X lines' pattern \"X*\" matches no recording"},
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
        // Reading a value that was never written gives an empty string, so this holds only if the
        // refused run did not register the project.
        EXPECT_EQ(QsfEdit::EditorRegistry::Read("NEW FILE"), "");
    }
}

// Values that cannot make a project are refused before anything is read.
TEST(EditorCreate, MissingOrWrongValuesAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> change; // options and values replacing the default ones
        const char* message;
    };
    // The limits follow the chosen unit. The lowest velocity, 0.01 m/ns, is 0.01 / 0.3048 =
    // 0.0328084 ft/ns, so 0.01 is refused in feet though it is allowed in metres. Limits on
    // samples come from the recordings made below, which have 64 each: 64.5 and 70 lie beyond
    // them, and --samples 100 contradicts them.
    const Case cases[] = {
        {"no trace step",
         {"--trace-step", "0"},
         "--trace-step: 0 is outside the range the program takes, 0.001 to 1000 m."},
        {"negative separation", {"--separation", "-1"}, "--separation: -1 is outside"},
        {"frequency that is no number", {"--frequency", "nan"}, "--frequency: nan is outside"},
        {"velocity of light in m/s",
         {"--velocity", "3e8"},
         "--velocity: 3e+08 is outside the range the program takes, 0.01 to 0.3 m/ns."},
        {"velocity in feet", {"--unit", "ft", "--velocity", "0.01"}, "0.0328084 to 0.984252 ft/ns"},
        {"unit that is no distance", {"--unit", "ns"}, "not a distance unit"},
        {"two X lines without spacing", {"--x-spacing", "0"}, "--x-spacing: 0 is outside"},
        {"negative spacing", {"--x-spacing", "-2"}, "--x-spacing: -2 is outside"},
        {"time zero beyond the samples", {"--time-zero", "64.5"}, "sample 64.5 lies beyond the 64 samples"},
        {"line time zero beyond the samples",
         {"--time-zero-line", "X2=70"},
         "--time-zero-line: the time zero 70 of X2 lies outside its 64 samples"},
        {"line time zero of no line",
         {"--time-zero-line", "Y*=3"},
         "\"Y*\" matches none of the chosen lines"},
        {"interval and window", {"--time-window", "50", "--sampling-interval", "0.5"}, "not both"},
        {"samples that do not fit", {"--samples", "100"}, "--samples 100 does not fit"},
        {"no date", {"--date", "14/07/2019"}, "--date: \"14/07/2019\" is not a date as YYYY-MM-DD."},
        {"reverse every third", {"--reverse-every", "third"}, "needs odd or even"},
        {"time-zero file that is none",
         {"--time-zero-file", "/nonexistent/zeros"},
         "The time-zero file /nonexistent/zeros cannot be read"},
        {"time-zero file that is a folder", {"--time-zero-file", "/tmp"}, "it must be a regular file"},
        {"reversed line not chosen", {"--reverse", "Y9"}, "not one of the chosen lines"},
        {"reversed pattern that matches nothing",
         {"--reverse", "X?[3-9]"},
         "\"X?[3-9]\" is not one of the chosen"},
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
        // The list holds pairs of option and value. An option that CreateArgs already gives, such
        // as --trace-step, has its value replaced in place; one that it lacks, such as --unit, is
        // added at the end with its value. The search is repeated for each pair because an
        // insertion can invalidate the iterator.
        for (size_t i = 0; i + 1 < c.change.size(); i += 2) {
            auto at = std::find(args.begin(), args.end(), c.change[i]);
            if (at == args.end())
                args.insert(args.end(), {c.change[i], c.change[i + 1]});
            else
                *(at + 1) = c.change[i + 1];
        }
        const EditorRun run = RunEditorProgram(args);
        // Any failing exit code will do here, whereas the test above insists on 1.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(data / "survey.qsf"));
    }
}

TEST(EditorCreate, AnExistingProjectIsKeptUnlessOverwriteIsAsked) {
    const TempHome home;
    const TempFolder folder;
    WriteDt1(folder.dir() / "X1.DT1", 5, 64, 50.0);
    // The text is no project at all, so keeping it shows that the editor refuses because the file
    // exists, whatever it holds.
    const std::string project = folder.Write("survey.qsf", "mine");
    std::vector<std::string> args = CreateArgs(folder.dir(), project);
    EditorRun run = RunEditorProgram(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("already exists"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(project), "mine");
    args.push_back("--overwrite");
    // The arguments are the same but for --overwrite, so that option alone turns the refusal into
    // success.
    run = RunEditorProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadFile(project).find("<QsfProject"), std::string::npos);
}

} // namespace
