/*
 * Feeds the report one reader text per file and compares the finished wording as a whole. Each
 * file with malformed fixes gets its own paragraph of at most three traces, further ones are
 * reduced to a count, and paths under the folder given to the constructor are shortened to
 * relative ones.
 */
#include "karvel/doc/MalformedGPSReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The reader's text for the traces of one file, as it writes it.
std::string ReaderText(const std::string& path, std::initializer_list<int> traces, bool tooFew = false) {
    // The heading is there even when no trace follows, so the report cannot take it as a sign of
    // malformed data.
    std::string text = CMalformedGPSReport::kHeading;
    for (int trace : traces)
        text += "\nMalformed GPS data for Trace " + std::to_string(trace) + " in " + path + ".";
    if (tooFew)
        text += "\nToo few defined GPS points were found in the file " + path;
    return text;
}

TEST(MalformedGPSReport, ShowsTheFirstFewFixesOfEachFileAndCountsTheRest) {
    CMalformedGPSReport report("/data/site/");
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(report.Text(), "");
    report.Add("");
    report.Add(ReaderText("/data/site/XLINE00.GPS", {}, true)); // nothing malformed
    EXPECT_TRUE(report.IsEmpty());

    // Five traces: 4, 9 and 12 are shown, 30 and 31 become "and 2 more", and the too-few line is
    // dropped.
    report.Add(ReaderText("/data/site/XLINE01.GPS", {4, 9, 12, 30, 31}, true));
    report.Add(ReaderText("/data/site/sub/YLINE00.GPS", {7}));
    // Exactly three traces need no count line, and a path outside /data/site/ stays whole.
    report.Add(ReaderText("/elsewhere/YLINE01.GPS", {1, 2, 3}));
    EXPECT_FALSE(report.IsEmpty());
    EXPECT_EQ(std::string(report.Text()), std::string(CMalformedGPSReport::kHeading) +
                                              "\nMalformed GPS data for Trace 4 in XLINE01.GPS.\n"
                                              "Malformed GPS data for Trace 9 in XLINE01.GPS.\n"
                                              "Malformed GPS data for Trace 12 in XLINE01.GPS.\n"
                                              "and 2 more in XLINE01.GPS.\n"
                                              "\nMalformed GPS data for Trace 7 in sub/YLINE00.GPS.\n"
                                              "\nMalformed GPS data for Trace 1 in /elsewhere/YLINE01.GPS.\n"
                                              "Malformed GPS data for Trace 2 in /elsewhere/YLINE01.GPS.\n"
                                              "Malformed GPS data for Trace 3 in /elsewhere/YLINE01.GPS.\n");
}

} // namespace
