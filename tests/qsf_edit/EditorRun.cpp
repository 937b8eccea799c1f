/*
 * Starts the editor as a separate process, builds the input folders it works on and checks what it
 * leaves behind. RunEditorProgram is the base: CreatesAsExpected calls it and then loads the saved
 * project in the test process. WriteRecordedLine puts .HD and .GPS text beside a recording from
 * WriteDt1, so the trace and sample counts in that text must match the ones it passes on.
 */
#include "EditorRun.h"

#include "tools/survey-gen/Dt1Writer.h"

#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

EditorRun RunEditorProgram(const std::vector<std::string>& args) {
    TempFolder scratch;
    const std::string log = (scratch.dir() / "output.txt").string();
    std::vector<std::string> all = {QSF_EDIT_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into the strings of `all`, so that vector must not change until the spawn
    // is done.
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 is opened on the log first and then copied to 2, so both streams share one file
    // offset and do not overwrite each other. In the other order, errors would go to the test's
    // own output.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    EditorRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A program ended by a signal gives -1, as does one that could not be started, so a crash
        // is not taken for a refusal with exit code 1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.output = ReadFile(log);
    return run;
}

void WriteDt1(const std::filesystem::path& path, int traces, int samples, double windowNs) {
    SurveyGen::Dt1Writer writer(path.string(), samples, windowNs / samples);
    std::vector<std::int16_t> trace(samples);
    for (int t = 0; t < traces; ++t) {
        // Values stay within -1000 to 999: sample 60 of trace 0 is 2220 % 2000 - 1000 = -780.
        for (int s = 0; s < samples; ++s)
            trace[s] = static_cast<std::int16_t>((s * 37 + t * 11) % 2000 - 1000);
        writer.writeTrace(t + 1, 0.1 * t, 0.0, trace);
    }
    writer.close();
}

void WriteRecordedLine(const std::filesystem::path& folder, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "XLINE%03d", number);
    WriteDt1(folder / (std::string(name) + ".DT1"), 12, 425, 800.0);
    std::ofstream(folder / (std::string(name) + ".HD"), std::ios::binary)
        << "1234\nGPR recording\n2019-07-14\nNUMBER OF TRACES   = 12\nNUMBER OF PTS/TRC  = 425\n"
           "TOTAL TIME WINDOW  = 340\nSTEP SIZE USED     = 0.25\nNOMINAL FREQUENCY  = 100\n"
           "ANTENNA SEPARATION = 1\n";
    std::ofstream gps(folder / (std::string(name) + ".GPS"), std::ios::binary);
    for (int t = 1; t <= 12; ++t)
        gps << "Trace #" << t
            << " at position 0\r\n$GPGGA,101500.00,4624.960,N,00944.160,E,1,08,0.9,1800.0,M,46.9,M,,*5F\r\n";
}

// The link target is made absolute because a relative one would be looked up from the temporary
// folder.
FieldFolder::FieldFolder() {
    std::filesystem::create_directory_symlink(std::filesystem::absolute(FieldDataPath("isola")), Data());
}

std::vector<std::string> FieldCreateArgs(const FieldFolder& folder) {
    return {"--create",     folder.Data().string(),
            "--out",        folder.Project(),
            "--x-lines",    "XLINEA*",
            "--y-lines",    "YLINEA0,YLINEA1",
            "--x-spacing",  "20",
            "--y-spacing",  "100",
            "--y-start",    "100",
            "--reverse",    "XLINEA1",
            "--trace-step", "0.25",
            "--separation", "1",
            "--frequency",  "100",
            "--time-zero",  "76",
            "--velocity",   "0.1",
            "--no-gps"};
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// When a project is expected, the load alone decides the result: a wrong exit code or a missing
// text is recorded as a failure, but the project is still read.
bool CreatesAsExpected(const std::vector<std::string>& args, const std::string& project, bool created,
                       const std::vector<std::string>& said, QsfEdit::ProjectDocument& saved) {
    const EditorRun run = RunEditorProgram(args);
    EXPECT_EQ(run.exitCode, created ? 0 : 1) << run.output;
    for (const std::string& text : said)
        EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    EXPECT_EQ(std::filesystem::exists(project), created);
    if (!created)
        return false;
    std::string error;
    const bool loaded = saved.Load(project, error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
}
