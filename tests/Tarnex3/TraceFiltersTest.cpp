/*
 * Checks the saturating subtraction, the pulse-width formula and the dewow, background and
 * envelope filters against hand-worked numbers or a numpy reference. In the usual path, makePair
 * draws random samples into m_values, copies them into m_in and fills m_out with a sentinel. The
 * toolbox call then writes m_out, while numpy() runs a script over the same m_values. So m_values
 * must still describe m_in when numpy() is called. Read returns the output through its view, which
 * lets transposed and narrowed blocks be compared with the same flat reference.
 */
#include "FilterBlocks.h"
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcBgsub.h"
#include "Tarnex3/CdpPrcDewow.h"
#include "Tarnex3/CdpPrcEnvelope.h"
#include "Tarnex3/CdpPrcSampleMath.h"
#include "Tarnex3/CdpProcessToolbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

std::vector<int16_t> asSamples(const std::vector<double>& values) {
    // The range constructor converts each double to int16_t by dropping the fraction. A value
    // outside the 16-bit range would be undefined behaviour, so scripts have to saturate before
    // they print.
    return std::vector<int16_t>(values.begin(), values.end());
}

class TraceFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown releases all three blocks whether or not a test filled them, so each one has to
        // start out cleared.
        for (BrixDataPtr* p : {&m_in, &m_out, &m_aux})
            BrixClear(p);
    }
    void TearDown() override {
        for (BrixDataPtr* p : {&m_in, &m_out, &m_aux})
            BrixRelease(p);
    }

    // Input of random samples and an output of the same extents holding a sentinel.
    void makePair(int32_t samples, int32_t traces, int32_t sections, uint32_t seed, int16_t low = -32768,
                  int16_t high = 32767) {
        // The cast comes first so that the whole product is computed in size_t rather than in
        // 32-bit int.
        const size_t n = static_cast<size_t>(samples) * traces * sections;
        m_values = FilterBlocks::PseudoRandom(n, seed, low, high);
        Make(&m_in, samples, traces, sections, m_values);
        Make(&m_out, samples, traces, sections, std::vector<int16_t>(n, Sentinel));
    }

    // The script is the filter definitions, then the code that reads m_values as x with the given
    // extents, then the body. The body must print its result with show for it to come back.
    std::vector<int16_t> numpy(const std::string& body, int32_t samples, int32_t traces, int32_t sections) {
        return asSamples(m_numpy.Run(FilterBlocks::NumpyFilters +
                                         FilterBlocks::ReadSamples(samples, traces, sections) + body,
                                     m_values));
    }

    // Prefills outputs, so a sample that a filter skipped shows up as 12345 instead of a plausible
    // zero.
    static constexpr int16_t Sentinel = 12345;
    NumpyOracle m_numpy;
    BrixDataPtr m_in, m_out, m_aux;
    std::vector<int16_t> m_values;
};

TEST(SampleMathTest, SubtractionSaturatesOnTheWrappedDifference) {
    // Overflow saturates to 32767 or to -32767, not to -32768. For example 30000 - (-10000) =
    // 40000 wraps to -25536 and must give 32767, while -32768 - 1 gives -32767. A difference of
    // exactly -32768 fits in 16 bits and is kept.
    const struct {
        int16_t a, b, expected;
    } cases[] = {
        {30000, -10000, 32767}, {-30000, 10000, -32767}, {5, 3, 2},          {-5, -3, -2},
        {-32768, 1, -32767},    {32767, -1, 32767},      {0, -32768, 32767}, {-32768, 0, -32768},
        {100, 100, 0},          {-1, 32767, -32768}, // exact, so not saturated
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CDPPrc_sub_sat(c.a, c.b)) << c.a << " - " << c.b;
}

TEST(SampleMathTest, PulseWidthInNanosecondsAndSamples) {
    // The width is 1500 * window / frequency: 1500 * 1.33 / 100 = 19.95. Dividing by the sample
    // interval turns it into samples: 19.95 / 0.4 = 49.875.
    EXPECT_DOUBLE_EQ(15.0, CDPPrc_pulse_width(1, 100));
    EXPECT_DOUBLE_EQ(19.95, CDPPrc_pulse_width(1.33, 100));
    EXPECT_DOUBLE_EQ(49.875, CDPPrc_pulse_width_samples(1.33, 100, 0.4));
}

TEST_F(TraceFiltersTest, DewowMatchesNumpyWithItsMeanTrace) {
    // N is the window in samples, rounded down and then made odd by adding 1 if even; h is the
    // half width on either side of the centre. First case: 1500 * 1.33 / 100 / 0.8 = 24.94, so N =
    // 24 becomes 25 and h = 12. Last case: 0.94 gives N = 0, then 1, and h = 0, so each sample is
    // its own mean.
    const struct {
        int32_t samples, traces, sections;
        double window, frequency, interval;
        int16_t low, high;
    } cases[] = {
        {64, 5, 2, 1.33, 100, 0.8, -32768, 32767}, // h = 12, saturating differences
        {64, 4, 1, 1.33, 250, 0.4, -2000, 6000},   // N = 19, h = 9
        {40, 3, 1, 0.5, 100, 1.0, -500, 500},      // N = 7, h = 3
        {16, 3, 2, 10, 100, 0.1, -9000, 9000},     // h far beyond the trace
        {1, 4, 1, 1.33, 100, 0.8, -9000, 9000},    // one-sample traces
        {20, 2, 1, 0.05, 100, 0.8, -9000, 9000},   // N <= 1: every output is 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples * 1000 + c.window);
        makePair(c.samples, c.traces, c.sections, 7u + c.samples, c.low, c.high);
        // One trace of the same length receives the mean over all output traces.
        ASSERT_EQ(1, BrixAlloc(&m_aux, 2, c.samples, 1, 1, 1));
        ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_in, &m_aux, c.window, c.frequency, c.interval));

        // to_string prints six decimals, which is enough for Python to read back the same doubles
        // for the values in the table. Python then derives h on its own instead of taking it from
        // the code under test.
        const std::string h = "N = int(np.floor(1500 * " + std::to_string(c.window) + " / " +
                              std::to_string(c.frequency) + " / " + std::to_string(c.interval) +
                              "))\nN += N % 2 == 0\nh = max((N - 1) // 2, 0)\n";
        // Two results come back in one list: first the n filtered samples, then one mean per
        // sample position. The mean is taken over sections and traces and truncated toward zero,
        // not rounded.
        const auto ref = numpy(h + "y = dewow(x, h)\nshow(y)\n"
                                   "show(np.trunc(y.sum(axis=(0, 1)) / (y.shape[0] * y.shape[1])))\n",
                               c.samples, c.traces, c.sections);
        const size_t n = m_values.size();
        ASSERT_EQ(n + c.samples, ref.size());
        EXPECT_EQ(std::vector<int16_t>(ref.begin(), ref.begin() + n), Read(m_out));
        EXPECT_EQ(std::vector<int16_t>(ref.begin() + n, ref.end()), Read(m_aux));
        if (c.window == 0.05) {
            EXPECT_EQ(std::vector<int16_t>(n, 0), Read(m_out));
        }
    }
}

TEST_F(TraceFiltersTest, DewowWalksATransposedBlock) {
    // Traces stored first, viewed with samples on axis 0, as the program hands its levels over.
    const int32_t samples = 48, traces = 6;
    m_values = FilterBlocks::PseudoRandom(samples * traces, 99, -4000, 4000);
    std::vector<int16_t> tracesFirst(m_values.size());
    // m_values runs trace by trace and the block sample by sample. Sample 3 of trace 2 moves from
    // index 2 * 48 + 3 = 99 to 3 * 6 + 2 = 20.
    for (int32_t j = 0; j < traces; ++j)
        for (int32_t s = 0; s < samples; ++s)
            tracesFirst[s * traces + j] = m_values[j * samples + s];
    Make(&m_in, traces, samples, 1, tracesFirst);
    Make(&m_out, traces, samples, 1, std::vector<int16_t>(m_values.size(), Sentinel));
    // After the swap axis 0 is samples again, but neighbouring samples now lie six values apart in
    // memory. A filter that assumed adjacent samples would fail here.
    BrixSwapAxes(&m_in, 0, 1);
    BrixSwapAxes(&m_out, 0, 1);

    ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, 100, 0.8));
    // 12 is the half width that 1.33, 100 and 0.8 give, as in the first case of the table above.
    EXPECT_EQ(numpy("show(dewow(x, 12))\n", samples, traces, 1), Read(m_out));
}

// Covers the return codes: 1 when the output view had to be narrowed, 0 when it was left as it
// was, and -1 when there was nothing to work on.
TEST_F(TraceFiltersTest, DewowWorksOnTheCommonRangeAndNarrowsAWiderOutput) {
    makePair(32, 3, 1, 5, -3000, 3000);
    const auto expected = numpy("show(dewow(x, 12))\n", 32, 3, 1);

    // An output with two more traces: written over the input's traces, its view narrowed.
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, 32, 5, 1, 0));
    // Every 16-bit sample becomes 0x7f7f, so a write beyond the three common traces can be
    // detected.
    std::memset(m_out.block->buffer, 0x7f, m_out.block->bytes);
    EXPECT_EQ(1, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, 100, 0.8));
    EXPECT_EQ(0, m_out.view.axis[1].first);
    EXPECT_EQ(2, m_out.view.axis[1].last);
    EXPECT_EQ(expected, Read(m_out));
    // The narrowed view no longer reaches the fourth trace, so its first sample is read straight
    // from the buffer, after 3 * 32 samples.
    const auto* extra = reinterpret_cast<const int16_t*>(m_out.block->buffer) + 3 * 32;
    EXPECT_EQ(0x7f7f, extra[0]);

    // An output with fewer traces: only those are written and its view stays as it was.
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, 32, 2, 1, 1));
    EXPECT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, 100, 0.8));
    EXPECT_EQ(1, m_out.view.axis[1].last);
    EXPECT_EQ(std::vector<int16_t>(expected.begin(), expected.begin() + 64), Read(m_out));

    // No trace in common: nothing written.
    ASSERT_EQ(1, BrixAllocRange(&m_out, 2, 0, 31, 10, 12, 0, 0, 1));
    EXPECT_EQ(-1, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, 100, 0.8));
    EXPECT_EQ(std::vector<int16_t>(96, 0), Read(m_out));
    BrixRelease(&m_out);
    EXPECT_EQ(-1, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, 100, 0.8));
}

TEST_F(TraceFiltersTest, DewowWithoutAUsableWindowLengthSubtractsEachSampleFromItself) {
    // These give an infinite, a NaN and a negative window length (1500 * 1.33 / -100 / 0.8 is
    // about -24.9). None may reach the loops as a sample count; the window falls back to the
    // single centre sample and the output is 0.
    for (const double frequency : {0.0, std::numeric_limits<double>::quiet_NaN(), -100.0}) {
        makePair(16, 2, 1, 3);
        ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_in, nullptr, 1.33, frequency, 0.8));
        EXPECT_EQ(std::vector<int16_t>(32, 0), Read(m_out));
    }
}

TEST_F(TraceFiltersTest, DewowMeanTraceStopsAtTheEndOfItsBlock) {
    makePair(8, 2, 1, 11, -100, 100);
    ASSERT_EQ(1, BrixAlloc(&m_aux, 2, 4, 1, 1, 1));
    // Starting at sample 2 of a 4-sample block leaves room for two of the eight means. The other
    // six must be dropped, and the two samples before the start must stay 0.
    ASSERT_EQ(1, BrixSeek(&m_aux, 2, 0, 0));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_in, &m_aux, 1.33, 100, 0.8));
    const auto mean = numpy("y = dewow(x, 12)\nshow(np.trunc(y.sum(axis=(0, 1)) / 2))\n", 8, 2, 1);
    const auto* average = reinterpret_cast<const int16_t*>(m_aux.block->buffer);
    EXPECT_EQ(0, average[0]);
    EXPECT_EQ(0, average[1]);
    EXPECT_EQ(mean[0], average[2]);
    EXPECT_EQ(mean[1], average[3]);
}

TEST_F(TraceFiltersTest, BackgroundTraceIsSubtractedWithSaturation) {
    makePair(24, 4, 2, 21);
    // A trace longer than the line's, as the grid's average trace can be.
    std::vector<int16_t> trace = FilterBlocks::PseudoRandom(30, 4, -20000, 20000);
    Make(&m_aux, 30, 1, 1, trace);
    ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_out, m_in, &m_aux, 0));

    // The trace is written into the script as a literal because the numpy input carries just
    // m_values. With int64 the difference can't wrap at 16 bits before it is saturated.
    std::string t = "t = np.array([";
    for (int16_t v : trace)
        t += std::to_string(v) + ",";
    const auto expected = numpy(t + "], dtype=np.int64)\nshow(bgsub_trace(x, t))\n", 24, 4, 2);
    EXPECT_EQ(expected, Read(m_out));
}

TEST_F(TraceFiltersTest, MovingBackgroundMatchesNumpy) {
    // Mixes even and odd windows, one as wide as the line (6 of 6), one far wider (100 over 6
    // traces), two sections, and one-sample traces.
    const struct {
        int32_t samples, traces, sections;
        int window;
    } cases[] = {
        {16, 9, 1, 2}, {16, 9, 2, 3}, {12, 20, 1, 5}, {10, 6, 1, 6}, {10, 6, 2, 100}, {1, 5, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        makePair(c.samples, c.traces, c.sections, 31u + c.window);
        ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_out, m_in, nullptr, c.window));
        EXPECT_EQ(numpy("show(bgsub_moving(x, " + std::to_string(c.window) + "))\n", c.samples, c.traces,
                        c.sections),
                  Read(m_out));
    }
}

TEST_F(TraceFiltersTest, MovingBackgroundWiderThanTheLineIsTheMeanOfAllTraces) {
    // The means across the traces are (10 + 30 + 50) / 3 = 30 for the first sample and (20 + 40 +
    // 60) / 3 = 40 for the second. The first trace therefore becomes 10 - 30 = -20 and 20 - 40 =
    // -20.
    const std::vector<int16_t> values = {10, 20, 30, 40, 50, 60}; // 2 samples x 3 traces
    Make(&m_in, 2, 3, 1, values);
    Make(&m_out, 2, 3, 1, std::vector<int16_t>(6, 0));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_out, m_in, nullptr, 50));
    EXPECT_EQ((std::vector<int16_t>{-20, -20, 0, 0, 20, 20}), Read(m_out));
}

TEST_F(TraceFiltersTest, MovingBackgroundBelowTwoTracesLeavesTheOutputUntouched) {
    // The call still returns 0 for these windows although it writes nothing, so a caller can't
    // tell from the result that the output holds no data.
    for (const int window : {1, 0, -3}) {
        makePair(8, 4, 1, 41);
        ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_out, m_in, nullptr, window));
        EXPECT_EQ(std::vector<int16_t>(32, Sentinel), Read(m_out));
    }
}

TEST_F(TraceFiltersTest, EnvelopeMatchesNumpyForAnyTraceLength) {
    const struct {
        int32_t samples, traces;
        int window;
    } cases[] = {
        {32, 3, 10}, {32, 3, 12}, {40, 2, 0}, {40, 2, 1}, {64, 2, 40},
        {1, 3, 20},  {2, 3, 20},  {3, 2, 20}, {5, 2, 64}, // windows far longer than the trace
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples * 100 + c.window);
        makePair(c.samples, c.traces, 1, 51u + c.samples);
        SCDPPrc_DataStatsMode stats;
        SCDPPrc_InitStats(&stats);
        ASSERT_EQ(0, CCdpProcessToolbox::CdpEnvelope(m_out, m_in, stats, c.window));
        EXPECT_EQ(numpy("show(envelope(x, " + std::to_string(c.window) + "))\n", c.samples, c.traces, 1),
                  Read(m_out));
    }
}

TEST_F(TraceFiltersTest, EnvelopeOfAConstantTraceIsItsMagnitudeOverRootTwo) {
    const struct {
        // The expected value is |c| / sqrt(2), rounded to nearest: 32767 gives 23169.8 and so
        // 23170, and 1 gives 0.71 and so 1. The magnitude of -32768 doesn't fit in int16_t, so it
        // has to be taken in a wider type.
        int16_t c, expected;
    } cases[] = {{1000, 707}, {-1000, 707}, {-32768, 23170}, {32767, 23170}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        Make(&m_in, 20, 1, 1, std::vector<int16_t>(20, c.c));
        Make(&m_out, 20, 1, 1, std::vector<int16_t>(20, Sentinel));
        SCDPPrc_DataStatsMode stats;
        SCDPPrc_InitStats(&stats);
        ASSERT_EQ(0, CCdpProcessToolbox::CdpEnvelope(m_out, m_in, stats, 12));
        EXPECT_EQ(std::vector<int16_t>(20, c.expected), Read(m_out)) << c.c;
    }
}

TEST_F(TraceFiltersTest, EnvelopeGathersStatisticsOfItsOutput) {
    makePair(24, 5, 1, 61);
    SCDPPrc_DataStatsMode stats;
    SCDPPrc_InitStats(&stats);
    stats.flags = SCDPPrc_MinMax | SCDPPrc_Sum;
    // m_aux is still empty here. The call allocates it as one statistics record per sample
    // position, and TearDown releases it.
    stats.records = &m_aux;
    ASSERT_EQ(0, CCdpProcessToolbox::CdpEnvelope(m_out, m_in, stats, 10));
    const auto ref =
        m_numpy.Run(std::string(FilterBlocks::NumpyFilters) + FilterBlocks::ReadSamples(24, 5, 1) +
                        "y = envelope(x, 10)\nprint(y.size, y.min(), y.max(), y.sum())\n"
                        "show(y.min(axis=(0, 1)))\nshow(y.max(axis=(0, 1)))\n",
                    m_values);
    // The layout is count, minimum, maximum and sum of the whole output, then 24 minima from index
    // 4 and 24 maxima from index 28.
    ASSERT_EQ(4u + 48u, ref.size());
    EXPECT_EQ(ref[0], stats.count);
    EXPECT_EQ(ref[1], stats.minimum);
    EXPECT_EQ(ref[2], stats.maximum);
    EXPECT_EQ(ref[3], stats.sum);
    EXPECT_EQ(&m_aux, stats.records);
    ASSERT_EQ(sizeof(SCDPPrc_DataStatsMode), static_cast<size_t>(m_aux.view.elementSize));
    ASSERT_EQ(23, m_aux.view.axis[0].last);
    const auto* perSample = reinterpret_cast<const SCDPPrc_DataStatsMode*>(m_aux.view.base);
    for (int s = 0; s < 24; ++s) {
        // Each sample position is counted once per trace, and there are five traces in one
        // section.
        EXPECT_EQ(5, perSample[s].count);
        EXPECT_EQ(ref[4 + s], perSample[s].minimum);
        EXPECT_EQ(ref[28 + s], perSample[s].maximum);
    }
}

} // namespace
