/*
 * Checks the cell sizes suggested for a survey rectangle and the text that states the cell counts
 * of a slice raster. Two tests turn a rectangle, three target counts and a finest allowed size
 * into resolutions, once as a formatted list and once as plain measures. The third feeds data
 * limits and line positions into the count text.
 */
#include "karvel/shell/ResolutionSuggestions.h"
#include "karvel/shell/DataProcessingDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Suggestions = CResolutionSuggestions;
constexpr int kCounts[3] = {250, 500, 1000};
// The longer side, 100 m, decides: 100 / 250 = 0.4 becomes 0.5, while 100 / 500 = 0.2 and 100 /
// 1000 = 0.1 stay, which gives the first case's list.
const KTQ::SRectMeasure kField(0.0, 50.0, 100.0, 0.0, KTQ::eMeter);

TEST(ResolutionSuggestions, TheListOffersNiceSizesAndMarksTheNearestToTheMediumCount) {
    const struct {
        const char* name;
        KTQ::SRectMeasure rectangle;
        KTQ::SMeasure finest;
        std::vector<std::string> entries;
        // The starred size, nearest to 500 cells: in the coarse case 0.5 m gives 200 cells along
        // 100 m, against 100 and 50 for the two larger sizes.
        double suggested;
    } cases[] = {
        {"fine lines",
         kField,
         {0.05, KTQ::eMeter},
         {"0.5000 (low)", "0.2000 (med)*", "0.1000 (high)", "0.0500 (max)"},
         0.2},
        {"coarse lines: never finer than they allow",
         kField,
         {0.3, KTQ::eMeter},
         {"2.0000 (low)", "1.0000 (med)", "0.5000 (high)*", "0.3000 (max)"},
         0.5},
        {"finest given in centimetres",
         kField,
         {5.0, KTQ::eCentimeter},
         {"0.5000 (low)", "0.2000 (med)*", "0.1000 (high)", "0.0500 (max)"},
         0.2},
        {"no area",
         KTQ::SRectMeasure(10.0, 0.0, 10.0, 0.0, KTQ::eMeter),
         {0.05, KTQ::eMeter},
         {"0.0000 (low)*", "0.0000 (med)*", "0.0000 (high)*", "0.0500 (max)"},
         0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Suggestions::SList list = Suggestions::List(c.rectangle, kCounts, c.finest);
        // Ties are starred together: without an area three sizes are 0.0000 and each gets the
        // mark.
        EXPECT_EQ(list.entries, c.entries);
        EXPECT_DOUBLE_EQ(list.suggested, c.suggested);
    }
}

TEST(ResolutionSuggestions, SuggestionsKeepTheRectanglesUnit) {
    KTQ::SMeasure suggested;
    KTQ::SMeasure resolutions[3];
    Suggestions::Calculate(KTQ::SRectMeasure(0.0, 100.0, 200.0, 0.0, KTQ::eFoot), kCounts,
                           KTQ::SMeasure(0.05, KTQ::eMeter), suggested, resolutions);
    EXPECT_EQ(suggested.unit, KTQ::eFoot);
    EXPECT_DOUBLE_EQ(suggested.value, 0.5);
    EXPECT_DOUBLE_EQ(resolutions[2].value, 0.2); // 1000 x 0.05 m = 164 ft: 0.2 ft cells
    // A null array asks for the suggestion alone.
    Suggestions::Calculate(kField, kCounts, KTQ::SMeasure(0.05, KTQ::eMeter), suggested, nullptr);
    EXPECT_DOUBLE_EQ(suggested.value, 0.2);
    // The dialog's own member gives the same.
    KTQ::SMeasure fromDialog;
    CDataProcessingDlg::CalculateSuggestedResolutions(kField, kCounts, KTQ::SMeasure(0.05, KTQ::eMeter),
                                                      fromDialog, nullptr);
    EXPECT_EQ(fromDialog.unit, KTQ::eMeter);
    EXPECT_DOUBLE_EQ(fromDialog.value, 0.2);
}

// The counts of the slice raster: the edges move outwards onto the resolution, and a line that
// would fall beyond the last cell adds one.
TEST(ResolutionSuggestions, CellCountsAreThoseOfTheSliceRaster) {
    const struct {
        double resolution, left, right, bottom, top;
        // Positions across and up. In the fourth case lines at 25.75 and 2.0 lie on the far edges,
        // so 103 x 8 becomes 104 x 9.
        SLinePositions lines;
        const char* expected;
    } cases[] = {
        {0.5, -0.25, 100.25, 0.0, 50.0, {}, "Samples: 202 x 100"},
        {0.2, 0.0, 100.0, 0.0, 50.0, {}, "Samples: 500 x 250"},
        {0.25, 0.0, 25.75, 0.3, 1.3, {}, "Samples: 103 x 5"},
        {0.25, 0.0, 25.75, 0.0, 2.0, {{0.0, 25.75}, {0.0, 2.0}}, "Samples: 104 x 9"},
        {0.0, 0.0, 100.0, 0.0, 50.0, {}, "Samples:"},
        {5e-7, 0.0, 100.0, 0.0, 50.0, {}, "Samples:"},
        {-0.5, 0.0, 100.0, 0.0, 50.0, {}, "Samples:"},
        {1.0, 0.0, 0.0, 0.0, 0.0, {}, "Samples: 0 x 0"},
        {1e-5, -1e6, 1e6, 0.0, 1.0, {}, "Samples: 200000000000 x 100000"},
    };
    for (const auto& c : cases) {
        SDataProcessingValues v;
        v.SliceResolution = c.resolution;
        v.DataLimitLeft = c.left;
        v.DataLimitRight = c.right;
        v.DataLimitBottom = c.bottom;
        v.DataLimitTop = c.top;
        // In the first case -0.25 to 100.25 widens to -0.5 to 100.5, and 101 / 0.5 = 202. A
        // resolution of zero, below zero or as small as 5e-7 gives no counts; the last case's 2e11
        // does not fit in 32 bits.
        EXPECT_EQ(Suggestions::SamplesText(v, c.lines), c.expected) << c.resolution;
    }
}

} // namespace
