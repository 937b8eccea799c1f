/*
 * Checks how paths are opened when they may name something other than a regular file. The fixture
 * lays out a regular file, a FIFO and a folder in a temporary home, and the tests try these paths
 * through RegularFile, WinFile and the private-profile calls. After calls on the pipe the tests
 * look at the file system again, because a refusal must also leave the pipe in place.
 */
#include "common/TempHome.h"

#include "common/FileBytes.h"
#include "platform/win/PrivateProfile.h"
#include "platform/win/RegularFile.h"
#include "platform/win/WinFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(regular, std::ios::binary) << "kept";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        fs::create_directory(folder);
    }

    // Declared first because members are initialised in declaration order and the three paths are
    // built from its root.
    TempHome home;
    std::string regular = home.Root() + "/kvl.ini";
    std::string pipe = home.Root() + "/pipe.ini";
    std::string folder = home.Root() + "/folder.ini";
};

// A pipe without a writer (or reader) blocked fopen for ever, in each mode.
TEST_F(RegularFileTest, OnlyRegularFilesOpenAndNothingElseIsWaitedOnOrChanged) {
    const struct {
        const char* what;
        std::string path;
        // The errno expected from a refused open.
        int error; // 0: opens
    } cases[] = {
        {"a regular file", regular, 0},
        {"a pipe", pipe, EINVAL},
        {"a folder", folder, EISDIR},
        {"a device", "/dev/null", EINVAL},
        {"missing", home.Root() + "/none.ini", ENOENT},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"rb", "r+b", "ab"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + mode);
            // Cleared so that an error left by an earlier case cannot pass for this one's.
            errno = 0;
            FILE* file = RegularFile::Open(c.path.c_str(), mode);
            // Only append creates the missing file. It comes last in the mode list, so "rb" and
            // "r+b" still find nothing there and give ENOENT.
            EXPECT_EQ(file != nullptr, c.error == 0 || (c.error == ENOENT && mode[0] == 'a'));
            if (file)
                std::fclose(file);
            else
                EXPECT_EQ(errno, c.error);
        }
    }
    EXPECT_EQ(FileBytes(regular), "kept");
    EXPECT_TRUE(fs::is_fifo(pipe));
    // Write mode stays out of the loop, where it would empty the regular file before its bytes are
    // compared.
    EXPECT_EQ(RegularFile::Open(pipe.c_str(), "wb"), nullptr);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(WinFile::Open(pipe.c_str(), "w"), nullptr);
    EXPECT_EQ(WinFile::Open(pipe.c_str(), "r"), nullptr);
}

TEST_F(RegularFileTest, WritingReplacesAndAppendingKeepsARegularFile) {
    FILE* file = RegularFile::Open(regular.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_EQ(FileBytes(regular), "new");
    file = RegularFile::Open(regular.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    std::fputs("er", file);
    std::fclose(file);
    EXPECT_EQ(FileBytes(regular), "newer");
    // The x asks for exclusive creation, so a file that already exists is refused.
    EXPECT_EQ(RegularFile::Open(regular.c_str(), "wxb"), nullptr);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(RegularFile::Open(regular.c_str(), "q"), nullptr);
    EXPECT_EQ(RegularFile::Open(nullptr, "rb"), nullptr);
}

TEST_F(RegularFileTest, APipeAsTheSettingsFileGivesTheDefaultsAndStaysAPipe) {
    char value[32];
    // The result counts the characters copied without the terminator: 1 for "m".
    EXPECT_EQ(GetPrivateProfileString("General", "Units", "m", value, sizeof value, pipe.c_str()), 1u);
    EXPECT_STREQ(value, "m");
    EXPECT_EQ(GetPrivateProfileInt("General", "TempFiles", 3, pipe.c_str()), 3u);
    EXPECT_FALSE(WritePrivateProfileString("General", "Units", "ft", pipe.c_str()));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

} // namespace
