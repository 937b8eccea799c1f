/*
 * Checks the two block operations on small 16-bit grids: interpolating a rectangle between two
 * profiles, and taking the larger of two blocks cell by cell. Block owns the storage and turns the
 * grid into nested vectors, so a whole result is compared with a literal table. Targets are often
 * filled with a marker value first, which shows the cells that an operation left alone. Refused
 * calls must return false, and for interpolation the target must keep its old content.
 */
#include "karvel/data/SliceBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A 16-bit block with its own lifetime.
struct Block {
    BrixDataPtr p;
    Block(int n0, int n1, int n2 = 1) {
        // The descriptor is cleared before it is allocated, so BrixAlloc never sees indeterminate
        // members. Elements are 2 bytes wide, which the 2-byte copies in At and Set depend on.
        BrixClear(&p);
        BrixAlloc(&p, 2, n0, n1, n2, 1);
    }
    // The profile runs along axis 0 of a block that is one cell wide on axis 1.
    explicit Block(const std::vector<int>& profile) : Block(int(profile.size()), 1) {
        for (int i = 0; i < int(profile.size()); ++i)
            Set(i, 0, profile[i]);
    }
    ~Block() { BrixRelease(&p); }
    // Copying is disabled because two Blocks holding the same descriptor would both release it.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    int At(int i, int j) {
        // Seeking moves the descriptor's element pointer, so even reading changes p and At cannot
        // be const.
        BrixSeek(&p, i, j, 0);
        int16_t v;
        std::memcpy(&v, p.element, 2);
        return v;
    }
    void Set(int i, int j, int value) {
        BrixSeek(&p, i, j, 0);
        const auto v = int16_t(value);
        std::memcpy(p.element, &v, 2);
    }
    void Fill(int value) {
        for (int i = p.view.axis[0].first; i <= p.view.axis[0].last; ++i)
            for (int j = p.view.axis[1].first; j <= p.view.axis[1].last; ++j)
                Set(i, j, value);
    }
    // Rows across (axis 1), each listing the cells along (axis 0).
    std::vector<std::vector<int>> Rows() {
        std::vector<std::vector<int>> rows;
        for (int j = p.view.axis[1].first; j <= p.view.axis[1].last; ++j) {
            rows.emplace_back();
            for (int i = p.view.axis[0].first; i <= p.view.axis[0].last; ++i)
                rows.back().push_back(At(i, j));
        }
        return rows;
    }
};

using Rows = std::vector<std::vector<int>>;

TEST(InterpolateBlocks, FillsTheRectangleAlongAndAcross) {
    constexpr int kUntouched = -7;
    // With near {0, 100}, far {1000, 1100} and 3 x 3 cells, the middle cell is halfway both ways:
    // (50 + 1050) / 2 = 550. In the remainder case 3 samples span 2 intervals over 5 cell steps,
    // so each interval gets 2 whole steps, the last sample lands in cell 4 and cell 5 keeps the
    // marker. In the flooring case the value halfway between -1 and 0 is -0.5 and becomes -1. The
    // extreme samples differ by 65535, which does not fit in 16 bits.
    const struct {
        const char* name;
        std::vector<int> near, far;
        int along, across;
        Rows expected;
    } cases[] = {
        {"worked example", {0, 100}, {1000, 1100}, 3, 3, {{0, 50, 100}, {500, 550, 600}, {1000, 1050, 1100}}},
        {"one cell per sample", {10, 20, 30}, {30, 20, 10}, 3, 2, {{10, 20, 30}, {30, 20, 10}}},
        {"profile one longer than the rectangle", {1, 2, 3, 4}, {5, 6, 7, 8}, 3, 2, {{1, 2, 3}, {5, 6, 7}}},
        {"a remainder of cells along stays as it was",
         {0, 30, 60},
         {0, 30, 60},
         6,
         1,
         {{0, 15, 30, 45, 60, kUntouched}}},
        {"a single row across holds the far profile", {1, 2}, {8, 9}, 2, 1, {{8, 9}}},
        {"fixed point floors negative fractions",
         {-1, 0},
         {0, 0},
         3,
         3,
         {{-1, -1, 0}, {-1, -1, 0}, {0, 0, 0}}},
        {"extreme samples do not overflow",
         {-32768, 32767},
         {32767, -32768},
         2,
         3,
         {{-32768, 32767}, {-1, -1}, {32767, -32768}}},
        {"profile lengths one apart use the shorter", {0, 10, 20}, {0, 10}, 3, 1, {{0, 5, 10}}},
    };
    for (const auto& c : cases) {
        Block near(c.near), far(c.far), target(c.along, c.across);
        target.Fill(kUntouched);
        ASSERT_TRUE(InterpolateBlocks(&near.p, &far.p, &target.p, 0, 1, nullptr, nullptr, nullptr)) << c.name;
        EXPECT_EQ(target.Rows(), c.expected) << c.name;
    }
}

TEST(InterpolateBlocks, AlongAndAcrossMayBeExchanged) {
    // Along is now axis 1 and across is axis 0, so cell (i, j) holds 500 * i + 50 * j and the
    // table is the transpose of the worked example.
    Block near(std::vector<int>{0, 100}), far(std::vector<int>{1000, 1100}), target(3, 3);
    ASSERT_TRUE(InterpolateBlocks(&near.p, &far.p, &target.p, 1, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(target.Rows(), (Rows{{0, 500, 1000}, {50, 550, 1050}, {100, 600, 1100}}));
}

TEST(InterpolateBlocks, RecordsChooseProfilesAndRectangle) {
    // Profiles are rows of a two-slice block; the rectangle lies inside a larger target.
    Block lines(4, 2);
    for (int t = 0; t < 4; ++t) {
        lines.Set(t, 0, 100 * t);
        lines.Set(t, 1, 1000 + 100 * t);
    }
    Block target(5, 4);
    const BrixAxisRange* l = lines.p.view.axis;
    // Each record is a stride, a first and a last index, both inclusive. Near takes samples 1 and
    // 2 of row 0 (100, 200), far takes the same samples of row 1 (1100, 1200), and both go to
    // cells 2 to 3 of rows 1 to 2. The strides are copied from the blocks because the records
    // describe the same storage. The target is not filled here, so the expected zeros also rely on
    // BrixAlloc clearing it.
    const BrixAxisRange near[3] = {{l[0].stride, 1, 2}, {l[1].stride, 0, 0}, l[2]};
    const BrixAxisRange far[3] = {{l[0].stride, 1, 2}, {l[1].stride, 1, 1}, l[2]};
    const BrixAxisRange* t = target.p.view.axis;
    const BrixAxisRange rect[3] = {{t[0].stride, 2, 3}, {t[1].stride, 1, 2}, t[2]};
    ASSERT_TRUE(InterpolateBlocks(&lines.p, &lines.p, &target.p, 0, 1, near, far, rect));
    EXPECT_EQ(target.Rows(),
              (Rows{{0, 0, 0, 0, 0}, {0, 0, 100, 200, 0}, {0, 0, 1100, 1200, 0}, {0, 0, 0, 0, 0}}));
}

TEST(InterpolateBlocks, RefusesWhatDoesNotFitAndWritesNothing) {
    Block wide(3, 2);
    const BrixAxisRange* w = wide.p.view.axis;
    // Selects a single row, but samples 1 to 3 of a block whose last sample is 2, so only the
    // range is at fault.
    const BrixAxisRange beyond[3] = {{w[0].stride, 1, 3}, {w[1].stride, 0, 0}, w[2]};
    const struct {
        const char* name;
        std::vector<int> near, far;
        int along, across;
        bool twoSliceNear;
        const BrixAxisRange* nearRecords;
    } cases[] = {
        {"profile of one sample", {5}, {5}, 3, 2, false, nullptr},
        {"lengths two apart", {1, 2, 3, 4}, {1, 2}, 4, 2, false, nullptr},
        {"profile two longer than the rectangle", {1, 2, 3, 4}, {1, 2, 3, 4}, 2, 2, false, nullptr},
        {"rectangle of one cell along", {1, 2}, {1, 2}, 1, 2, false, nullptr},
        {"near is not a single profile", {1, 2, 3}, {1, 2, 3}, 3, 2, true, nullptr},
        {"records reach outside the block", {1, 2, 3}, {1, 2, 3}, 3, 2, true, beyond},
    };
    for (const auto& c : cases) {
        Block near(c.near), far(c.far), target(c.along, c.across);
        target.Fill(-7);
        const Rows before = target.Rows();
        BrixDataPtr* nearBlock = c.twoSliceNear ? &wide.p : &near.p;
        EXPECT_FALSE(InterpolateBlocks(nearBlock, &far.p, &target.p, 0, 1, c.nearRecords, nullptr, nullptr))
            << c.name;
        EXPECT_EQ(target.Rows(), before) << c.name;
    }
}

TEST(MaxBlocks, TakesTheLargerSignedValue) {
    Block a(2, 2), b(2, 2), result(2, 2);
    // Cell n sits at (n % 2, n / 2). An unsigned comparison would fail here: -5 would read as
    // 65531 and beat 0.
    const int av[4] = {-5, 7, -32768, 0};
    const int bv[4] = {0, -7, -1, 0};
    for (int n = 0; n < 4; ++n) {
        a.Set(n % 2, n / 2, av[n]);
        b.Set(n % 2, n / 2, bv[n]);
    }
    ASSERT_TRUE(MaxBlocks(&a.p, &b.p, &result.p));
    EXPECT_EQ(result.Rows(), (Rows{{0, 7}, {-1, 0}}));
}

TEST(MaxBlocks, RefusesBlocksOfOtherShapes) {
    // The mismatch is tried in an operand and in the result, then with a cleared descriptor that
    // has no storage and so needs no release.
    Block a(2, 3), b(3, 2), c(2, 3);
    EXPECT_FALSE(MaxBlocks(&a.p, &b.p, &c.p));
    EXPECT_FALSE(MaxBlocks(&a.p, &c.p, &b.p));
    BrixDataPtr none;
    BrixClear(&none);
    EXPECT_FALSE(MaxBlocks(&a.p, &none, &c.p));
}

} // namespace
