/*
 * Checks decimal rounding, rounding to multiples and the comparisons that allow for a relative
 * error.
 */
#include "ktq_utils/Rounding.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    double x;
    int digits;
    double expected;
};

// Adding a half and rounding down explains the signs: -1.25 at one digit is floor(-12.5 + 0.5) =
// -12, so -1.2.
TEST(Rounding, HalvesGoTowardsPlusInfinity) {
    const RoundCase cases[] = {
        {2.345, 2, 2.35}, {-1.25, 1, -1.2}, {-1.26, 1, -1.3}, {1234.5, -2, 1200.0},
        {0.0, 3, 0.0},    {2.5, 0, 3.0},    {-2.5, 0, -2.0},  {1.23456 * 100, 2, 123.46},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(KTQ::Round(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
}

TEST(Rounding, EqualityAfterRounding) {
    EXPECT_TRUE(KTQ::DEquals(0.1049, 0.1051, 3));
    // The same gap of 0.0002 as above, but 0.1044 rounds to 0.104 and 0.1046 to 0.105.
    EXPECT_FALSE(KTQ::DEquals(0.1044, 0.1046, 3));
}

TEST(Rounding, RoundToMultiple) {
    EXPECT_DOUBLE_EQ(KTQ::RoundToMultiple(7.4, 2), 8.0);
    EXPECT_DOUBLE_EQ(KTQ::RoundToMultiple(6.9, 2), 6.0);
    EXPECT_DOUBLE_EQ(KTQ::RoundToMultiple(-1.7, 1), -1.0);
    EXPECT_DOUBLE_EQ(KTQ::RoundToMultiple(7.0, 2), 8.0);
}

TEST(Rounding, RelativeComparisons) {
    const double eps = 1e-9;
    // The tolerance scales with the numbers: 1e9 * 1e-9 allows a difference of about 1.
    EXPECT_TRUE(KTQ::ApproximatelyEqual(1e9, 1e9 + 0.5, eps));
    EXPECT_FALSE(KTQ::ApproximatelyEqual(1.0, 1.0 + 1e-6, eps));
    EXPECT_TRUE(KTQ::EssentiallyEqual(1.0, 1.0 + 1e-10, eps));
    // Approximate uses the larger magnitude, essential the smaller one.
    EXPECT_TRUE(KTQ::ApproximatelyEqual(1.0, 2.0, 0.5));
    // The difference is 1; the larger magnitude allows 2 * 0.5 = 1, the smaller only 0.5.
    EXPECT_FALSE(KTQ::EssentiallyEqual(1.0, 2.0, 0.5));
    EXPECT_TRUE(KTQ::DefinitelyGreaterThan(2.0, 1.0, eps));
    EXPECT_FALSE(KTQ::DefinitelyGreaterThan(1.0 + 1e-12, 1.0, eps));
    EXPECT_TRUE(KTQ::DefinitelyLessThan(1.0, 2.0, eps));
    EXPECT_FALSE(KTQ::DefinitelyLessThan(1.0, 1.0 + 1e-12, eps));
}

} // namespace
