/*
 * Runs the filters over recorded lines and checks one dewow value by value against numpy, and the
 * rest by properties that hold whatever the data. In the long test each result feeds the next
 * step: the line is dewowed, its mean trace is subtracted, a running background is removed, and
 * that last block supplies both the envelope and the amplitudes for the gain estimate. m_out and
 * m_other are overwritten on the way, so results needed later are copied out with Read first.
 */
#include "FilterBlocks.h"
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

// timeZero is a fractional sample number and interval is in nanoseconds. The sample count must fit
// the file exactly, because LoadLine derives the number of traces from it: 1000 samples make
// records of 128 + 2000 = 2128 bytes.
struct FieldLine {
    const char* file;
    int32_t samples;
    double timeZero, interval;
};

// 100 MHz antennas throughout.
constexpr double Frequency = 100;
const FieldLine Lines[] = {
    {"isola/XLINEA0.DT1", 1000, 76.03, 0.4}, {"isola/XLINEA1.DT1", 1000, 75.36, 0.4},
    {"isola/XLINEA2.DT1", 1000, 75.57, 0.4}, {"isola/YLINEA0.DT1", 1000, 75.58, 0.4},
    {"isola/YLINEA1.DT1", 1000, 75.21, 0.4}, {"cornino/yyline3.DT1", 500, 64.89, 0.8},
};

class FieldFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every handle is cleared before use because TearDown releases all of them, including
        // those a test never filled or did not reach after a failed assertion.
        for (BrixDataPtr* p : {&m_line, &m_dewowed, &m_out, &m_other, &m_trace, &m_stats})
            BrixClear(p);
    }
    void TearDown() override {
        for (BrixDataPtr* p : {&m_line, &m_dewowed, &m_out, &m_other, &m_trace, &m_stats})
            BrixRelease(p);
    }

    BrixDataPtr m_line, m_dewowed, m_out, m_other, m_trace, m_stats;
};

TEST_F(FieldFiltersTest, DewowOfARealLineMatchesNumpy) {
    const FieldLine& line = Lines[5];
    const std::string path = FieldDataPath(line.file).string();
    const int32_t traces = FilterBlocks::LoadLine(&m_line, path, line.samples);
    ASSERT_EQ(1, BrixAlloc(&m_out, 2, line.samples, traces, 1, 0));
    // The one-trace block is left out here and passed in the next test, so both ways of calling
    // are covered.
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDewow(m_out, m_line, nullptr, 1.33, Frequency, line.interval));

    NumpyOracle numpy;
    // 1500 x 1.33 / 100 / 0.8 = 24.9 samples: N = 25, h = 12.
    const auto ref = numpy.RunOnFile(std::string(FilterBlocks::NumpyFilters) +
                                         "x = np.fromfile(sys.argv[1], dtype='<i2').astype(np.int64)"
                                         ".reshape(1, -1, 64 + 500)[:, :, 64:]\nshow(dewow(x, 12))\n",
                                     path);
    // Both sides work in integers, so the comparison is exact.
    EXPECT_EQ(std::vector<int16_t>(ref.begin(), ref.end()), Read(m_out));
}

TEST_F(FieldFiltersTest, FiltersKeepTheirPropertiesOnEveryLine) {
    for (const auto& line : Lines) {
        SCOPED_TRACE(line.file);
        // From the second round on, the handle still holds the previous line, which has to go
        // before LoadLine allocates again.
        BrixRelease(&m_line);
        const int32_t traces =
            FilterBlocks::LoadLine(&m_line, FieldDataPath(line.file).string(), line.samples);
        const int32_t samples = line.samples;
        ASSERT_EQ(1, BrixAlloc(&m_dewowed, 2, samples, traces, 1, 0));
        ASSERT_EQ(1, BrixAlloc(&m_trace, 2, samples, 1, 1, 1));
        ASSERT_EQ(0,
                  CCdpProcessToolbox::CdpDewow(m_dewowed, m_line, &m_trace, 1.33, Frequency, line.interval));
        const auto dewowed = Read(m_dewowed);

        // Subtracting the line's own mean trace: each sample is the exact difference unless that
        // leaves 16 bits, and where nothing saturated the mean of every sample offset is below one.
        std::vector<int64_t> sums(samples, 0);
        for (int32_t j = 0; j < traces; ++j)
            for (int32_t s = 0; s < samples; ++s)
                sums[s] += dewowed[static_cast<size_t>(j) * samples + s];
        // The division truncates toward zero, so what remains of each sum is smaller than the
        // trace count. With 1246 traces and a sum of 2500 the mean is 2 and the remainder 8.
        std::vector<int16_t> mean(samples);
        for (int32_t s = 0; s < samples; ++s)
            mean[s] = static_cast<int16_t>(sums[s] / traces);
        // The block that served the dewow call is refilled with the mean trace, so dewowed had to
        // be read before this point.
        Make(&m_trace, samples, 1, 1, mean);
        ASSERT_EQ(1, BrixAlloc(&m_out, 2, samples, traces, 1, 0));
        ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_out, m_dewowed, &m_trace, 0));
        const auto subtracted = Read(m_out);
        std::vector<int64_t> residual(samples, 0);
        std::vector<bool> saturated(samples, false);
        for (int32_t j = 0; j < traces; ++j)
            for (int32_t s = 0; s < samples; ++s) {
                const size_t at = static_cast<size_t>(j) * samples + s;
                const int32_t d = dewowed[at] - mean[s];
                // A clipped sample no longer equals the difference, which breaks the remainder
                // argument for its whole sample offset. Such offsets are left out of the check
                // below.
                saturated[s] = saturated[s] || d > 32767 || d < -32768;
                // The two limits differ: a difference below -32768 becomes -32767, while one of
                // exactly -32768 fits and is kept.
                ASSERT_EQ(d > 32767 ? 32767 : d < -32768 ? -32767 : d, subtracted[at]);
                residual[s] += subtracted[at];
            }
        for (int32_t s = 0; s < samples; ++s) {
            if (!saturated[s]) {
                ASSERT_LT(std::llabs(residual[s]), traces) << "sample " << s;
            }
        }

        // A running background wider than the line is that same mean trace.
        ASSERT_EQ(1, BrixAlloc(&m_other, 2, samples, traces, 1, 0));
        // The width is effectively capped at the trace count, so the window covers the whole line
        // from the start and never moves.
        ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_other, m_dewowed, nullptr, traces + 10));
        EXPECT_EQ(subtracted, Read(m_other));
        // The 25-trace result replaces the block just compared and is the input of all the steps
        // below.
        ASSERT_EQ(0, CCdpProcessToolbox::CdpBackgroundSubtract(m_other, m_dewowed, nullptr, 25));

        // The envelope is never below the sample's own share, |x| / sqrt(2), and its statistics
        // count every sample.
        SCDPPrc_DataStatsMode stats;
        SCDPPrc_InitStats(&stats);
        // The flags are set after the initialisation, so that it cannot reset them, and before the
        // envelope call that fills the statistics.
        stats.flags = SCDPPrc_MinMax;
        ASSERT_EQ(0, CCdpProcessToolbox::CdpEnvelope(m_out, m_other, stats, 12));
        const auto background = Read(m_other);
        const auto envelope = Read(m_out);
        for (size_t i = 0; i < envelope.size(); ++i) {
            // The envelope is sqrt((x² + q²) / 2), which is smallest at q = 0. A sample of 1000
            // gives a share of 707.1, so its envelope must be at least 707.
            const double share = std::fmin(std::fabs(background[i]) / std::sqrt(2.0), 32767);
            ASSERT_GE(envelope[i], static_cast<int16_t>(share + 0.5)) << i;
        }
        EXPECT_EQ(static_cast<int32_t>(envelope.size()), stats.count);
        EXPECT_GE(stats.minimum, 0);
        EXPECT_LE(stats.maximum, 32767);

        // The SEC2 estimate from the line's per-sample amplitudes is finite and in range.
        CCdpProcessToolbox toolbox;
        // The amplitudes come from the background-free samples in m_other, not from the envelope
        // in m_out. They must be gathered before the estimate, which reads them from m_stats.
        ASSERT_TRUE(toolbox.GetDataMinMaxStats(&m_stats, &m_other, false));
        const ICdpDataSource::SEGprParam gpr{0.25, line.timeZero, line.interval, Frequency, 1};
        Sec2GainParam gain{};
        ASSERT_EQ(0, CCdpProcessToolbox::SecAutoSetParamStruct(&gain, &gpr, 0.5, 0.1, 0.0, 0.01, &m_stats, 90,
                                                               250));
        EXPECT_TRUE(std::isfinite(gain.attenuation));
        EXPECT_GE(gain.attenuation, 0);
        EXPECT_LE(gain.attenuation, 500);
        EXPECT_LE(gain.startGain, gain.maxGain);
        EXPECT_GE(gain.maxGain, 1);
    }
}

} // namespace
