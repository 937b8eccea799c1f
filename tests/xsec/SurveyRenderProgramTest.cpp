// The survey-render program itself: what it refuses ends it with a status other than 0 and the
// program's own message on its standard error.
#include "SurveyFolder.h"
#include "common/TempFolder.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status stays -1 unless the child ended by a normal exit, so a failed pipe or fork, or death
// by a signal, can't be mistaken for an exit code, which lies in 0 to 255.
struct RenderRun {
    int status = -1;
    std::string errors;
};

// The program with an argument vector, no shell in between; its standard output is dropped.
RenderRun RunRender(const std::vector<std::string>& arguments) {
    RenderRun run;
    int ends[2];
    if (pipe(ends) != 0)
        return run;
    // execv takes pointers to non-const char, hence the casts. The pointers refer to the caller's
    // strings, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(SURVEY_RENDER_PROGRAM)};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The duplicated descriptors stay open across execv, so the child can close both original
        // pipe ends afterwards.
        dup2(ends[1], STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers that the
        // child copied from the test process, and 127 matches neither status the tests expect.
        _exit(127);
    }
    // The parent must give up its own write end, or read would never report end of file and the
    // loop below would hang. After a failed fork this leaves no writer, so the loop ends at once.
    close(ends[1]);
    char buffer[4096];
    ssize_t n;
    // The pipe is drained before waitpid, because a child blocked on a full pipe would never exit.
    while ((n = read(ends[0], buffer, sizeof buffer)) > 0)
        run.errors.append(buffer, std::size_t(n));
    close(ends[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// Changes the first occurrence only. When the text is absent the assertion records a failure and
// leaves this function with the file untouched, but the calling test carries on.
void Replace(const fs::path& path, const std::string& from, const std::string& to) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The folder is set in this process's environment, which the child started by execv inherits.
class SurveyRenderProgram : public ::testing::Test {
protected:
    SurveyRenderProgram() {
        setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
        fs::create_directory(program.dir() / "COLMAP");
        for (const char* name : {"bone.cmp", "jet.cmp"})
            std::ofstream(program.dir() / "COLMAP" / name) << "two colours\n0,0,0\n1,1,1\n";
        std::ofstream(program.dir() / "COLMAP" / "empty.cmp") << "a description and no colour\n";
    }
    ~SurveyRenderProgram() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    TempHome home;
    TempFolder program;
};

TEST_F(SurveyRenderProgram, WhatTheProgramRefusesEndsWithItsMessage) {
    const struct {
        const char* what;
        // An empty function leaves the generated project as it is, so the refusal has to come from
        // the options.
        std::function<void(const fs::path&)> edit;
        std::vector<std::string> options;
        std::string message; // the first line at least
    } cases[] = {
        {"a colour map without colours",
         nullptr,
         {"--colour-map", "empty.cmp"},
         "survey-render: colour map empty.cmp: An error occurred reading colour map file:"},
        {"a cross-section colour map without colours",
         nullptr,
         {"--xsec-colour-map", "empty.cmp"},
         "survey-render: colour map empty.cmp: An error occurred reading colour map file:"},
        {"a colour map name longer than a file name may be",
         nullptr,
         {"--colour-map", std::string(300, 'c') + ".cmp"},
         "survey-render: colour map " + std::string(300, 'c') + ".cmp cannot be read: "},
        {"data format 3",
         [](const fs::path& p) { Replace(p, "format=\"2\"", "format=\"3\""); },
         {},
         "The QSF file contains malformed data.\nOperation Aborted.\n"},
        {"survey mode 1",
         [](const fs::path& p) { Replace(p, "surveyMode=\"0\"", "surveyMode=\"1\""); },
         {},
         "Lines in the grid do not have consistent GPR hardware settings.\nThe following problems were "
         "found:\n    Lines do not have survey mode set to reflective.\n"},
        {"rotation 0,0",
         [](const fs::path& p) { Replace(p, "<Rotation x=\"1\" y=\"0\"", "<Rotation x=\"0\" y=\"0\""); },
         {},
         "The grid is rotated and/or offset.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a survey of its own, since an edit rewrites the project file.
        SurveyFolder survey(SurveyFolder::smallOptions());
        const fs::path project = survey.summary().projectPath;
        if (c.edit)
            c.edit(project);
        std::vector<std::string> arguments{project.string(), "--out", (survey.dir() / "slices").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const RenderRun run = RunRender(arguments);
        // Exactly 1 tells a refusal from a program that did not start (127) or was killed (-1).
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // The refusal has to come before the first image is written.
        EXPECT_FALSE(fs::exists(survey.dir() / "slices" / "slice_000.png"));
    }
}

// The accepted run also shows that slice_000.png is a name the program really writes, which gives
// its absence after a refusal a meaning.
TEST_F(SurveyRenderProgram, AProjectItAcceptsEndsWithZero) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    const RenderRun run =
        RunRender({survey.summary().projectPath, "--out", (survey.dir() / "slices").string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::exists(survey.dir() / "slices" / "slice_000.png"));
}

} // namespace
