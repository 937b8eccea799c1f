/*
 * Loads version blocks through CVersionInfo and checks the strings, translation entry and numeric
 * versions read from them. Every test calls Load before any getter, because the getters answer
 * from what the last Load left. Two tests load more than once on one object to pin down what
 * survives a new load and what a failed one drops.
 */
#include "karvel/runtime/VersionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(CVersionInfo, ReadsTheProgramsOwnBlock) {
    CVersionInfo info;
    // Our version strings are written with dots, unlike the fixed form "0, 1, 0, 0".
    EXPECT_EQ(info.Load(), 4 | 8);
    CString text;
    EXPECT_EQ(info.GetString(10, text), 1);
    EXPECT_STREQ(text, KARVEL_VERSION);
    EXPECT_EQ(info.GetString(9, text), 1);
    EXPECT_STREQ(text, "Karvel PN 100");
    EXPECT_EQ(info.GetString(0, text), 1);
    EXPECT_STREQ(text, "GPR grid survey slices, cross-sections and exports");
    EXPECT_EQ(info.GetString(1, text), 1);
    EXPECT_STREQ(text, "Korvane, Inc.");
    EXPECT_EQ(info.GetString(11, text), 1);

    // A lookup that answers 0 must not write to the caller's string, so the marker has to survive
    // all three misses.
    text = "unchanged";
    for (int index : {-1, 13, 2})
        EXPECT_EQ(info.GetString(index, text), 0) << index;
    EXPECT_STREQ(text, "unchanged");

    CString key;
    WORD language = 0, codePage = 0;
    EXPECT_EQ(info.GetTranslation(0, key, &language, &codePage), 1);
    // The key is language and code page as four hex digits each: 0409, then 04b0, which is 1200 in
    // decimal.
    EXPECT_STREQ(key, "040904b0");
    EXPECT_EQ(language, 0x0409);
    EXPECT_EQ(codePage, 1200);
    EXPECT_EQ(info.GetTranslation(1, key, nullptr, nullptr), 0);
    ASSERT_NE(info.GetFixedFileInfo(), nullptr);
    EXPECT_EQ(info.GetProductVersion()[1], 1);

    CString name;
    EXPECT_STREQ(info.GetModuleName(name, true, true), "runtime_tests");
}

TEST(CVersionInfo, ReadsAnotherProgramFile) {
    CVersionInfo info;
    EXPECT_EQ(info.Load(VERSION_FIXTURE), 0);
    CString text;
    EXPECT_EQ(info.GetString(0, text), 1);
    EXPECT_STREQ(text, "second program");
    EXPECT_EQ(info.GetProductVersion()[3], 6);

    // The language key stays that of the first block, which the program's own lacks.
    EXPECT_EQ(info.Load(), 1 | 2 | 4 | 8);
    EXPECT_EQ(info.GetString(10, text), 0);
}

TEST(CVersionInfo, FailuresLeaveNoBlock) {
    const std::string textFile = ::testing::TempDir() + "/not-a-program.exe";
    std::ofstream(textFile) << "text";
    CVersionInfo info;
    // A block must be held first, or the empty getters below would prove nothing about a failed
    // load.
    ASSERT_GE(info.Load(), 0);
    for (const char* file : {"/no/such/prog", "/bin/true", textFile.c_str()}) {
        EXPECT_EQ(info.Load(file), -1) << file;
        EXPECT_EQ(info.GetFixedFileInfo(), nullptr);
        CString text;
        EXPECT_EQ(info.GetString(10, text), 0);
    }
    std::filesystem::remove(textFile);
}

TEST(CVersionInfo, ModuleNameFlags) {
    struct Case {
        const char* file;
        bool withoutFolder, withoutExtension;
        const char* expected;
    } cases[] = {
        {"C:\\A.B\\prog", false, true, "C:\\A.B\\prog"},
        {"C:\\dir\\prog.exe", true, true, "prog"},
        {"C:\\dir\\prog.exe", true, false, "prog.exe"},
        {"/opt/karvel/bin/karvel.1", false, true, "/opt/karvel/bin/karvel"},
        {"prog", true, true, "prog"},
    };
    // Load's result is ignored because the expected name depends on the path text alone. In
    // C:\A.B\prog the last dot belongs to a folder, so no extension is cut.
    for (const Case& c : cases) {
        CVersionInfo info;
        info.Load(c.file);
        CString name;
        EXPECT_STREQ(info.GetModuleName(name, c.withoutFolder, c.withoutExtension), c.expected) << c.file;
    }
}
