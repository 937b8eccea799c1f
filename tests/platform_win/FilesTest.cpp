/*
 * Checks the path and file layer against real files below a temporary home: where the known
 * folders lie, how Windows-style names are matched to names on disk, and how text mode translates
 * line ends. The tests take their paths from the root of their own TempHome. Two helpers read a
 * file's raw bytes or the text of an open stream, so that both sides of the line-end translation
 * can be compared.
 */
#include "common/TempHome.h"

#include "platform/win/FolderEntries.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/WinFile.h"
#include "platform/win/WinPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads past WinFile with a plain binary stream, so carriage returns show up as they are on disk.
std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ReadAll(FILE* f) {
    std::string text;
    char buf[257];
    size_t n;
    // Only the n bytes just read are appended, since the last read seldom fills the buffer and
    // fread adds no terminator.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

} // namespace

TEST(KnownFolders, EveryLocationFollowsItsVariable) {
    TempHome home;
    EXPECT_EQ(KnownFolders::Home(), home.Root());
    EXPECT_EQ(KnownFolders::LocalAppData(), home.Root() + "/data");
    EXPECT_EQ(KnownFolders::UserConfig(), home.Root() + "/config");
    EXPECT_EQ(KnownFolders::MachineConfig(), home.Root() + "/machine");
    const std::string exe = KnownFolders::ProgramPath();
    // The program folder ends in a slash, unlike the data and config folders above.
    EXPECT_EQ(KnownFolders::ProgramFolder(), std::filesystem::path(exe).parent_path().string() + "/");
    setenv("KARVEL_PROGRAM_DIR", (home.Root() + "/prog/").c_str(), 1);
    EXPECT_EQ(KnownFolders::ProgramFolder(), home.Root() + "/prog/");
    // Without the variable the location falls back to the XDG default below the home folder.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(KnownFolders::LocalAppData(), home.Root() + "/.local/share");

    char path[MAX_PATH];
    // The result is the length without the terminator. A buffer too small for the path, as with
    // size 2 below, gives 0.
    EXPECT_EQ(GetModuleFileName(nullptr, path, MAX_PATH), exe.size());
    EXPECT_EQ(std::string(path), exe);
    EXPECT_EQ(GetModuleFileName(nullptr, path, 2), 0u);
}

TEST(WinPath, FindsNamesCaseInsensitivelyAndKeepsNewOnes) {
    TempHome home;
    std::filesystem::create_directories(home.Root() + "/Prog/ColMap");
    std::ofstream(home.Root() + "/Prog/ColMap/Jet.CMP") << "x";
    const std::string root = home.Root();
    // Parts that exist take their spelling from disk, and from the first missing part on the given
    // spelling stays: "/prog/colmap/new.cmp" becomes "/Prog/ColMap/new.cmp". Backslashes turn into
    // slashes, and a trailing slash is kept.
    struct Case {
        std::string given, expected;
    } cases[] = {
        {root + "\\Prog\\ColMap\\Jet.CMP", root + "/Prog/ColMap/Jet.CMP"},
        {root + "\\PROG\\colmap\\jet.cmp", root + "/Prog/ColMap/Jet.CMP"},
        {root + "/prog/COLMAP/", root + "/Prog/ColMap/"},
        {root + "/prog/colmap/new.cmp", root + "/Prog/ColMap/new.cmp"},
        {root + "/Missing/Jet.cmp", root + "/Missing/Jet.cmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinPath::Resolve(c.given.c_str()), c.expected) << c.given;
    EXPECT_TRUE(WinPath::Exists((root + "\\prog\\colmap\\JET.cmp").c_str()));
    EXPECT_TRUE(WinPath::CreateFolders((root + "\\a\\b\\c").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b/c"));
}

TEST(FolderEntries, AnswersAsWinPathForEveryNameOfOneListing) {
    TempHome home;
    const std::string root = home.Root();
    std::filesystem::create_directories(root + "/Survey/Sub");
    std::ofstream(root + "/Survey/XLINE00.GPS") << "x";
    // The link has an entry in the folder but leads nowhere, so a listing that only collected
    // names would wrongly report it as present.
    std::filesystem::create_symlink(root + "/nowhere", root + "/Survey/XLINE01.GPS");
    const FolderEntries entries(root + "/Survey/");
    for (const char* name :
         {"XLINE00.GPS", "xline00.gps", "XLine00.Gps", "XLINE01.GPS", "XLINE02.GPS", "sub", "Sub"}) {
        // WinPath::Exists gives the expected answer, so the two ways of asking cannot drift apart.
        const bool there = WinPath::Exists((root + "/Survey/" + name).c_str());
        EXPECT_EQ(entries.Contains(name), there) << name;
    }
    EXPECT_TRUE(entries.Contains("XLINE00.gps"));
    EXPECT_FALSE(entries.Contains("XLINE01.GPS")) << "a link to nothing";
    // Listed once: a file made afterwards is not in the listing.
    std::ofstream(root + "/Survey/YLINE00.GPS") << "y";
    EXPECT_FALSE(entries.Contains("YLINE00.GPS"));
    // A folder that does not exist acts as an empty one.
    EXPECT_FALSE(FolderEntries(root + "/Missing/").Contains("XLINE00.GPS"));
}

TEST(WinFile, TextModeWritesCrlfAndReadsItBack) {
    TempHome home;
    const std::string path = home.Root() + "/log.txt";
    std::string text;
    // About 29 KB of text, over a hundred times what ReadAll takes in one read.
    for (int i = 0; i < 3000; ++i)
        text += "line " + std::to_string(i) + "\n";
    // A carriage return without a line feed must pass unchanged both ways: writing adds one only
    // before '\n', and reading drops one only there.
    text += "lone\rcarriage\n";

    FILE* out = WinFile::Open(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);

    std::string expected;
    for (char c : text)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(RawBytes(path), expected);

    // The other separator and upper case still open log.txt, so Open matches names as WinPath
    // does.
    FILE* in = WinFile::Open((home.Root() + "\\LOG.TXT").c_str(), "rt");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(ReadAll(in), text);
    std::fclose(in);

    // Binary mode appends "end\n" with its bare line feed, after the translated lines.
    FILE* binary = WinFile::Open(path.c_str(), "ab");
    std::fputs("end\n", binary);
    std::fclose(binary);
    EXPECT_EQ(RawBytes(path), expected + "end\n");
    EXPECT_EQ(WinFile::Open((home.Root() + "/none.txt").c_str(), "r"), nullptr);
}
