/*
 * Checks the CSV text of a depth slice against literal strings: a header giving half a cell and
 * half a depth step as tolerances, then rows of cell centre, depth with both signs, and value.
 */
#include "karvel/data/SliceCsv.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SliceCsv, HeaderGivesHalfCellAndHalfStepInLatin1) {
    EXPECT_EQ(CSliceCsv::Header(0.25, "m", 0.1, "m", false, 6),
              "X \xB1 0.1250m, Y \xB1 0.1250m, Z \xB1 0.0500m, Depth \xB1 0.0500m, 6 Values\r\n");
    EXPECT_EQ(CSliceCsv::Header(0.5, "ft", 4.0, "ns", true, 4000000000LL),
              "X \xB1 0.2500ft, Y \xB1 0.2500ft, Z \xB1 2.0000ns, Time \xB1 2.0000ns, 4000000000 Values\r\n");
}

TEST(SliceCsv, RowsRunColumnsOutermostAtCellCentres) {
    struct Case {
        const char* name;
        bool envelope;
        const char* expected;
    };
    const Case cases[] = {
        {"signed", false,
         "10.5000, 20.2500, -0.1500, 0.1500, -3\r\n"
         "10.5000, 20.7500, -0.1500, 0.1500, 7\r\n"
         "11.5000, 20.2500, -0.1500, 0.1500, 4\r\n"
         "11.5000, 20.7500, -0.1500, 0.1500, -8\r\n"},
        {"envelope", true,
         "10.5000, 20.2500, -0.1500, 0.1500, 0\r\n"
         "10.5000, 20.7500, -0.1500, 0.1500, 7\r\n"
         "11.5000, 20.2500, -0.1500, 0.1500, 4\r\n"
         "11.5000, 20.7500, -0.1500, 0.1500, 0\r\n"},
    };
    SSliceValues slice;
    slice.nx = 2;
    slice.ny = 2;
    // Stored row by row but written column by column, so the second line is cell (0,1): y = 20 +
    // 1.5 * 0.5 = 20.75 with values[2] = 7. The envelope case writes the negative -3 and -8 as 0.
    slice.values = {-3, 4, 7, -8}; // row 0: (0,0) -3, (1,0) 4; row 1: 7, -8
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        EXPECT_TRUE(CSliceCsv::WriteRows(out, slice, 10.0, 20.0, 1.0, 0.5, 0.15, c.envelope));
        EXPECT_EQ(out.str(), c.expected);
    }
}

} // namespace
