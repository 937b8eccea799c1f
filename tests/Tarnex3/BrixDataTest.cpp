/*
 * Checks reference-counted blocks of three-axis data and the pointers and views that walk them:
 * allocation, seeking, sharing, axis swaps, view changes, range intersection and alignment. Many
 * tests fill a block through makeCoded, so that a value read back tells which element it came
 * from, and then move, transpose or narrow a pointer and read again. Where a call must fail
 * without side effects, the pointer is copied beforehand and compared afterwards with samePointer.
 * The fixture clears four pointers before a test and releases them after it, so a test has to
 * release just the pointers it declares itself.
 */
#include "Tarnex3/datablock/BrixData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Both bounds are inclusive, in axis order 0, 1, 2: first 0 and last 9 mean ten elements.
struct Ranges {
    int32_t first[3];
    int32_t last[3];
};

// The base address takes part in the comparison, so equal layouts over two different blocks do not
// count as the same view.
bool sameAxis(const Brix3DDataAxis& a, const Brix3DDataAxis& b) {
    if (a.base != b.base || a.elementSize != b.elementSize)
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        if (a.axis[axis].stride != b.axis[axis].stride || a.axis[axis].first != b.axis[axis].first ||
            a.axis[axis].last != b.axis[axis].last)
            return false;
    }
    return true;
}

// Compares the whole state of a pointer: address, position, block and view. Tests of refused calls
// rely on this, because a half-applied change to one field would show up here.
bool samePointer(const BrixDataPtr& a, const BrixDataPtr& b) {
    return a.element == b.element && a.i == b.i && a.j == b.j && a.k == b.k && a.block == b.block &&
           sameAxis(a.view, b.view);
}

// Puts each index into its own decimal digits: code(3, 0, 2) is 20003. The result has to fit 16
// bits, which limits k to 3, and values are distinct while i spans at most 100 indices.
int16_t code(int32_t i, int32_t j, int32_t k) {
    return static_cast<int16_t>(i + 100 * j + 10000 * k);
}

int16_t read16(const BrixDataPtr& p) {
    int16_t v;
    // The element address is a char pointer, so copying the bytes avoids any assumption about
    // alignment or aliasing.
    std::memcpy(&v, p.element, sizeof(v));
    return v;
}

// Owns a pointer and releases it, so that the sanitizer sees every block returned.
class BrixDataTest : public ::testing::Test {
protected:
    // Allocation and sharing release whatever their destination holds, so the pointers must be
    // empty before the first such call; uninitialized fields would be taken for a block.
    void SetUp() override {
        BrixClear(&m_p);
        BrixClear(&m_q);
        BrixClear(&m_r);
        BrixClear(&m_s);
    }
    // Runs for pointers a test has already released or never filled as well, so release has to
    // accept an empty pointer.
    void TearDown() override {
        BrixRelease(&m_p);
        BrixRelease(&m_q);
        BrixRelease(&m_r);
        BrixRelease(&m_s);
    }

    // A 16-bit block whose every element holds code(i, j, k).
    static void makeCoded(BrixDataPtr* p, const Ranges& r) {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on with a
        // pointer that was not filled.
        ASSERT_EQ(
            1, BrixAllocRange(p, 2, r.first[0], r.last[0], r.first[1], r.last[1], r.first[2], r.last[2], 0));
        for (int32_t k = r.first[2]; k <= r.last[2]; ++k)
            for (int32_t j = r.first[1]; j <= r.last[1]; ++j)
                for (int32_t i = r.first[0]; i <= r.last[0]; ++i) {
                    ASSERT_EQ(1, BrixSeek(p, i, j, k));
                    const int16_t v = code(i, j, k);
                    std::memcpy(p->element, &v, sizeof(v));
                }
        // The loops end on the last element. Going back to the first corner gives callers a known
        // start, which the relative steps in the tests depend on.
        BrixSeekEnd(p, -1);
    }

    BrixDataPtr m_p, m_q, m_r, m_s;
};

// Strides must grow from axis 0 to axis 2 without gaps, whatever the first indices are. For 2-byte
// elements over -64..99 and 0..3 the extents are 164, 4 and 1, which gives strides 2, 328 and 1312
// and a block of 1312 bytes.
TEST_F(BrixDataTest, AllocationLaysSamplesOutFastestForAnyFirstIndex) {
    const struct {
        int32_t elementSize;
        Ranges ranges;
    } cases[] = {
        {2, {{0, 0, 0}, {9, 4, 2}}},     {2, {{-64, 0, 0}, {99, 3, 0}}}, // header words before the samples
        {4, {{-3, -5, -2}, {3, -1, 1}}},                                 // negative firsts on every axis
        {8, {{5, 7, 1}, {5, 7, 1}}},                                     // a single element
        {2, {{10, 0, 0}, {7, 1, 0}}}, // a reversed range still gets |last - first| + 1 elements
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elementSize);
        const Ranges& r = c.ranges;
        // The same pointer is allocated again on each pass, so this also replaces a block that is
        // still held. The last argument asks for zeroed storage, which is checked below.
        ASSERT_EQ(1, BrixAllocRange(&m_p, c.elementSize, r.first[0], r.last[0], r.first[1], r.last[1],
                                    r.first[2], r.last[2], 1));
        int32_t extent[3];
        // The absolute difference covers the reversed range: 10 down to 7 gives 3 + 1 = 4
        // elements.
        for (int a = 0; a < 3; ++a)
            extent[a] = std::abs(r.last[a] - r.first[a]) + 1;
        const BrixSharedBlock* block = m_p.block;
        EXPECT_EQ(c.elementSize * extent[0] * extent[1] * extent[2], block->bytes);
        EXPECT_EQ(1, block->refCount);
        EXPECT_EQ(c.elementSize, block->full.axis[0].stride);
        EXPECT_EQ(c.elementSize * extent[0], block->full.axis[1].stride);
        EXPECT_EQ(c.elementSize * extent[0] * extent[1], block->full.axis[2].stride);
        // A new pointer views the whole block, and its position is the first index on each axis,
        // not zero.
        EXPECT_TRUE(sameAxis(block->full, m_p.view));
        EXPECT_EQ(block->buffer, m_p.view.base);
        EXPECT_EQ(block->buffer, m_p.element);
        EXPECT_EQ(r.first[0], m_p.i);
        EXPECT_EQ(r.first[1], m_p.j);
        EXPECT_EQ(r.first[2], m_p.k);
        for (int32_t n = 0; n < block->bytes; ++n)
            ASSERT_EQ(0, block->buffer[n]);
        // Every element by the address rule, counted samples fastest.
        for (int32_t k = r.first[2]; k <= r.last[2]; ++k)
            for (int32_t j = r.first[1]; j <= r.last[1]; ++j)
                for (int32_t i = r.first[0]; i <= r.last[0]; ++i) {
                    ASSERT_EQ(1, BrixSeek(&m_p, i, j, k));
                    // Counts elements from the first corner. With first index -64 and 164 samples,
                    // the element (0, 1, 0) is number 64 + 164 = 228, which lies 456 bytes into
                    // the buffer.
                    const int64_t linear =
                        (i - r.first[0]) +
                        extent[0] * ((j - r.first[1]) + int64_t{extent[1]} * (k - r.first[2]));
                    EXPECT_EQ(block->buffer + linear * c.elementSize, m_p.element);
                }
    }
}

// Two kinds of refusal are told apart: BrixAllocRange drops the old block and leaves the pointer
// empty, while BrixAlloc with a negative count or element size returns before it touches the
// pointer.
TEST_F(BrixDataTest, AllocationRefusalsLeaveThePointerEmpty) {
    // The sizes sit at the points where narrower arithmetic would go wrong. 2 * 32768 * 32768 is
    // 2^31, one more than INT32_MAX; 2 * 65536 * 65536 is 2^33, whose low 32 bits are zero; 8 *
    // 2^96 is 2^99, whose low 64 bits are zero. A wrapped product would look like a small,
    // acceptable size.
    const struct {
        const char* what;
        int32_t elementSize, first0, last0, first1, last1, first2, last2;
    } refused[] = {
        {"negative element size", -2, 0, 9, 0, 0, 0, 0},
        {"exactly 2 GiB", 2, 0, 32767, 0, 32767, 0, 0},
        {"wraps in 32 bits", 2, 0, 65535, 0, 65535, 0, 0},
        {"wraps in 64 bits", 8, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, BrixAlloc(&m_p, 2, 4, 4, 1, 0)); // the old block must be released, not leaked
        EXPECT_EQ(0, BrixAllocRange(&m_p, c.elementSize, c.first0, c.last0, c.first1, c.last1, c.first2,
                                    c.last2, 0));
        BrixDataPtr empty;
        BrixClear(&empty);
        EXPECT_TRUE(samePointer(empty, m_p));
    }
    EXPECT_EQ(0, BrixAlloc(nullptr, 2, 1, 1, 1, 0));
    EXPECT_EQ(0, BrixAllocRange(nullptr, 2, 0, 0, 0, 0, 0, 0, 0));
    ASSERT_EQ(1, BrixAlloc(&m_p, 2, 4, 4, 1, 0));
    // A plain copy serves as the snapshot. It is used for comparison and is never released, since
    // references are added through BrixShare.
    const BrixDataPtr before = m_p;
    EXPECT_EQ(0, BrixAlloc(&m_p, 2, -1, 4, 1, 0));
    EXPECT_EQ(0, BrixAlloc(&m_p, -1, 1, 4, 1, 0));
    EXPECT_TRUE(samePointer(before, m_p));
}

// A count of zero is accepted and stored as the range 0..-1. Because first is greater than last,
// no index can pass a range check on that axis.
TEST_F(BrixDataTest, ZeroCountGivesAnAxisNothingCanReach) {
    ASSERT_EQ(1, BrixAlloc(&m_p, 2, 5, 0, 1, 1));
    EXPECT_EQ(0, m_p.view.axis[1].first);
    EXPECT_EQ(-1, m_p.view.axis[1].last);
    const BrixDataPtr before = m_p;
    EXPECT_EQ(0, BrixSeek(&m_p, 0, 0, 0));
    EXPECT_EQ(0, BrixSeekEnd(&m_p, -1));
    EXPECT_EQ(0, BrixSeekEnd(&m_p, 1));
    // Even a step of zero fails, as the target index 0 is already above last, which is -1.
    EXPECT_EQ(0, BrixStep(&m_p, 1, 0));
    // The view is handed back unchanged and is still refused in both modes, so the trusted mode
    // does not skip the check for an empty axis.
    Brix3DDataAxis view = m_p.view;
    EXPECT_EQ(0, BrixSetAxis(&m_p, &view, 0));
    EXPECT_EQ(0, BrixSetAxis(&m_p, &view, 1));
    EXPECT_TRUE(samePointer(before, m_p));
}

// Moves are relative in BrixStep and absolute in BrixSeek; both must check the target against the
// view first and leave the pointer alone when it falls outside.
TEST_F(BrixDataTest, StepAndSeekStayInsideTheView) {
    makeCoded(&m_p, {{-64, -2, 0}, {20, 3, 1}});
    EXPECT_EQ(code(-64, -2, 0), read16(m_p));

    // From the first corner (-64, -2, 0) the steps lead to -64 + 70 = 6, -2 + 4 = 2 and 0 + 1 = 1.
    ASSERT_EQ(1, BrixStep(&m_p, 0, 70));
    ASSERT_EQ(1, BrixStep(&m_p, 1, 4));
    ASSERT_EQ(1, BrixStep(&m_p, 2, 1));
    EXPECT_EQ(code(6, 2, 1), read16(m_p));
    ASSERT_EQ(1, BrixStep(&m_p, 1, -1));
    EXPECT_EQ(code(6, 1, 1), read16(m_p));

    const BrixDataPtr before = m_p;
    // From (6, 1, 1) the targets are 21 against a last of 20, then -3 against a first of -2.
    // INT_MAX added to 1 would wrap to a negative number in 32 bits, so the range check has to
    // survive overflow. Axis 3 does not exist and is refused even for a zero step.
    EXPECT_EQ(0, BrixStep(&m_p, 0, 15));
    EXPECT_EQ(0, BrixStep(&m_p, 1, -4));
    EXPECT_EQ(0, BrixStep(&m_p, 2, INT_MAX));
    EXPECT_EQ(0, BrixStep(&m_p, 3, 0));
    EXPECT_EQ(0, BrixSeek(&m_p, -65, 0, 0));
    EXPECT_EQ(0, BrixSeek(&m_p, 0, 4, 0));
    EXPECT_EQ(0, BrixSeek(&m_p, 0, 0, 2));
    EXPECT_TRUE(samePointer(before, m_p));

    // The second argument picks the target: 1 the last corner, 0 the element with all indices
    // zero, -1 the first corner. Any other value is refused.
    ASSERT_EQ(1, BrixSeekEnd(&m_p, 1));
    EXPECT_EQ(code(20, 3, 1), read16(m_p));
    ASSERT_EQ(1, BrixSeekEnd(&m_p, 0));
    EXPECT_EQ(code(0, 0, 0), read16(m_p));
    ASSERT_EQ(1, BrixSeekEnd(&m_p, -1));
    EXPECT_EQ(code(-64, -2, 0), read16(m_p));
    EXPECT_EQ(0, BrixSeekEnd(&m_p, 2));
    EXPECT_EQ(0, BrixSeekEnd(nullptr, -1));

    // BrixAdvance works on a bare address and knows no position, so a local copy is moved and m_p
    // stays put. With 85 samples of 2 bytes a trace is 170 bytes long, and three traces are 510.
    char* element = m_p.element;
    BrixAdvance(&element, &m_p.view.axis[1], 3);
    EXPECT_EQ(m_p.element + 3 * m_p.view.axis[1].stride, element);
}

// Axis 0 covers 1..5, so index zero is no element of the view and the seek must not fall back to a
// nearby one.
TEST_F(BrixDataTest, SeekOfZeroFailsWhereTheViewDoesNotHoldIt) {
    makeCoded(&m_p, {{1, 0, 0}, {5, 2, 0}});
    const BrixDataPtr before = m_p;
    EXPECT_EQ(0, BrixSeekEnd(&m_p, 0));
    EXPECT_TRUE(samePointer(before, m_p));
}

TEST_F(BrixDataTest, SharesKeepTheBlockUntilTheLastRelease) {
    makeCoded(&m_p, {{0, 0, 0}, {7, 2, 0}});
    // r is shared from q, not from p, to show that a share of a share counts on the same block.
    ASSERT_EQ(1, BrixShare(&m_q, &m_p));
    ASSERT_EQ(1, BrixShare(&m_r, &m_q));
    EXPECT_EQ(3, m_p.block->refCount);
    EXPECT_TRUE(samePointer(m_p, m_q));

    // Own positions, one storage.
    ASSERT_EQ(1, BrixSeek(&m_q, 5, 1, 0));
    int16_t v = 777;
    std::memcpy(m_q.element, &v, sizeof(v));
    ASSERT_EQ(1, BrixSeek(&m_r, 5, 1, 0));
    EXPECT_EQ(777, read16(m_r));
    EXPECT_EQ(0, m_p.i);

    // The pointer that allocated the block goes first. The storage has to outlive it, because
    // ownership lies in the count and not with the first holder.
    BrixRelease(&m_p);
    EXPECT_EQ(nullptr, m_p.block);
    EXPECT_EQ(2, m_q.block->refCount);
    EXPECT_EQ(777, read16(m_r));
    ASSERT_EQ(1, BrixSeek(&m_q, 7, 2, 0));
    EXPECT_EQ(code(7, 2, 0), read16(m_q));

    // Sharing a pointer with itself or with a share of the same block keeps the count right.
    ASSERT_EQ(1, BrixShare(&m_q, &m_q));
    ASSERT_EQ(1, BrixShare(&m_q, &m_r));
    EXPECT_EQ(2, m_r.block->refCount);

    // Sharing over a pointer releases what it held; an empty source leaves it empty.
    makeCoded(&m_s, {{0, 0, 0}, {1, 1, 0}});
    ASSERT_EQ(1, BrixShare(&m_s, &m_r));
    EXPECT_EQ(3, m_r.block->refCount);
    // Sharing from an empty pointer succeeds, unlike a null source, and gives up the reference s
    // had, so the count falls from 3 to 2.
    BrixDataPtr empty;
    BrixClear(&empty);
    ASSERT_EQ(1, BrixShare(&m_s, &empty));
    EXPECT_TRUE(samePointer(empty, m_s));
    EXPECT_EQ(2, m_r.block->refCount);
    EXPECT_EQ(0, BrixShare(nullptr, &m_r));
    EXPECT_EQ(0, BrixShare(&m_s, nullptr));
    // TearDown releases q and r: the sanitizer reports a leak if the count is off.
}

// A swap exchanges stride, range and position of two axes and moves no data, so the current
// address stays valid.
TEST_F(BrixDataTest, SwappedAxesGiveATransposedViewOfTheSameElements) {
    makeCoded(&m_p, {{-2, 0, 0}, {4, 3, 1}});
    ASSERT_EQ(1, BrixSeek(&m_p, 3, 2, 1));
    char* element = m_p.element;
    const Brix3DDataAxis original = m_p.view;

    BrixSwapAxes(&m_p, 0, 1);
    EXPECT_EQ(element, m_p.element);
    EXPECT_EQ(2, m_p.i);
    EXPECT_EQ(3, m_p.j);
    EXPECT_EQ(original.axis[1].stride, m_p.view.axis[0].stride);
    EXPECT_EQ(original.axis[0].first, m_p.view.axis[1].first);
    // In the swapped view the first index is the trace: (1, 4, 0) reaches the element stored as
    // (4, 1, 0), and a step on axis 0 now goes to the next trace.
    ASSERT_EQ(1, BrixSeek(&m_p, 1, 4, 0));
    EXPECT_EQ(code(4, 1, 0), read16(m_p));
    ASSERT_EQ(1, BrixStep(&m_p, 0, 1));
    EXPECT_EQ(code(4, 2, 0), read16(m_p));

    const BrixDataPtr before = m_p;
    // Swapping an axis with itself or with one outside 0..2 must do nothing, both on a pointer and
    // on a bare view.
    for (const auto& [a, b] : {std::pair{0, 0}, {1, 3}, {-1, 2}}) {
        BrixSwapAxes(&m_p, a, b);
        Brix3DDataAxis view = m_p.view;
        BrixSwapAxisRanges(&view, a, b);
        EXPECT_TRUE(sameAxis(view, m_p.view));
    }
    EXPECT_TRUE(samePointer(before, m_p));
    Brix3DDataAxis view = m_p.view;
    // The order of the two axis arguments makes no difference, and stride and bounds travel
    // together.
    BrixSwapAxisRanges(&view, 2, 1);
    EXPECT_EQ(m_p.view.axis[1].stride, view.axis[2].stride);
    EXPECT_EQ(m_p.view.axis[2].last, view.axis[1].last);
}

TEST_F(BrixDataTest, ASwappedViewOfABlockWithASingleTraceIsValid) {
    // One trace: the trace and section axes have the same stride, the trace axis inside.
    makeCoded(&m_p, {{0, 0, 0}, {3, 0, 2}});
    BrixSwapAxes(&m_p, 1, 2);
    const Brix3DDataAxis swapped = m_p.view;
    ASSERT_EQ(1, BrixSetAxis(&m_p, &swapped, 0));
    ASSERT_EQ(1, BrixSeek(&m_p, 3, 2, 0));
    EXPECT_EQ(code(3, 0, 2), read16(m_p));
    // A swapped view that reaches past the block is still refused.
    Brix3DDataAxis tooFar = swapped;
    // The last corner would now start at least 2 * 8 + 1 * 8 = 24 bytes into a block that is 24
    // bytes long.
    tooFar.axis[2].last = 1;
    EXPECT_EQ(0, BrixSetAxis(&m_p, &tooFar, 0));
}

// BrixSortAxes reorders a view so that its strides rank like those of the reference, and carries
// the index array along. In the rotated case the strides 200, 2, 20 meet an ascending reference:
// place 0 takes axis 1, place 1 takes axis 2 and place 2 takes axis 0.
TEST_F(BrixDataTest, SortingMatchesTheReferenceStrideOrder) {
    // Each axis gets its own bounds, so that axes with equal strides can still be told apart after
    // sorting.
    auto make = [](int32_t s0, int32_t s1, int32_t s2) {
        Brix3DDataAxis v{};
        v.axis[0] = {s0, 0, 10};
        v.axis[1] = {s1, 1, 11};
        v.axis[2] = {s2, 2, 12};
        return v;
    };
    const struct {
        const char* what;
        Brix3DDataAxis view, reference;
        int expectedFrom[3]; // which original axis lands on each place
    } cases[] = {
        {"already in order", make(2, 20, 200), make(4, 40, 400), {0, 1, 2}},
        {"transposed 0 and 1", make(20, 2, 200), make(2, 20, 200), {1, 0, 2}},
        {"reference transposed", make(2, 20, 200), make(20, 2, 200), {1, 0, 2}},
        {"rotated", make(200, 2, 20), make(2, 20, 200), {1, 2, 0}},
        {"equal strides keep their order", make(2, 2, 20), make(2, 2, 20), {0, 1, 2}},
        {"equal strides in the reference", make(20, 2, 2), make(2, 2, 20), {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Brix3DDataAxis view = c.view;
        // The values name the axis they started on, which shows that the indices took the same
        // route as the axes.
        int32_t indices[3] = {100, 101, 102};
        BrixSortAxes(&view, &c.reference, indices);
        for (int a = 0; a < 3; ++a) {
            const int from = c.expectedFrom[a];
            EXPECT_EQ(c.view.axis[from].stride, view.axis[a].stride);
            EXPECT_EQ(c.view.axis[from].first, view.axis[a].first);
            EXPECT_EQ(100 + from, indices[a]);
        }
    }
}

// With the trusted argument at 0, the base is worked out from the first corner of the view. Here
// that is sample 0 of trace 2: 64 * 2 + 2 * 328 = 784 bytes into the buffer.
TEST_F(BrixDataTest, UntrustedViewGetsTheBaseOfItsFirstCorner) {
    makeCoded(&m_p, {{-64, 0, 0}, {99, 9, 0}});
    ASSERT_EQ(1, BrixSeek(&m_p, 10, 3, 0));
    Brix3DDataAxis view = m_p.view;
    view.axis[0].first = 0;
    view.axis[1].first = 2;
    view.axis[1].last = 5;
    view.base = m_p.block->buffer; // wrong on purpose: untrusted views get their base recomputed
    ASSERT_EQ(1, BrixSetAxis(&m_p, &view, 0));
    EXPECT_EQ(code(0, 2, 0), *reinterpret_cast<int16_t*>(m_p.view.base));
    EXPECT_EQ(10, m_p.i); // the position lay inside and stays
    EXPECT_EQ(code(10, 3, 0), read16(m_p));

    view = m_p.view;
    view.axis[1].first = 4;
    // Trace 3 is now outside 4..5. The whole position is reset, so i goes back to 0 too, although
    // 10 was still inside its own range.
    ASSERT_EQ(1, BrixSetAxis(&m_p, &view, 0));
    EXPECT_EQ(0, m_p.i); // outside: moved to the first corner
    EXPECT_EQ(4, m_p.j);
    EXPECT_EQ(code(0, 4, 0), read16(m_p));

    // Trusted: used unchanged, base included.
    view.base = m_p.block->buffer;
    ASSERT_EQ(1, BrixSetAxis(&m_p, &view, 1));
    EXPECT_EQ(m_p.block->buffer, m_p.view.base);
}

// The view has its axes in another order than the block, so the base must come from each axis's
// own stride. Traces are 114 * 2 = 228 bytes apart, and the corner lies 3 * 228 + 64 * 2 = 812
// bytes in.
TEST_F(BrixDataTest, TransposedViewCanBeNarrowed) {
    makeCoded(&m_p, {{-64, 0, 0}, {49, 19, 0}});
    BrixSwapAxes(&m_p, 0, 1); // traces first, as the program's level blocks are
    Brix3DDataAxis view = m_p.view;
    view.axis[0].first = 3; // traces 3..7
    view.axis[0].last = 7;
    view.axis[1].first = 0; // samples only
    ASSERT_EQ(1, BrixSetAxis(&m_p, &view, 0));
    EXPECT_EQ(code(0, 3, 0), *reinterpret_cast<int16_t*>(m_p.view.base));
    ASSERT_EQ(1, BrixSeek(&m_p, 7, 49, 0));
    EXPECT_EQ(code(49, 7, 0), read16(m_p));
}

TEST_F(BrixDataTest, RefusedViewChangesLeaveThePointerAsItWas) {
    makeCoded(&m_p, {{-64, 0, 0}, {99, 9, 0}});
    ASSERT_EQ(1, BrixSeek(&m_p, 5, 5, 0));
    const BrixDataPtr before = m_p;
    // Applies one edit to a copy of the current view and expects a refusal that leaves no trace in
    // m_p. Since the pointer never changes, the cases do not build on each other.
    auto changed = [&](auto edit, int trusted) {
        Brix3DDataAxis view = m_p.view;
        edit(view);
        EXPECT_EQ(0, BrixSetAxis(&m_p, &view, trusted));
        EXPECT_TRUE(samePointer(before, m_p));
    };
    changed([](Brix3DDataAxis& v) { v.axis[1].last = 10; }, 0);   // past the block
    changed([](Brix3DDataAxis& v) { v.axis[0].first = -65; }, 0); // before the block
    changed([](Brix3DDataAxis& v) { v.elementSize = 4; }, 0);     // another element size
    // These are refused even as trusted: element size, base and the order of the bounds are
    // checked in both modes, while the fit inside the block is a matter for the untrusted mode.
    changed([](Brix3DDataAxis& v) { v.elementSize = 0; }, 1);
    changed([](Brix3DDataAxis& v) { v.base = nullptr; }, 1);
    changed([](Brix3DDataAxis& v) { v.axis[2].first = 1; }, 1); // first > last
    EXPECT_EQ(0, BrixSetAxis(&m_p, nullptr, 0));
    EXPECT_EQ(0, BrixSetAxis(nullptr, &m_p.view, 0));
}

// The common range runs from the larger first to the smaller last. For -5..5 and 0..9 it is 0..5:
// a loses its low end and b its high end, so both flags are set. For 0..4 and 5..9 it is 5..4,
// which is empty and gives -1, though the bounds are still written.
TEST_F(BrixDataTest, IntersectRangesFlagsWhichSideWasCut) {
    const struct {
        BrixAxisRange a, b;
        int16_t flags;
        int32_t first, last;
    } cases[] = {
        {{2, 0, 9}, {2, 0, 9}, 0, 0, 9},        {{2, 0, 9}, {2, 0, 5}, BrixCutA, 0, 5},
        {{2, 3, 9}, {2, 0, 9}, BrixCutB, 3, 9}, {{2, -5, 5}, {2, 0, 9}, BrixCutA | BrixCutB, 0, 5},
        {{2, 0, 4}, {2, 5, 9}, -1, 5, 4},
    };
    for (const auto& c : cases) {
        // The odd stride is a marker: just the bounds of the output may be written.
        BrixAxisRange out{-7, 0, 0};
        EXPECT_EQ(c.flags, BrixIntersectRanges(&out, &c.a, &c.b, 1));
        EXPECT_EQ(c.first, out.first);
        EXPECT_EQ(c.last, out.last);
        EXPECT_EQ(-7, out.stride);
    }
    const BrixAxisRange a[3] = {{2, 0, 9}, {20, 0, 9}, {200, 0, 0}};
    const BrixAxisRange b[3] = {{2, 0, 9}, {20, 20, 29}, {200, 0, 0}};
    BrixAxisRange out[3];
    // One axis without overlap, here 0..9 against 20..29, decides the result for all three. With a
    // count of 1 that axis is not looked at.
    EXPECT_EQ(-1, BrixIntersectRanges(out, a, b, 3));
    EXPECT_EQ(0, BrixIntersectRanges(out, a, b, 1));
}

TEST_F(BrixDataTest, IntersectNarrowsBothViewsToTheCommonRange) {
    makeCoded(&m_p, {{-10, 0, 0}, {30, 5, 0}});
    makeCoded(&m_q, {{0, 2, 0}, {40, 8, 0}});
    // On axis 0, -10..30 meets 0..40, and on axis 1, 0..5 meets 2..8. Each side loses something,
    // and both end at 0..30 and 2..5.
    ASSERT_EQ(BrixCutA | BrixCutB, BrixIntersect(&m_p, &m_q));
    for (const BrixDataPtr* x : {&m_p, &m_q}) {
        EXPECT_EQ(0, x->view.axis[0].first);
        EXPECT_EQ(30, x->view.axis[0].last);
        EXPECT_EQ(2, x->view.axis[1].first);
        EXPECT_EQ(5, x->view.axis[1].last);
        // The two views lie in different blocks but start at the same indices, so both corners
        // hold 200.
        EXPECT_EQ(code(0, 2, 0), *reinterpret_cast<int16_t*>(x->view.base));
    }

    // Intersecting again finds equal ranges, so no flag is set and neither pointer is touched.
    const BrixDataPtr p = m_p, q = m_q;
    EXPECT_EQ(0, BrixIntersect(&m_p, &m_q));
    EXPECT_TRUE(samePointer(p, m_p));
    EXPECT_TRUE(samePointer(q, m_q));
}

TEST_F(BrixDataTest, IntersectCutsOnlyTheLargerView) {
    makeCoded(&m_p, {{0, 0, 0}, {9, 7, 0}});
    makeCoded(&m_q, {{0, 0, 0}, {9, 3, 0}});
    // The smaller view already equals the common range, so it must keep its base and position and
    // not be set again.
    const BrixDataPtr q = m_q;
    ASSERT_EQ(BrixCutA, BrixIntersect(&m_p, &m_q));
    EXPECT_EQ(3, m_p.view.axis[1].last);
    EXPECT_TRUE(samePointer(q, m_q));
}

TEST_F(BrixDataTest, IntersectWithoutCommonTracesChangesNothing) {
    makeCoded(&m_p, {{0, 0, 0}, {9, 3, 0}});
    makeCoded(&m_q, {{0, 4, 0}, {9, 7, 0}});
    const BrixDataPtr p = m_p, q = m_q;
    // Traces 0..3 and 4..7 are neighbours without a common index; -1 has to be returned before
    // either view is narrowed.
    EXPECT_EQ(-1, BrixIntersect(&m_p, &m_q));
    EXPECT_TRUE(samePointer(p, m_p));
    EXPECT_TRUE(samePointer(q, m_q));
}

TEST_F(BrixDataTest, IntersectThatCannotSetAViewRestoresBoth) {
    makeCoded(&m_p, {{0, 0, 0}, {9, 9, 0}});
    makeCoded(&m_q, {{0, 0, 0}, {9, 4, 0}});
    // q claims more traces than its block holds: its narrowed view cannot be checked in.
    Brix3DDataAxis wide = m_q.view;
    // The trusted mode lets the claim 2..12 through although the block holds traces 0..4. The
    // common range with p is 2..9, which still reaches past trace 4, so setting it untrusted
    // fails. As p would be cut to 2..9 as well, both pointers have to be put back.
    wide.axis[1].first = 2;
    wide.axis[1].last = 12;
    ASSERT_EQ(1, BrixSetAxis(&m_q, &wide, 1));
    const BrixDataPtr p = m_p, q = m_q;
    EXPECT_EQ(-2, BrixIntersect(&m_p, &m_q));
    EXPECT_TRUE(samePointer(p, m_p));
    EXPECT_TRUE(samePointer(q, m_q));
    EXPECT_EQ(-2, BrixIntersect(&m_p, nullptr));
}

// BrixAlign works on shares in r and s and leaves its inputs alone. In the mask, 1 stands for axis
// 0, 2 for axis 1, and 8 asks for equal element sizes; a mask of 0 gives plain shares.
TEST_F(BrixDataTest, AlignSharesAndNarrowsTheNamedAxes) {
    makeCoded(&m_p, {{0, 0, 0}, {19, 9, 0}});
    makeCoded(&m_q, {{5, 0, 0}, {29, 4, 0}});

    ASSERT_EQ(0, BrixAlign(&m_p, &m_q, &m_r, &m_s, 0));
    EXPECT_TRUE(samePointer(m_p, m_r));
    EXPECT_TRUE(samePointer(m_q, m_s));
    EXPECT_EQ(2, m_p.block->refCount);

    // The outputs still hold shares from the call before. These are released on reuse, so the
    // count stays at 2 and does not grow with each call.
    ASSERT_EQ(0, BrixAlign(&m_p, &m_q, &m_r, &m_s, 2)); // traces only
    EXPECT_EQ(4, m_r.view.axis[1].last);
    EXPECT_EQ(0, m_r.view.axis[0].first);
    EXPECT_TRUE(samePointer(m_q, m_s));
    EXPECT_EQ(2, m_p.block->refCount);

    // Samples 0..19 and 5..29 have 5..19 in common, so both outputs are cut on axis 0 this time.
    ASSERT_EQ(0, BrixAlign(&m_p, &m_q, &m_r, &m_s, 1 | 2 | 8));
    EXPECT_EQ(5, m_r.view.axis[0].first);
    EXPECT_EQ(19, m_r.view.axis[0].last);
    EXPECT_EQ(5, m_s.view.axis[0].first);
    EXPECT_EQ(19, m_s.view.axis[0].last);
    EXPECT_EQ(code(5, 0, 0), *reinterpret_cast<int16_t*>(m_r.view.base));
    EXPECT_EQ(code(5, 0, 0), *reinterpret_cast<int16_t*>(m_s.view.base));
    // The inputs keep their views.
    EXPECT_EQ(0, m_p.view.axis[0].first);
    EXPECT_EQ(29, m_q.view.axis[0].last);
}

TEST_F(BrixDataTest, AlignFailureCodes) {
    makeCoded(&m_p, {{0, 0, 0}, {9, 9, 0}});
    makeCoded(&m_q, {{0, 10, 0}, {9, 12, 0}});
    EXPECT_EQ(-2, BrixAlign(&m_p, &m_q, &m_r, &m_s, 2));
    EXPECT_EQ(0, BrixAlign(&m_p, &m_q, &m_r, &m_s, 1)); // only axis 0 compared

    // This pointer is not part of the fixture, so it needs its own clear and release. Its elements
    // have 4 bytes against 2 in p, which matters just when the mask contains 8.
    BrixDataPtr wide;
    BrixClear(&wide);
    ASSERT_EQ(1, BrixAlloc(&wide, 4, 10, 10, 1, 1));
    EXPECT_EQ(-3, BrixAlign(&m_p, &wide, &m_r, &m_s, 8));
    EXPECT_EQ(0, BrixAlign(&m_p, &wide, &m_r, &m_s, 1 | 2));
    BrixRelease(&wide);

    // A view claiming more than its block holds cannot be narrowed.
    makeCoded(&m_q, {{0, 0, 0}, {9, 4, 0}});
    Brix3DDataAxis claim = m_q.view;
    claim.axis[1].first = 2;
    claim.axis[1].last = 12;
    ASSERT_EQ(1, BrixSetAxis(&m_q, &claim, 1));
    // The common traces are 2..9, more than the 0..4 that the block of q holds. The code tells
    // which output could not be narrowed: -5 for the second, -4 for the first.
    EXPECT_EQ(-5, BrixAlign(&m_p, &m_q, &m_r, &m_s, 2)); // q is out2 and was cut
    EXPECT_EQ(-4, BrixAlign(&m_q, &m_p, &m_r, &m_s, 2)); // q is out1 and was cut
    EXPECT_EQ(-1, BrixAlign(nullptr, &m_p, &m_r, &m_s, 0));
}

} // namespace
