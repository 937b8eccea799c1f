#include "EditorRun.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A file name longer than the 255 bytes a file system allows, in each place a path goes: the
// editor names the path and what is wrong with it, and ends with 1.
TEST(EditorLongNames, EveryPathWithATooLongNameIsNamedAndRefused) {
    const TempHome home;
    const TempFolder folder;
    const fs::path lines = folder.dir() / "lines";
    fs::create_directory(lines);
    WriteDt1(lines / "L1.DT1", 12, 425, 340.0);
    // A folder whose own name fits but whose default project name (<name>.qsf) does not.
    const fs::path longFolder = folder.dir() / std::string(253, 'f');
    fs::create_directory(longFolder);
    WriteDt1(longFolder / "L1.DT1", 12, 425, 340.0);
    const std::string tooLong = (folder.dir() / (std::string(300, 'p') + ".qsf")).string();
    const std::vector<std::string> values = {"--x-lines",    "L1", "--frequency",  "100",
                                             "--separation", "1",  "--trace-step", "0.25"};
    const auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), values.begin(), values.end());
        return args;
    };
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string path;
    } cases[] = {
        {"--out", with({"--create", lines.string(), "--out", tooLong}), tooLong},
        // Named in the default project path beside it.
        {"--create folder", with({"--create", (folder.dir() / std::string(300, 'd')).string()}),
         (folder.dir() / std::string(300, 'd')).string()},
        {"--create default project", with({"--create", longFolder.string()}),
         (longFolder / (std::string(253, 'f') + ".qsf")).string()},
        {"--list project", {"--list", tooLong}, tooLong},
        {"--list folder", with({"--list", (folder.dir() / std::string(300, 'd')).string()}),
         (folder.dir() / std::string(300, 'd')).string()},
        {"--edit", {"--edit", tooLong, "--frequency", "200"}, tooLong},
        {"--check-gps", {"--check-gps", tooLong}, tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditorRun run = RunEditorProgram(c.args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.path), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("File name too long"), std::string::npos) << run.output;
    }
}

} // namespace
