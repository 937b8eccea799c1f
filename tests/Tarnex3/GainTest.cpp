/*
 * Checks the three gains on 16-bit blocks: automatic gain control from a window mean, a constant
 * factor, and a gain that grows from time zero and ends in an S-shaped limiter. Small inputs have
 * results worked out by hand, while random and recorded traces are compared with a numpy version
 * of the window mean. Each test fills an input and an output block, runs a gain from one to the
 * other and reads the output back. The return value is checked too, since it tells whether the
 * output range had to be cut or missed the input.
 */
#include "FilterBlocks.h"
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcGain.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

class GainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TearDown releases both handles even if a test stops before filling them, so they need a
        // defined empty state first.
        BrixClear(&m_in);
        BrixClear(&m_out);
    }
    void TearDown() override {
        BrixRelease(&m_in);
        BrixRelease(&m_out);
    }
    // A samples x traces input and an output of the same extents filled with -1.
    void Blocks(int32_t samples, int32_t traces, const std::vector<int16_t>& values) {
        Make(&m_in, samples, traces, 1, values);
        // A sample that a gain fails to write keeps its -1 and cannot pass for a computed 0.
        Make(&m_out, samples, traces, 1, std::vector<int16_t>(values.size(), -1));
    }

    BrixDataPtr m_in, m_out;
};

// The AGC written again as a plain window mean over |x| (no running sums), in numpy.
const char* const NumpyAgc = R"PY(
def agc(x, h, maxgain):
    n = x.shape[-1]
    a = np.abs(x).astype(float)
    c = np.concatenate([np.zeros(x.shape[:-1] + (1,)), np.cumsum(a, axis=-1)], axis=-1)
    i = np.arange(n)
    lo = np.maximum(i - h, 0)
    hi = np.minimum(i + h, n - 1)
    m = (c[..., hi + 1] - c[..., lo]) / (hi - lo + 1)
    g = np.where(m <= 1, min(maxgain, 32767), np.minimum(32767 / np.where(m <= 1, 1, m), maxgain))
    return np.clip(np.floor(0.5 + x * g), -32767, 32767)
)PY";

// With silent input the window mean is 0, so the gain cannot come from dividing by it; the maximum
// gain applies and 0 stays 0.
TEST_F(GainTest, ZerosStayZeroUnderEveryGain) {
    Blocks(40, 3, std::vector<int16_t>(120, 0));
    const SCDPPrc_AgcParam agc{1.5, 500};
    const SCDPPrc_ConstGainParam constant{100};
    const SCDPPrc_WegParam weg{0.4, 1};
    EXPECT_EQ(0, CDPPrc_agc(m_out, m_in, &agc, 0.4, 250));
    EXPECT_EQ(std::vector<int16_t>(120, 0), Read(m_out));
    // Without the refill, the zeros of the previous gain would let the next one pass even if it
    // wrote nothing.
    Make(&m_out, 40, 3, 1, std::vector<int16_t>(120, -1));
    EXPECT_EQ(0, CDPPrc_const_gain(m_out, m_in, &constant));
    EXPECT_EQ(std::vector<int16_t>(120, 0), Read(m_out));
    Make(&m_out, 40, 3, 1, std::vector<int16_t>(120, -1));
    EXPECT_EQ(0, CDPPrc_weg_gain(m_out, m_in, &weg, 10, 0.4));
    EXPECT_EQ(std::vector<int16_t>(120, 0), Read(m_out));
}

TEST_F(GainTest, AgcOfAConstantAmplitudeIsBoundByTheMaximumGain) {
    std::vector<int16_t> trace(50);
    for (size_t i = 0; i < trace.size(); ++i)
        trace[i] = i % 2 ? 100 : -100;
    Blocks(50, 1, trace);
    // The mean amplitude is 100, so full scale needs a gain of 327.67. A maximum of 500 allows it
    // and every sample reaches 32767.
    const SCDPPrc_AgcParam strong{1.5, 500};
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &strong, 0.4, 250));
    for (int16_t v : Read(m_out))
        ASSERT_EQ(32767, std::abs(v));
    // Here the maximum of 100 is below 327.67 and takes over: 100 x 100 = 10000.
    const SCDPPrc_AgcParam weak{1.5, 100};
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &weak, 0.4, 250));
    for (int16_t v : Read(m_out))
        ASSERT_EQ(10000, std::abs(v));
    // No frequency: the window is one sample, and nothing non-finite becomes a length.
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &weak, 0.4, 0));
    // With the interval at 0 as well, only the return value is checked.
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &weak, 0, 0));
}

TEST_F(GainTest, AgcMatchesNumpy) {
    const int32_t samples = 300, traces = 7;
    auto values = FilterBlocks::PseudoRandom(samples * traces, 17, -3000, 3000);
    // The values cycle through -1, 0 and 1, so a window lying wholly inside has a mean of about
    // 2/3 and gets the full gain of 2000. Elsewhere the mean is near 1500 and the gain near 22, so
    // both branches are compared. With h = 11 the samples 111..128 have such a quiet window.
    for (int32_t j = 0; j < traces; ++j) // quiet stretches where the maximum gain applies
        for (int32_t s = 100; s < 140; ++s)
            values[j * samples + s] = static_cast<int16_t>(s % 3 - 1);
    Blocks(samples, traces, values);
    // 1500 x 1.5 / 250 / 0.4 = 22.5 samples: n = 22, made odd 23, h = 11.
    const SCDPPrc_AgcParam agc{1.5, 2000};
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &agc, 0.4, 250));
    NumpyOracle numpy;
    const auto ref = numpy.Run(std::string(NumpyAgc) + FilterBlocks::ReadSamples(samples, traces, 1) +
                                   "print(*agc(x, 11, 2000).astype(int).ravel())\n",
                               values);
    EXPECT_EQ(std::vector<int16_t>(ref.begin(), ref.end()), Read(m_out));
}

TEST_F(GainTest, ConstantGainSaturatesSymmetrically) {
    Blocks(4, 1, {20000, -20000, 7, -7});
    const SCDPPrc_ConstGainParam two{2};
    ASSERT_EQ(0, CDPPrc_const_gain(m_out, m_in, &two));
    // -40000 is cut to -32767, not -32768, so both signs have the same limit.
    EXPECT_EQ((std::vector<int16_t>{32767, -32767, 14, -14}), Read(m_out));
    const SCDPPrc_ConstGainParam half{0.5};
    ASSERT_EQ(0, CDPPrc_const_gain(m_out, m_in, &half));
    // Rounding is floor(0.5 + x): 3.5 becomes 4, but -3.5 becomes -3.
    EXPECT_EQ((std::vector<int16_t>{10000, -10000, 4, -3}), Read(m_out)); // half up
}

TEST_F(GainTest, WegGainsFromTimeZeroOnThroughTheSCurve) {
    std::vector<int16_t> trace(60, 100);
    // The last sample tests the limit. Its gain is 1 + 10 x 0.4 x 0.5 = 3, the curve turns 98301
    // into 49150.5, and the result is cut to 32767.
    trace[59] = 32767;
    Blocks(60, 1, trace);
    const double interval = 0.4;
    const SCDPPrc_WegParam weg{0.5, 1};
    ASSERT_EQ(0, CDPPrc_weg_gain(m_out, m_in, &weg, 50, interval));
    const auto out = Read(m_out);
    // Time zero 50 counts from 1, so it means index 49. The samples before it bypass the curve as
    // well as the gain and stay 100.
    for (int s = 0; s < 49; ++s)
        ASSERT_EQ(100, out[s]) << s;
    EXPECT_EQ(199, out[49]); // 100 x 65534 / 32867 = 199.39 at gain 1
    for (int s = 50; s < 59; ++s) {
        // At index 50 the gain is 1.2, so v = 120 and the curve gives 120 x 65534 / 32887 = 239.1,
        // stored as 239.
        const double v = 100 * (1 + (s - 49) * interval * 0.5);
        ASSERT_EQ(static_cast<int16_t>(std::floor(0.5 + v * 65534 / (v + 32767))), out[s]) << s;
    }
    EXPECT_EQ(32767, out[59]);

    // Alpha 0.1 multiplies small values by 11.
    const SCDPPrc_WegParam sharp{0.01, 0.1};
    Blocks(3, 1, {10, -10, 0});
    ASSERT_EQ(0, CDPPrc_weg_gain(m_out, m_in, &sharp, 1, interval));
    EXPECT_EQ((std::vector<int16_t>{110, -110, 0}), Read(m_out));
}

TEST_F(GainTest, OutputIsWrittenOverTheCommonRangeOnly) {
    Make(&m_in, 10, 2, 1, std::vector<int16_t>(20, 3));
    // The output reaches past the input on both sides, -2..11 against 0..9. The call returns 1 and
    // narrows the output's view to the shared 0..9.
    ASSERT_EQ(1, BrixAllocRange(&m_out, 2, -2, 11, 0, 1, 0, 0, 1));
    const SCDPPrc_ConstGainParam two{2};
    EXPECT_EQ(1, CDPPrc_const_gain(m_out, m_in, &two));
    EXPECT_EQ(0, m_out.view.axis[0].first);
    EXPECT_EQ(9, m_out.view.axis[0].last);
    EXPECT_EQ(std::vector<int16_t>(20, 6), Read(m_out));

    BrixRelease(&m_out);
    ASSERT_EQ(1, BrixAllocRange(&m_out, 2, 2, 5, 0, 1, 0, 0, 1));
    // The output 2..5 lies inside the input, so nothing is cut and the result is 0. The maximum
    // gain of 2 binds, since 32767 / 3 is far larger, and 3 becomes 6.
    const SCDPPrc_AgcParam agc{1.5, 2};
    EXPECT_EQ(0, CDPPrc_agc(m_out, m_in, &agc, 0.4, 250));
    EXPECT_EQ(std::vector<int16_t>(8, 6), Read(m_out));

    BrixRelease(&m_out);
    ASSERT_EQ(1, BrixAllocRange(&m_out, 2, 20, 25, 0, 1, 0, 0, 1));
    const SCDPPrc_WegParam weg{0.4, 1};
    // The ranges 20..25 and 0..9 share no sample, which is reported as -1.
    EXPECT_EQ(-1, CDPPrc_weg_gain(m_out, m_in, &weg, 3, 0.4));
}

TEST_F(GainTest, AgcOfAFieldLineMatchesNumpy) {
    const std::string path = FieldDataPath("cornino/yyline3.DT1").string();
    // The input keeps its header words between traces while the output has none. Traces are thus
    // 564 words apart in one block and 500 in the other, and the gain has to follow each block's
    // own strides.
    const int32_t traces = FilterBlocks::LoadLine(&m_in, path, 500);
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, 500, traces, 1, 0));
    // 100 MHz, 0.8 ns: 1500 x 2 / 100 / 0.8 = 37.5 samples: n = 37, h = 18.
    const SCDPPrc_AgcParam agc{2, 500};
    ASSERT_EQ(0, CDPPrc_agc(m_out, m_in, &agc, 0.8, 100));
    NumpyOracle numpy;
    const auto ref =
        numpy.RunOnFile(std::string(NumpyAgc) + "x = np.fromfile(sys.argv[1], dtype='<i2').astype(np.int64)"
                                                ".reshape(1, -1, 64 + 500)[:, :, 64:]\n"
                                                "print(*agc(x, 18, 500).astype(int).ravel())\n",
                        path);
    const auto out = Read(m_out);
    EXPECT_EQ(std::vector<int16_t>(ref.begin(), ref.end()), out);
}

} // namespace
