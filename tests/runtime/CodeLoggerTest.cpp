/*
 * Checks the text file in which a code logger records the probes that were reached. Most tests
 * make a logger on a temporary path, send it probes and read the file back as lines: seven lines
 * of head, then one line for each entry. Destroying a logger writes its file, so many tests put it
 * in an inner block and read only after that block. Others cover the default path, earlier logs,
 * the level kept in the INI file and the tracing macro.
 */
#include "RuntimeFolders.h"

#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/UsageClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The last of the seven head lines; entries start right below it, at index 7.
const std::string kHeader = "Filename:Line Number, Date, Time, CPU Clock, Function Prototype, Decorated "
                            "Function Name, Stack, Custom String (Optional)";

class CodeLoggerTest : public RuntimeFolders {
protected:
    // An empty iniPath stands for a logger without an INI file, and the null pointer for one
    // without a usage clock, which leaves the AppClock and AppStats lines bare.
    std::unique_ptr<CCodeLogger> Make(const std::string& iniPath = "") {
        return std::make_unique<CCodeLogger>(CString(iniPath), CString(log), nullptr);
    }
    // The log file's lines, each of which must end with "\r\n".
    std::vector<std::string> Lines() const {
        const std::string text = Content(log);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        // After the loop, start is just past the last "\r\n", so any text left over is a line with
        // a wrong ending.
        EXPECT_EQ(start, text.size()) << "last line without CRLF";
        return lines;
    }
    // The prototype and decorated name are fixed, so entries differ only in file, line and custom
    // text.
    static void Probe(CCodeLogger& logger, const char* file, int line, const char* custom = nullptr) {
        logger.Trace(file, line, "void __cdecl Fn(int)", "?Fn@@YAXH@Z", custom);
    }

    std::string log = home.Root() + "/karvel (0100).log";
};

// The user's files lie beside the INI file (an installed program's folder is not writable); only
// a logger without one writes into the program folder.
TEST_F(CodeLoggerTest, DefaultLogLiesBesideTheIniFileNamedWithTheVersion) {
    std::string version = KARVEL_VERSION;
    // The file name carries the version without its dots: 1.2.3 would become 123.
    std::erase(version, '.');
    const struct {
        std::string iniPath;
        std::string folder;
    } cases[] = {{ini, home.Root()}, {"", programDir}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iniPath);
        const std::string expected = c.folder + "/runtime_tests (" + version + ").log";
        {
            CCodeLogger logger(CString(c.iniPath), "", nullptr);
            EXPECT_EQ(logger.GetLogPath().Str(), expected);
            EXPECT_TRUE(logger.WriteLog());
        }
        EXPECT_TRUE(std::filesystem::exists(expected));
        // The order of the cases matters: the one with an INI file must find the program folder
        // still empty, before the second case writes its log there.
        EXPECT_EQ(std::filesystem::is_empty(programDir), c.folder != programDir);
    }
}

TEST_F(CodeLoggerTest, ReportHasItsHeaderLinesAndEntriesInFileAndLineOrder) {
    {
        auto logger = Make();
        Probe(*logger, "C:\\src\\views\\b.cpp", 123);
        Probe(*logger, "/src/b.cpp", 7);
        Probe(*logger, "a.cpp", 99999, "bitmap 4x4");
        Probe(*logger, "b.cpp", 7, "later");
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 10u);
    const std::string stamp = R"(\d{4}-\d\d-\d\d, \d\d:\d\d:\d\d)";
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Start Time, " + stamp))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("End Time, " + stamp))) << lines[1];
    // 3 / 320 = 0.009375, which is 0.9375%.
    EXPECT_EQ(lines[2], "Code Coverage, 0.9375%, 3 out of 320");
    EXPECT_EQ(lines[3], "AppClock");
    EXPECT_EQ(lines[4], "AppStats");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], kHeader);
    const std::string probe = ", " + stamp + R"(, \d+, void __cdecl Fn\(int\), \?Fn@@YAXH@Z, )";
    EXPECT_TRUE(std::regex_match(lines[7], std::regex("a.cpp:99999" + probe + ", bitmap 4x4"))) << lines[7];
    EXPECT_TRUE(std::regex_match(lines[8], std::regex("b.cpp:    7" + probe + ", later"))) << lines[8];
    EXPECT_TRUE(std::regex_match(lines[9], std::regex("b.cpp:  123" + probe))) << lines[9];
}

// The percentage has four significant digits, not four decimals: 39 / 320 is 12.1875% and prints
// as 12.19, 334 / 320 is 104.375% and prints as 104.4. Coverage may exceed 100%.
TEST_F(CodeLoggerTest, CoverageIsCountedAgainst320WithFourDigits) {
    const struct {
        int entries;
        const char* line;
    } cases[] = {{39, "Code Coverage, 12.19%, 39 out of 320"},
                 {334, "Code Coverage, 104.4%, 334 out of 320"},
                 {0, "Code Coverage, 0%, 0 out of 320"}};
    for (const auto& c : cases) {
        // The logger of the previous row wrote this file when it was destroyed, and entries in an
        // existing log can be carried over into the next count.
        std::filesystem::remove(log);
        auto logger = Make();
        // Each probe has its own line number, since a repeated one would not add an entry.
        for (int i = 0; i < c.entries; ++i)
            Probe(*logger, "x.cpp", i + 1);
        ASSERT_TRUE(logger->WriteLog());
        EXPECT_EQ(Lines().at(2), c.line);
    }
}

TEST_F(CodeLoggerTest, UsageClockFillsItsLines) {
    // Declared before the logger, so it is destroyed after it: the logger's destructor writes the
    // log once more and may still use the clock.
    CUsageClock clock;
    CString stats;
    clock.GetStatsText(stats);
    CCodeLogger logger("", CString(log), &clock);
    ASSERT_TRUE(logger.WriteLog());
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines.at(3), "AppClock, " + std::to_string(clock.GetTotalSeconds(true)));
    EXPECT_EQ(lines.at(4), "AppStats, " + stats.Str());
}

TEST_F(CodeLoggerTest, EarlierLogKeepsItsStartLineAndEntries) {
    // The earlier log has two entries, one of them without a comma and ended by "\n" alone. Both
    // must survive, and be written back with "\r\n".
    SetContent(log, "Start Time, 2012-05-07, 14:03:09\r\nEnd Time, x\r\nCode Coverage, x\r\nAppClock\r\n"
                    "AppStats\r\n\r\n" +
                        kHeader + "\r\nold.cpp:   10, 2012-05-07, 14:03:10, 5, f, g, \r\nnocomma\n");
    {
        auto logger = Make();
        EXPECT_TRUE(logger->LoadLog());
        Probe(*logger, "new.cpp", 1);
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "Start Time, 2012-05-07, 14:03:09");
    // The old coverage text is not kept but counted again over the two loaded entries and the new
    // one.
    EXPECT_EQ(lines[2], "Code Coverage, 0.9375%, 3 out of 320");
    EXPECT_TRUE(lines[7].starts_with("new.cpp:    1, "));
    EXPECT_EQ(lines[8], "nocomma");
    EXPECT_EQ(lines[9], "old.cpp:   10, 2012-05-07, 14:03:10, 5, f, g, ");
}

TEST_F(CodeLoggerTest, EmptyOrShortEarlierLogLoadsWhatItHas) {
    const struct {
        const char* text;
        const char* startLine;
    } cases[] = {
        {"", ""},
        {"Start Time, 2001-01-01, 00:00:00\nEnd Time\nCoverage\n", "Start Time, 2001-01-01, 00:00:00"}};
    for (const auto& c : cases) {
        SetContent(log, c.text);
        {
            auto logger = Make();
            // False because the text has no entries to load, yet a start line that is there is
            // still taken over, as the check below shows.
            EXPECT_FALSE(logger->LoadLog());
        }
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[0], c.startLine);
    }
}

TEST_F(CodeLoggerTest, LevelComesFromTheIniFileAndIsWrittenBack) {
    const struct {
        const char* stored;
        int level;
        bool records;
        bool rewritesAtOnce;
    } cases[] = {
        {nullptr, 1, true, false}, {"0", 0, false, false}, {"2", 2, true, true}, {"3", 3, true, false}};
    for (const auto& c : cases) {
        std::filesystem::remove(ini);
        std::filesystem::remove(log);
        if (c.stored)
            SetContent(ini, std::string("[CODE_LOGGER]\r\nLOG_LEVEL=") + c.stored + "\r\n");
        {
            auto logger = Make(ini);
            EXPECT_EQ(logger->GetLogLevel(), c.level);
            Probe(*logger, "x.cpp", 1);
            EXPECT_EQ(std::filesystem::exists(log), c.rewritesAtOnce) << c.level;
        }
        // The level is written back even where there was no INI file before.
        EXPECT_EQ(Content(ini), "[CODE_LOGGER]\r\nLOG_LEVEL=" + std::to_string(c.level) + "\r\n");
        // Every level writes the file at exit.
        EXPECT_EQ(Lines().size(), c.records ? 8u : 7u) << c.level;
    }
}

TEST_F(CodeLoggerTest, LevelZeroKeepsEarlierEntries) {
    {
        auto logger = Make();
        Probe(*logger, "x.cpp", 1);
    }
    SetContent(ini, "[CODE_LOGGER]\r\nLOG_LEVEL=0\r\n");
    {
        auto logger = Make(ini);
        Probe(*logger, "x.cpp", 2);
    }
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(lines[7].starts_with("x.cpp:    1, "));
}

TEST_F(CodeLoggerTest, UnwritableLogPathReturnsFalse) {
    // The first path lies in a folder that does not exist; the second is itself a folder.
    for (const std::string& path : {home.Root() + "/missing/k.log", home.Root()}) {
        CCodeLogger logger("", CString(path), nullptr);
        Probe(logger, "x.cpp", 1);
        EXPECT_FALSE(logger.WriteLog()) << path;
    }
}

int TracedFunction(int value) {
    KVL_TRACE();
    return value;
}

TEST_F(CodeLoggerTest, MacroProbesTheRunningLoggerOnly) {
    // No logger is running yet, so the macro must do nothing and the function still return its
    // value.
    EXPECT_EQ(TracedFunction(1), 1);
    {
        // The global takes over ownership, so the test has to delete it, which also writes the
        // log.
        g_pCodeLogger = Make().release();
        TracedFunction(2);
        delete g_pCodeLogger;
        // Later probes test this pointer, and must not reach the deleted logger.
        g_pCodeLogger = nullptr;
    }
    const std::vector<std::string> lines = Lines();
    // One entry only: the call with 2 was recorded, the call with 1 was not.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_TRUE(
        std::regex_search(lines[7], std::regex(R"(^CodeLoggerTest\.cpp: {1,4}\d+, .*, int )"
                                               R"(\{anonymous\}::TracedFunction\(int\), TracedFunction, $)")))
        << lines[7];
}

} // namespace
