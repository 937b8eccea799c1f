/*
 * Checks the tree of grids, lines and trace records that CGPSInfo keeps. FindLine creates what is
 * missing and sizes the line, while FindTracePosition only looks up traces on lines that exist.
 * The trace count, not the number of stored records, says how long a line is.
 */
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(GPSInfoRecords, FindLineGrowsTheTraceRecordsAndKeepsSurplusOnes) {
    CGPSInfo info(nullptr);
    CGPSInfo::SLineRecord* line = info.FindLine(3, 7, 5);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(info.GetGrids().size(), 1u);
    EXPECT_EQ(info.GetGrids()[0].number, 3);
    EXPECT_EQ(line->number, 7);
    EXPECT_EQ(line->traceCount, 5);
    ASSERT_EQ(line->traces.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(line->traces[i].traceNumber, i + 1);
        EXPECT_EQ(line->traces[i].positions[1].kind, 0);
    }

    line = info.FindLine(3, 7, 8);
    ASSERT_EQ(line->traces.size(), 8u);
    EXPECT_EQ(line->traces[7].traceNumber, 8);

    line->traces[0].sentence = "kept";
    // A count of -1 looks the line up without resizing it, and what the traces hold is kept.
    line = info.FindLine(3, 7, -1);
    EXPECT_EQ(line->traceCount, 8);
    EXPECT_EQ(line->traces.size(), 8u);
    EXPECT_EQ(line->traces[0].sentence, "kept");

    // Shrinking lowers only the count; the records stay stored, so the two numbers may differ.
    line = info.FindLine(3, 7, 4);
    EXPECT_EQ(line->traceCount, 4);
    EXPECT_EQ(line->traces.size(), 8u);
    // Growing again takes the surplus records back; record i stays trace i + 1.
    line = info.FindLine(3, 7, 9);
    ASSERT_EQ(line->traces.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(line->traces[i].traceNumber, i + 1);
    EXPECT_EQ(info.GetGrids().size(), 1u);
    EXPECT_EQ(info.GetGrids()[0].lines.size(), 1u);
}

TEST(GPSInfoRecords, FindTracePositionAnswersNoneOutsideTheLine) {
    CGPSInfo info(nullptr);
    info.FindLine(0, 2, 5);
    // Trace numbers run from 1 to the line's count, so 0 and 6 are both just outside.
    EXPECT_EQ(info.FindTracePosition(0, 2, 0), nullptr);
    EXPECT_EQ(info.FindTracePosition(0, 2, 6), nullptr);
    EXPECT_EQ(info.FindTracePosition(0, 2, -3), nullptr);
    ASSERT_NE(info.FindTracePosition(0, 2, 5), nullptr);
    EXPECT_EQ(info.FindTracePosition(0, 2, 5)->traceNumber, 5);

    // A missing line is not made; a missing grid is.
    EXPECT_EQ(info.FindTracePosition(0, 9, 1), nullptr);
    EXPECT_EQ(info.GetGrids()[0].lines.size(), 1u);
    EXPECT_EQ(info.FindTracePosition(4, 2, 1), nullptr);
    ASSERT_EQ(info.GetGrids().size(), 2u);
    EXPECT_EQ(info.GetGrids()[1].number, 4);
    EXPECT_TRUE(info.GetGrids()[1].lines.empty());
}

TEST(GPSInfoRecords, ClearEmptiesTreeAndDataFlags) {
    CGPSInfo info(nullptr);
    // The returned line pointer is used at once and not kept, since Clear empties the tree it
    // points into.
    info.FindLine(0, 0, 3)->traces[1].sentence = "$GPGGA";
    info.SetHasGPSData(true);
    info.SetHasPositionData(true);
    info.Clear();
    EXPECT_TRUE(info.GetGrids().empty());
    EXPECT_FALSE(info.HasGPSData());
    EXPECT_FALSE(info.HasPositionData());
}

} // namespace
