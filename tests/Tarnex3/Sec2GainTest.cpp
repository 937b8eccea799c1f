/*
 * Tests a time-dependent gain and the routine that estimates its parameters from amplitude
 * statistics. The gain is compared with a second implementation run in Python, then checked for
 * saturation and for mismatched views. The estimate is checked by feeding its result back into the
 * gain: the gained amplitude curve must change from falling to not falling within one attenuation
 * step. Further tests cover flat, silent and invalid input, and which result fields are written on
 * each kind of failure. The fixture's blocks are cleared before and released after each test.
 */
#include "FilterBlocks.h"
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpProcessToolbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

// The gain curve written again from its rules, in Python.
const char* const NumpySec2 = R"PY(
import math
def sec2(x, att, start, maxg, t0, dt, f):
    n = x.shape[-1]
    z = math.ceil(t0) - 1
    pw = 1500 / f
    s1 = math.ceil(t0 - 1 + pw / dt)
    alpha = att * 0.1 / 8.68588964
    g0 = min(start, maxg)
    t = s1 * dt - (dt * (t0 - 1) + pw)
    gains, reached, last = [], False, n - 1
    for i in range(n):
        if i < z:
            g = min(g0, 1.0)
        elif i < s1:
            g = g0
        elif reached:
            g = maxg
        else:
            g = start * (1 + (t / pw) * math.exp(alpha * t))
            if g > maxg:
                g, reached, last = maxg, True, i - 1
            else:
                t += dt
        gains.append(g)
    return np.clip(np.floor(0.5 + np.array(gains) * x), -32767, 32767).astype(np.int64), last
)PY";

// The field order is that of the Python function's arguments after x; args prints them in this
// order.
struct Sec2Case {
    double attenuation, startGain, maxGain, timeZero, interval, frequency;
};

std::string args(const Sec2Case& c) {
    std::ostringstream text;
    // 17 significant digits let a double survive the trip through text unchanged, so Python
    // computes with the same parameters as the C++ call.
    text.precision(17);
    text << c.attenuation << ", " << c.startGain << ", " << c.maxGain << ", " << c.timeZero << ", "
         << c.interval << ", " << c.frequency;
    return text.str();
}

// Per-sample statistics records whose amplitude (the larger of |minimum| and |maximum|) is given.
void makeStatistics(BrixDataPtr* block, const std::vector<double>& amplitude) {
    ASSERT_EQ(
        1, BrixAlloc(block, sizeof(SCDPPrc_DataStatsMode), static_cast<int32_t>(amplitude.size()), 1, 1, 1));
    // One record stands for one sample position along the first axis, so the number of amplitudes
    // is the length of the curve that the estimate sees.
    auto* records = reinterpret_cast<SCDPPrc_DataStatsMode*>(block->view.base);
    for (size_t i = 0; i < amplitude.size(); ++i) {
        SCDPPrc_InitStats(&records[i]);
        records[i].flags = SCDPPrc_MinMax;
        records[i].count = 1;
        // The maximum is only half the amplitude, so the intended value is found only if the
        // magnitude of the minimum is taken into account.
        records[i].maximum = amplitude[i] / 2;
        records[i].minimum = -amplitude[i];
    }
}

class Sec2GainTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (BrixDataPtr* p : {&m_in, &m_out, &m_stats})
            BrixClear(p);
    }
    void TearDown() override {
        for (BrixDataPtr* p : {&m_in, &m_out, &m_stats})
            BrixRelease(p);
    }

    // The regression slope of the amplitude curve gained with the given attenuation, from time
    // zero to the sample before the maximum gain.
    double gainedSlope(const std::vector<double>& amplitude, const Sec2GainParam& p,
                       const ICdpDataSource::SEGprParam& g) {
        // Amplitudes lose their fraction here because the gain works on 16-bit samples. The slope
        // is therefore that of a truncated, gained and rounded curve, not of the exact one.
        std::vector<int16_t> curve(amplitude.begin(), amplitude.end());
        Make(&m_in, static_cast<int32_t>(curve.size()), 1, 1, curve);
        Make(&m_out, static_cast<int32_t>(curve.size()), 1, 1, curve);
        int last = 0;
        EXPECT_EQ(0, CCdpProcessToolbox::CdpSec2Gain(m_out, m_in, p.attenuation, p.startGain, p.maxGain,
                                                     g.timeZero, g.samplingInterval, g.frequency, &last));
        // Time zero is a 1-based fractional sample number: 20.5 gives index 20. From there to
        // last, both included, are last - from + 1 points; samples held at the maximum gain stay
        // out of the fit.
        const int from = static_cast<int>(std::ceil(g.timeZero)) - 1;
        const auto gained = Read(m_out);
        double intercept = 0, slope = 0;
        CDPPrc_linear_regression(&intercept, &slope, last - from + 1, gained.data() + from, nullptr);
        return slope;
    }

    NumpyOracle m_numpy;
    BrixDataPtr m_in, m_out, m_stats;
};

TEST_F(Sec2GainTest, GainCurveMatchesItsFormula) {
    const Sec2Case cases[] = {
        {5, 1, 500, 76.03, 0.4, 100},  // field settings: the maximum is never reached
        {40, 2, 300, 20.5, 0.4, 250},  // the maximum is reached inside the trace
        {0, 1, 50, 1, 0.8, 100},       // no attenuation: linear growth only
        {10, 500, 20, 30.2, 0.4, 250}, // maximum below start: maxGain from time zero on
        {3, 0.2, 500, 12, 0.5, 200},   // start gain below 1 lowers the samples before time zero
        {5, 4, 500, 12, 0.5, 200},     // start gain above 1 leaves them as they are
        {5, 1, 500, -3.5, 0.4, 100},   // time zero before the first sample
    };
    const int32_t samples = 200, traces = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(args(c));
        const auto values = FilterBlocks::PseudoRandom(samples * traces, 17, -20000, 20000);
        Make(&m_in, samples, traces, 1, values);
        Make(&m_out, samples, traces, 1, std::vector<int16_t>(values.size(), 0));
        // The reference returns either the last index or i - 1, never less than -1, so a -99 left
        // in place fails the comparison.
        int last = -99;
        ASSERT_EQ(0, CCdpProcessToolbox::CdpSec2Gain(m_out, m_in, c.attenuation, c.startGain, c.maxGain,
                                                     c.timeZero, c.interval, c.frequency, &last));
        const auto ref =
            m_numpy.Run(std::string(NumpySec2) + FilterBlocks::ReadSamples(samples, traces, 1) +
                            "y, last = sec2(x, " + args(c) + ")\nprint(last)\nprint(*y.ravel())\n",
                        values);
        // Python prints the index of the last sample before the maximum gain first, then the
        // gained samples trace by trace, hence one value more than the input.
        ASSERT_EQ(values.size() + 1, ref.size());
        EXPECT_EQ(ref[0], last);
        EXPECT_EQ(std::vector<int16_t>(ref.begin() + 1, ref.end()), Read(m_out));
    }
}

TEST_F(Sec2GainTest, MaximumBelowStartGainHoldsFromTimeZeroAndSaturates) {
    // t0 = 10.5: z = 10; pulse width 6 ns = 15 samples of 0.4 ns: s1 = ceil(9.5 + 15) = 25.
    Make(&m_in, 40, 1, 1, std::vector<int16_t>(40, 1000));
    Make(&m_out, 40, 1, 1, std::vector<int16_t>(40, 0));
    int last = 0;
    ASSERT_EQ(0, CCdpProcessToolbox::CdpSec2Gain(m_out, m_in, 5, 100, 40, 10.5, 0.4, 250, &last));
    // The growing part starts at sample 25 with a gain above 100, already over the maximum of 40,
    // so the last sample before the maximum is 24.
    EXPECT_EQ(24, last);
    const auto out = Read(m_out);
    // Before sample 10 the gain is min(40, 1) = 1 and 1000 passes unchanged. From sample 10 on it
    // is 40, and 1000 x 40 = 40000 is clipped to 32767.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(i < 10 ? 1000 : 32767, out[i]) << i;
}

TEST_F(Sec2GainTest, GainNarrowsAWiderOutputAndRefusesDisjointViews) {
    Make(&m_in, 30, 2, 1, std::vector<int16_t>(60, -300));
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, 30, 4, 1, 1));
    int last = 0;
    // Return value 1 reports that the output view was cut from four traces to the two of the
    // input. The maximum of 500 is not reached, so last is the final sample, 29.
    EXPECT_EQ(1, CCdpProcessToolbox::CdpSec2Gain(m_out, m_in, 5, 1, 500, 5, 0.4, 250, &last));
    EXPECT_EQ(1, m_out.view.axis[1].last);
    EXPECT_EQ(29, last);
    // Samples 40 to 50 have nothing in common with the input's 0 to 29. The 11 x 2 output values
    // must still be zero after the refusal, and the call is made without a place for last.
    ASSERT_EQ(1, BrixAllocRange(&m_out, 2, 40, 50, 0, 1, 0, 0, 1));
    EXPECT_EQ(-1, CCdpProcessToolbox::CdpSec2Gain(m_out, m_in, 5, 1, 500, 5, 0.4, 250, nullptr));
    EXPECT_EQ(std::vector<int16_t>(22, 0), Read(m_out));
}

TEST_F(Sec2GainTest, EstimateOnADecayingCurveFlattensIt) {
    const ICdpDataSource::SEGprParam gpr{0.25, 20.5, 0.4, 250, 1};
    std::vector<double> amplitude(300);
    // The curve is flat up to time zero, then decays from 20030 towards a floor of 30, which gives
    // the estimate a falling slope to compensate.
    for (size_t i = 0; i < amplitude.size(); ++i)
        amplitude[i] = i < 20 ? 200 : 30 + 20000 * std::exp(-(static_cast<double>(i) - 20) / 40);
    makeStatistics(&m_stats, amplitude);

    Sec2GainParam result{-1, -1, -1};
    ASSERT_EQ(
        0, CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, 0.5, 0.1, 0.0, 0.01, &m_stats, 90, 250));
    ASSERT_TRUE(std::isfinite(result.attenuation));

    // Gains by hand: A = 20030; time zero is sample 20 and one pulse width is 15 samples, so
    // B = a(35); T = the mean of the last 30 amplitudes.
    double tail = 0;
    // The tail fraction 0.1 of 300 samples is 30, hence indices 270 to 299.
    for (size_t i = 270; i < 300; ++i)
        tail += amplitude[i];
    tail /= 30;
    const double maxGain = 0.5 * 20030 / tail;
    // The arguments 250 and 90 act as percentages of full scale, for the peak and for the
    // amplitude one pulse width later. Here they allow about 4.09 and 2.14, so the second limit
    // decides.
    const double startGain = std::fmin(32767.0 * 250 / (20030 * 100.0), 32767.0 * 90 / (amplitude[35] * 100));
    EXPECT_DOUBLE_EQ(maxGain, result.maxGain);
    EXPECT_DOUBLE_EQ(startGain, result.startGain);

    // The estimate lies between the last trial that left the curve falling and the first that
    // did not.
    ASSERT_GT(result.attenuation, 0);
    ASSERT_LT(result.attenuation, 500);
    Sec2GainParam below = result;
    // Rounds the estimate down to a whole number of 0.01 steps. The added 1e-9 keeps an estimate
    // lying on a step from falling to the one below through division error.
    below.attenuation = std::floor(result.attenuation / 0.01 + 1e-9) * 0.01;
    Sec2GainParam above = below;
    above.attenuation += 0.01;
    EXPECT_LT(gainedSlope(amplitude, below, gpr), 0);
    EXPECT_GE(gainedSlope(amplitude, above, gpr), 0);
    // Without attenuation the curve must still fall; otherwise the search would have had nothing
    // to raise.
    result.attenuation = 0;
    EXPECT_LT(gainedSlope(amplitude, result, gpr), 0);
}

TEST_F(Sec2GainTest, EstimateStaysFiniteOnFlatAndDegenerateData) {
    const ICdpDataSource::SEGprParam gpr{0.25, 10.5, 0.4, 250, 1};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // maxAttenuation is the largest result accepted for a case. The limit of 0.01 allows at most
    // one step, and 0 demands that the search does not move at all.
    const struct {
        double amplitude, targetSlope, step, maxAttenuation;
    } cases[] = {
        {1000, 0.0, 0.01, 0.01}, // flat: already rising at attenuation 0, a small attenuation
        {0, 0.0, 0.01, 0.01},    // silent data
        {0, 1e9, 0.01, 500},     // never reaches the target: equal slopes, the last trial is kept
        {1000, nan, 0.01, 0},    // a target that is not a number
        {1000, 0.0, inf, 0},     // an endless step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amplitude + c.targetSlope);
        makeStatistics(&m_stats, std::vector<double>(64, c.amplitude));
        Sec2GainParam result{};
        ASSERT_EQ(0, CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, 0.5, 0.1, c.targetSlope, c.step,
                                                               &m_stats, 90, 250));
        // For silent data the formulas of the previous test would divide by zero in both gains, so
        // finiteness is checked on each field.
        EXPECT_TRUE(std::isfinite(result.attenuation));
        EXPECT_GE(result.attenuation, 0);
        EXPECT_LE(result.attenuation, c.maxAttenuation);
        EXPECT_TRUE(std::isfinite(result.startGain));
        EXPECT_TRUE(std::isfinite(result.maxGain));
    }
}

TEST_F(Sec2GainTest, EstimateTakesAGainRatioOfOneOrMoreAsTheMaximum) {
    const ICdpDataSource::SEGprParam gpr{0.25, 10.5, 0.4, 250, 1};
    makeStatistics(&m_stats, std::vector<double>(64, 100));
    Sec2GainParam result{};
    ASSERT_EQ(0,
              CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, 40, 0.1, 0, 0.01, &m_stats, 90, 250));
    EXPECT_EQ(40, result.maxGain);
    // The amplitude limits are 32767 x 90 / (100 x 100) = 294.9 and 819.2, both above the maximum
    // gain, which therefore caps the start gain.
    EXPECT_EQ(40, result.startGain); // the limits allow 294.9
    ASSERT_EQ(0,
              CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, 0.5, 0.1, 0, 0.01, &m_stats, 90, 250));
    EXPECT_EQ(1, result.maxGain); // 0.5 x 100 / 100 is raised to 1
}

TEST_F(Sec2GainTest, EstimateRejectsBadArgumentsAndLeavesTheRecord) {
    const ICdpDataSource::SEGprParam gpr{0.25, 10.5, 0.4, 250, 1};
    makeStatistics(&m_stats, std::vector<double>(64, 100));
    BrixDataPtr samples;
    BrixClear(&samples);
    ASSERT_EQ(1, BrixAlloc(&samples, 2, 64, 1, 1, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row spoils one argument and leaves the others valid, so the expected code identifies
    // the argument that was refused. The last row passes 2-byte samples in place of statistics
    // records.
    const struct {
        double gainRatio, tailFraction, step;
        const ICdpDataSource::SEGprParam* gpr;
        BrixDataPtr* statistics;
        int expected;
    } cases[] = {
        {0, 0.1, 0.01, &gpr, &m_stats, -201},      {nan, 0.1, 0.01, &gpr, &m_stats, -201},
        {0.5, 0, 0.01, &gpr, &m_stats, -202},      {0.5, 1.5, 0.01, &gpr, &m_stats, -202},
        {0.5, 0.1, 0, &gpr, &m_stats, -204},       {0.5, 0.1, nan, &gpr, &m_stats, -204},
        {0.5, 0.1, 0.01, nullptr, &m_stats, -200}, {0.5, 0.1, 0.01, &gpr, nullptr, -205},
        {0.5, 0.1, 0.01, &gpr, &samples, -205}, // not a block of statistics records
    };
    for (const auto& c : cases) {
        // Three different values show that a refused call writes none of the fields.
        Sec2GainParam result{7, 8, 9};
        EXPECT_EQ(c.expected,
                  CCdpProcessToolbox::SecAutoSetParamStruct(&result, c.gpr, c.gainRatio, c.tailFraction, 0,
                                                            c.step, c.statistics, 90, 250));
        EXPECT_EQ(7, result.attenuation);
        EXPECT_EQ(8, result.startGain);
        EXPECT_EQ(9, result.maxGain);
    }
    BrixRelease(&samples);
}

TEST_F(Sec2GainTest, EstimateEndsEarlyWhenTimeZeroLiesBeyondTheCurve) {
    // The curve has 64 samples, so 500 lies past its end; NaN has no position on it and must end
    // the same way.
    for (const double timeZero : {500.0, std::numeric_limits<double>::quiet_NaN()}) {
        const ICdpDataSource::SEGprParam gpr{0.25, timeZero, 0.4, 250, 1};
        makeStatistics(&m_stats, std::vector<double>(64, 100));
        Sec2GainParam result{7, 8, 9};
        EXPECT_EQ(-100, CCdpProcessToolbox::SecAutoSetParamStruct(&result, &gpr, 0.5, 0.1, 0, 0.01, &m_stats,
                                                                  90, 250));
        // Unlike a refused argument, this failure does change the record: attenuation becomes 0
        // and the maximum gain 0.5 x 100 / 100 is raised to 1.
        EXPECT_EQ(0, result.attenuation);
        EXPECT_EQ(1, result.maxGain);
    }
}

} // namespace
