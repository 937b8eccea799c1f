#include "common/TempFolder.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class PositionFileImport : public testing::Test {
protected:
    // Repeated calls overwrite the same file and import into the same info, so a later import must
    // clear what an earlier one stored.
    int Import(const std::string& text, int lastTrace = 6) {
        const std::string path = folder.Write("LINE.CTP", text);
        return CGPSDataSample().ImportPositionFile(&info, path.c_str(), 1, 0, lastTrace);
    }

    std::vector<double> Values(int slot, int traces = 6) {
        std::vector<double> values;
        for (int t = 1; t <= traces; ++t)
            values.push_back(info.FindTracePosition(1, 0, t)->positions[slot].value);
        return values;
    }

    TempFolder folder;
    CGPSInfo info{nullptr};
};

TEST_F(PositionFileImport, ValuesAreInterpolatedAndHeld) {
    // Blank lines anywhere are skipped.
    EXPECT_EQ(Import("# Synthetic\r\n \t\r\n# POSITION\r\n3,1.5\r\n\r\n5,2.5\r\n"), 0);
    // Trace 4 lies halfway between 1.5 and 2.5 and gets 2.0. Traces 1 and 2 hold the first value,
    // trace 6 the last.
    EXPECT_EQ(Values(1), (std::vector<double>{1.5, 1.5, 1.5, 2.0, 2.5, 2.5}));
    EXPECT_EQ(Values(2), (std::vector<double>{DBL_MAX, DBL_MAX, 1.5, DBL_MAX, 2.5, DBL_MAX}));
    EXPECT_TRUE(info.HasPositionData());
    EXPECT_TRUE(info.IsModified());
    EXPECT_FALSE(info.HasGPSData());
}

TEST_F(PositionFileImport, DataWithoutHeaderAndDataPastTheLastTrace) {
    // Trace 9 is past the end, so traces 5 and 6 hold 8.0 and do not climb towards 100. The
    // unreadable last line does no harm because reading has stopped by then.
    EXPECT_EQ(Import("2,4.0\n4,8.0\n9,100.0\n10,x\n"), 0);
    EXPECT_EQ(Values(1), (std::vector<double>{4.0, 4.0, 6.0, 8.0, 8.0, 8.0}));
}

TEST_F(PositionFileImport, MalformedAndDisorderedFilesKeepWhatWasRead) {
    // The result is -2 for a line that cannot be read or values too far apart, and -3 for a trace
    // number or line out of order. Values read before the fault stay: trace 3 keeps 2.0 in the
    // case with two commas.
    struct Case {
        const char* what;
        const char* text;
        int result;
        double third; // slot 1 value of trace 3 afterwards
    } cases[] = {
        {"header not closed", "# header\n3,1.0\n", -2, DBL_MAX},
        {"trace numbers going back", "# POSITION\n5,1.0\n4,2.0\n", -3, 1.0},
        {"trace number 0", "0,1.0\n", -3, DBL_MAX},
        {"a comment after the data", "# POSITION\n3,1.0\n# more\n", -3, 1.0},
        {"two commas", "3,2.0\n4,1.0,3\n", -2, 2.0},
        {"no comma", "3 2.0\n", -2, DBL_MAX},
        {"trace number beyond int", "99999999999,1.0\n", -2, DBL_MAX},
        {"value beyond double", "3,1e999\n", -2, DBL_MAX},
        {"value not a number", "3,nan\n", -2, DBL_MAX},
        {"values whose steps overflow", "2,1e308\n5,-1e308\n", -2, DBL_MAX},
        {"a step that overflows only over many traces", "1,1e308\n6,-7e307\n", -2, DBL_MAX},
    };
    // In the last case the difference of 1.7e308 still fits a double, but not once it is
    // multiplied by two or more traces.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Import(k.text), k.result);
        EXPECT_EQ(Values(1)[2], k.third);
        for (const double value : Values(1))
            EXPECT_FALSE(std::isinf(value));
    }
}

TEST_F(PositionFileImport, AFileThatCannotBeOpened) {
    const std::string pipe = (folder.dir() / "PIPE.CTP").string();
    // Opening a pipe that has no writer normally blocks, so the import has to refuse it without
    // waiting.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& unreadable :
         {(folder.dir() / "NONE.CTP").string(), folder.dir().string(), pipe}) {
        SCOPED_TRACE(unreadable);
        EXPECT_EQ(CGPSDataSample().ImportPositionFile(&info, unreadable.c_str(), 1, 0, 6), -1);
    }
}

} // namespace
