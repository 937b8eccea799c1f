#include "ktq_utils/Geometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

const RECT Box{0, 0, 10, 10};

TEST(Geometry, Distances) {
    EXPECT_DOUBLE_EQ(KTQ::CalcDistance({1, 2}, {1, -3}), 5.0);
    EXPECT_DOUBLE_EQ(KTQ::CalcDistance({-4, 2}, {1, 2}), 5.0);
    EXPECT_DOUBLE_EQ(KTQ::CalcDistance({0, 0}, {3, 4}), 5.0);
    // Extreme coordinates must not overflow the integer difference.
    EXPECT_DOUBLE_EQ(KTQ::CalcDistance({INT32_MIN, 0}, {INT32_MAX, 0}), 4294967295.0);

    EXPECT_DOUBLE_EQ(KTQ::DistanceToLine(5, 3, 0, 0, 10, 0), 3.0);  // foot inside the segment
    EXPECT_DOUBLE_EQ(KTQ::DistanceToLine(-3, 4, 0, 0, 10, 0), 5.0); // before the start
    EXPECT_DOUBLE_EQ(KTQ::DistanceToLine(POINT{13, 4}, POINT{0, 0}, POINT{10, 0}), 5.0);
    EXPECT_TRUE(std::isnan(KTQ::DistanceToLine(1, 1, 2, 2, 2, 2)));
}

TEST(Geometry, DistanceToRect) {
    EXPECT_DOUBLE_EQ(KTQ::DistanceToRect({5, 5}, Box), 0.0);
    EXPECT_DOUBLE_EQ(KTQ::DistanceToRect({10, 10}, Box), 0.0);
    EXPECT_DOUBLE_EQ(KTQ::DistanceToRect({5, -2}, Box), 2.0);
    EXPECT_DOUBLE_EQ(KTQ::DistanceToRect({13, 14}, POINT{0, 0}, POINT{10, 10}), 5.0);
}

TEST(Geometry, OutCodes) {
    struct Case {
        POINT p;
        int code;
    };
    const Case cases[] = {{{5, 5}, 0},   {{-1, -1}, 9}, {{11, -1}, 10}, {{-1, 11}, 5},
                          {{11, 11}, 6}, {{5, 11}, 4},  {{-1, 5}, 1},   {{10, 10}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KTQ::CompOutCode(c.p, Box), c.code) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(KTQ::PointInRect({10, 10}, Box));
    EXPECT_FALSE(KTQ::PointInRect({11, 10}, Box));
}

TEST(Geometry, LineCrossesRect) {
    struct Case {
        POINT a;
        POINT b;
        bool crosses;
    };
    const Case cases[] = {
        {{5, 5}, {50, 50}, true},   // one end inside
        {{-5, 0}, {-1, 20}, false}, // both left
        {{-5, 5}, {15, 5}, true},   // straight through
        {{5, -5}, {5, 15}, true},   // top to bottom
        {{-5, 8}, {8, -5}, true},   // cuts the top-left corner
        {{-5, 4}, {4, -5}, false},  // passes the corner outside
        {{-5, -1}, {5, 20}, true},  // enters through the left edge although p1 is also above
        {{-1, -5}, {20, 5}, true},  // enters through the top edge although p1 is also left
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTQ::LineCrossesRect(c.a, c.b, Box), c.crosses)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

} // namespace
