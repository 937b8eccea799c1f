#include "platform/win/ProcessRunner.h"
#include "platform/win/LastError.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Each argument reaches the program as it is: blanks and quotes are no separators.
TEST(ProcessRunner, RunsTheProgramWithItsArgumentVectorAndWaits) {
    const TempFolder folder;
    const std::string out = (folder.dir() / "arguments.txt").string();
    ASSERT_EQ(ProcessRunner::RunAndWait({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out,
                                         "/data/a b.qsf CheckGPSImport", "\"quoted\""}),
              ERROR_SUCCESS);
    std::ifstream in(out);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "/data/a b.qsf CheckGPSImport|\"quoted\"|");
}

TEST(ProcessRunner, AProgramThatCannotStartGivesTheSystemErrorCode) {
    const TempFolder folder;
    const std::string text = folder.Write("notes", "not a program");
    EXPECT_EQ(ProcessRunner::RunAndWait({(folder.dir() / "missing").string()}), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ProcessRunner::RunAndWait({text}), ERROR_ACCESS_DENIED);
    // Only a path starts a program: no search along PATH.
    EXPECT_EQ(ProcessRunner::RunAndWait({"true"}), ERROR_FILE_NOT_FOUND);
}

} // namespace
