/*
 * Checks three ways of shortening an axis of a 16-bit block (average, decimation and min/max)
 * against hand-worked examples, against properties that hold over a sweep of lengths, and against
 * numpy on a field line. The fixture holds one input and one output block. Tests usually fill both
 * through make, run a reduction, then compare its return code and the raw output buffer. The
 * output is preset to a marker, so untouched samples stay visible. A test that needs several block
 * sizes calls TearDown before allocating again.
 */
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcReduction.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The sweep's inputs run from 0 to 11390 and no worked average or extreme equals this value, so
// finding it in the output means the sample was not written.
constexpr int16_t Unwritten = -12345;

class ReductionTest : public ::testing::Test {
protected:
    void SetUp() override {
        BrixClear(&m_in);
        BrixClear(&m_out);
    }
    void TearDown() override {
        BrixRelease(&m_in);
        BrixRelease(&m_out);
    }

    // in: n0 × n1 × n2 values; out: m0 × m1 × m2 filled with Unwritten.
    void make(const std::vector<int16_t>& values, int n0, int n1, int n2, int m0, int m1, int m2) {
        // Sizes count 2-byte elements and the first axis varies fastest, so values holds one whole
        // trace after another. The function returns void because the fatal ASSERT macros require
        // it.
        ASSERT_EQ(1, BrixAlloc(&m_in, 2, n0, n1, n2, 0));
        ASSERT_EQ(values.size() * 2, static_cast<size_t>(m_in.block->bytes));
        std::memcpy(m_in.block->buffer, values.data(), values.size() * 2);
        ASSERT_EQ(1, BrixAlloc(&m_out, 2, m0, m1, m2, 0));
        std::vector<int16_t> blank(static_cast<size_t>(m0) * m1 * m2, Unwritten);
        std::memcpy(m_out.block->buffer, blank.data(), blank.size() * 2);
    }
    std::vector<int16_t> result() const {
        // Reads the whole buffer and ignores the view, so samples outside a narrowed view are
        // returned as well.
        const auto* v = reinterpret_cast<const int16_t*>(m_out.block->buffer);
        return {v, v + m_out.block->bytes / 2};
    }

    BrixDataPtr m_in, m_out;
};

using Values = std::vector<int16_t>;

} // namespace

TEST_F(ReductionTest, ExamplesOfEachReduction) {
    enum Kind { Average, Decimation, MinMax };
    // Worked groups: average 5 into 2 takes {1, 2} = 1.5, rounded to 2, and {10, 20, 31} = 20.33,
    // rounded to 20. Decimation 10 into 4 steps by 2.5, so positions 0, 2.5, 5 and 7.5 become 0,
    // 3, 5 and 8. Min/max 8 into 4 gives two outputs per four inputs in order of occurrence: 5,
    // -3, 9, 2 yields -3, 9, but 1, 7, -6, 0 yields 7, -6.
    const struct {
        const char* what;
        Kind kind;
        Values in;
        int outCount;
        // -1 is a refusal: decimation and min/max need fewer outputs than inputs, while the
        // average also takes equal or larger output counts.
        int code;
        // With an odd output count, min/max has one output left for its last group and keeps the
        // extreme of larger magnitude: -20 wins over 7 in "8 into 3".
        Values expected;
    } cases[] = {
        {"average 5 into 2", Average, {1, 2, 10, 20, 31}, 2, 0, {2, 20}},
        {"average rounds half away from zero", Average, {-1, -2, 1, 2}, 2, 0, {-2, 2}},
        {"average with fewer inputs than outputs", Average, {7, 8}, 5, 0, {7, 7, 7, 8, 8}},
        {"average 3 into 3", Average, {4, -5, 6}, 3, 0, {4, -5, 6}},
        {"decimation 10 into 4", Decimation, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 0, {0, 3, 5, 8}},
        {"decimation into equal length", Decimation, {1, 2, 3}, 3, -1, {Unwritten, Unwritten, Unwritten}},
        {"min/max 8 into 4", MinMax, {5, -3, 9, 2, 1, 7, -6, 0}, 4, 0, {-3, 9, 7, -6}},
        {"min/max 8 into 3", MinMax, {5, -3, 9, 2, 1, 7, -20, 3}, 3, 0, {-3, 9, -20}},
        {"min/max on a tie keeps the maximum", MinMax, {0, 0, 0, 0, 5, -5}, 3, 0, {0, 0, 5}},
        {"min/max of a falling run", MinMax, {9, 8, 7, 6}, 2, 0, {9, 6}},
        {"min/max of extreme values", MinMax, {-32768, -32768, 32767, 32767}, 2, 0, {-32768, 32767}},
        {"min/max into equal length", MinMax, {1, 2}, 2, -1, {Unwritten, Unwritten}},
    };
    CCdpProcessToolbox toolbox;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the previous round's blocks; in the first round they are merely cleared.
        TearDown();
        make(c.in, static_cast<int>(c.in.size()), 1, 1, c.outCount, 1, 1);
        const int code = c.kind == Average      ? CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 0)
                         : c.kind == Decimation ? toolbox.CdpDecimation(m_out, m_in)
                                                : CCdpProcessToolbox::CdpMinMaxReduction(m_out, m_in);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(c.expected, result());
    }
}

// Every output of every trace is written exactly once: with rising input the outputs rise
// strictly (or, with fewer inputs than outputs, never fall), and none keeps its blank value.
TEST_F(ReductionTest, SweepWritesEveryOutputOnce) {
    constexpr int Traces = 2, Sections = 2;
    for (int n = 1; n <= 40; ++n) {
        Values in;
        for (int k = 0; k < Sections; ++k) {
            for (int j = 0; j < Traces; ++j) {
                // Samples of a trace span at most 390, less than the 1000 between traces, so a
                // value taken from a wrong trace breaks the bounds checked below. The largest
                // value, 390 + 1000 + 10000 = 11390, fits 16 bits.
                for (int p = 0; p < n; ++p)
                    in.push_back(static_cast<int16_t>(10 * p + 1000 * j + 10000 * k));
            }
        }
        for (int m = 1; m <= 45; ++m) {
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE("kind " + std::to_string(kind) + ": " + std::to_string(n) + " into " +
                             std::to_string(m));
                TearDown();
                make(in, n, Traces, Sections, m, Traces, Sections);
                CCdpProcessToolbox toolbox;
                const int code = kind == 0   ? CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 0)
                                 : kind == 1 ? toolbox.CdpDecimation(m_out, m_in)
                                             : CCdpProcessToolbox::CdpMinMaxReduction(m_out, m_in);
                if (kind > 0 && m >= n) {
                    ASSERT_EQ(-1, code);
                    continue;
                }
                ASSERT_EQ(0, code);
                const Values out = result();
                for (int line = 0; line < Traces * Sections; ++line) {
                    const int16_t base =
                        static_cast<int16_t>(1000 * (line % Traces) + 10000 * (line / Traces));
                    const int16_t* o = out.data() + line * m;
                    ASSERT_GE(o[0], base);
                    ASSERT_LE(o[m - 1], base + 10 * (n - 1));
                    for (int q = 1; q < m; ++q) {
                        // Stretching repeats inputs, as in 7, 8 into 7, 7, 7, 8, 8, so equal
                        // neighbours are allowed only here.
                        if (m > n) {
                            ASSERT_LE(o[q - 1], o[q]) << q;
                        } else {
                            ASSERT_LT(o[q - 1], o[q]) << q;
                        }
                    }
                    // The last min/max group ends with the largest input.
                    if (kind == 2) {
                        ASSERT_EQ(base + 10 * (n - 1), o[m - 1]);
                    }
                }
            }
        }
    }
}

TEST_F(ReductionTest, AverageAlongTracesOfAPlane) {
    // Samples on axis 0, traces on axis 1: six traces into three.
    Values in;
    for (int j = 0; j < 6; ++j) {
        for (int i = 0; i < 4; ++i)
            in.push_back(static_cast<int16_t>(100 * j + i));
    }
    make(in, 4, 6, 1, 4, 3, 1);
    ASSERT_EQ(0, CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 1));
    EXPECT_EQ((Values{50, 51, 52, 53, 250, 251, 252, 253, 450, 451, 452, 453}), result());
}

TEST_F(ReductionTest, BlocksAreMatchedOnTheOtherAxes) {
    // The output has more traces than the input: it is narrowed and the caller sees the narrowing.
    make(Values{1, 3, 5, 7, 2, 4, 6, 8}, 4, 2, 1, 2, 3, 1);
    // Return value 1 reports the narrowing. The first common trace gives (1 + 3) / 2 = 2 and (5 +
    // 7) / 2 = 6; the third output trace stays blank.
    ASSERT_EQ(1, CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 0));
    EXPECT_EQ(0, m_out.view.axis[1].first);
    EXPECT_EQ(1, m_out.view.axis[1].last);
    EXPECT_EQ((Values{2, 6, 3, 7, Unwritten, Unwritten}), result());

    // The input has more traces: only the common ones are read, and the output keeps its view.
    TearDown();
    make(Values{1, 3, 5, 7, 2, 4, 6, 8}, 4, 2, 1, 2, 1, 1);
    EXPECT_EQ(0, CCdpProcessToolbox::CdpMinMaxReduction(m_out, m_in));
    EXPECT_EQ((Values{1, 7}), result());

    // No common trace range.
    TearDown();
    make(Values{1, 3, 5, 7}, 4, 1, 1, 2, 1, 1);
    Brix3DDataAxis view = m_in.view;
    m_in.view.axis[1].first = m_in.view.axis[1].last = 5;
    EXPECT_EQ(-2, CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 0));
    m_in.view = view;
    // The restored views overlap again, so this -2 comes from the axis argument.
    EXPECT_EQ(-2, CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 2));
}

TEST_F(ReductionTest, RefusedInputsWriteNothing) {
    BrixDataPtr wide;
    BrixClear(&wide);
    ASSERT_EQ(1, BrixAlloc(&wide, 4, 8, 1, 1, 1));
    make(Values{1, 2, 3, 4, 5, 6, 7, 8}, 8, 1, 1, 2, 1, 1);
    EXPECT_EQ(-3, CCdpProcessToolbox::CdpAverageReduction(m_out, wide, 0));
    EXPECT_EQ(-3, CCdpProcessToolbox::CdpMinMaxReduction(m_out, wide));
    BrixRelease(&wide);
    EXPECT_EQ((Values{Unwritten, Unwritten}), result());

    // A group of 65539 inputs could overflow a 32-bit sum.
    TearDown();
    // 65539 x 32767 = 2147516413 exceeds 2147483647, while 65538 x 32767 still fits. These inputs
    // are ones, so the refusal depends on the group size and not on the values.
    make(Values(65539, 1), 65539, 1, 1, 1, 1, 1);
    EXPECT_EQ(-6, CCdpProcessToolbox::CdpAverageReduction(m_out, m_in, 0));
    EXPECT_EQ(Values{Unwritten}, result());
}

// Min/max of a real line, 500 samples into 50: every pair is the extremes of its 20 samples.
TEST_F(ReductionTest, MinMaxOfAFieldLineKeepsTheTrueExtremes) {
    const std::string path = FieldDataPath("cornino/yyline3.DT1").string();
    constexpr int Samples = 500, Out = 50;
    const auto bytes = std::filesystem::file_size(path);
    const int traces = static_cast<int>(bytes / (128 + 2 * Samples));
    // Starting the first axis at -64 gives the 128 header bytes of each trace room as 64 elements,
    // so the file can be read into the block in one go. The view is then moved to sample 0 to keep
    // the headers out of the reduction.
    ASSERT_EQ(1, BrixAllocRange(&m_in, 2, -64, Samples - 1, 0, traces - 1, 0, 0, 0));
    std::ifstream(path, std::ios::binary).read(m_in.block->buffer, static_cast<std::streamsize>(bytes));
    Brix3DDataAxis view = m_in.view;
    view.axis[0].first = 0;
    ASSERT_EQ(1, BrixSetAxis(&m_in, &view, 0));
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, Out, traces, 1, 1));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpMinMaxReduction(m_out, m_in));

    NumpyOracle numpy;
    // Rows of 564 values lose their 64 header columns and are regrouped by 500 / 50 * 2 = 20, the
    // inputs behind one output pair.
    const auto ref = numpy.RunOnFile("d = np.fromfile(sys.argv[1], dtype='<i2').reshape(-1, " +
                                         std::to_string(64 + Samples) + ")[:, 64:].reshape(-1, " +
                                         std::to_string(Samples / Out * 2) +
                                         ")\nprint(' '.join(f'{a} {b}' for a, b in zip(d.min(1), d.max(1))))",
                                     path);
    const Values got = result();
    ASSERT_EQ(got.size(), ref.size());
    for (size_t e = 0; e < got.size(); e += 2) {
        // The reduction writes a pair in order of occurrence but numpy prints the minimum first,
        // so the pair is sorted before comparing.
        const int16_t low = std::min(got[e], got[e + 1]);
        const int16_t high = std::max(got[e], got[e + 1]);
        ASSERT_EQ(ref[e], low) << e;
        ASSERT_EQ(ref[e + 1], high) << e;
    }
}
