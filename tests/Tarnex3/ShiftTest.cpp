/*
 * Tests the conversion of traces from time to depth for separated antennas and the shift of traces
 * by surface elevation. Blocks are built with samples fastest, handed over with the first two axes
 * swapped, and swapped back for comparison. Ramps make an interpolated position readable from the
 * value, and outputs are mostly preset to -1 so that untouched samples show. The remaining tests
 * check the underlying formulas, a field line, and missing or non-finite parameters.
 */
#include "FilterBlocks.h"
#include "Tarnex3/CdpPrcDeseparate.h"
#include "Tarnex3/CdpPrcTopoShift.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using FilterBlocks::Make;
using FilterBlocks::Read;

namespace {

// The shifts take axis 0 across traces: blocks are made samples fastest and seen transposed.
class ShiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (BrixDataPtr* p : {&m_in, &m_out, &m_other, &m_elevations})
            BrixClear(p);
    }
    void TearDown() override {
        for (BrixDataPtr* p : {&m_in, &m_out, &m_other, &m_elevations})
            BrixRelease(p);
    }
    static void Traces(BrixDataPtr* p, int32_t samples, int32_t traces, const std::vector<int16_t>& values) {
        // Swapping the axes changes how the block is addressed, while values can still be listed
        // trace after trace.
        Make(p, samples, traces, 1, values);
        BrixSwapAxes(p, 0, 1);
    }
    static std::vector<int16_t> Samples(BrixDataPtr p) {
        // The descriptor is passed by value, so this swap does not disturb the view of the
        // caller's block.
        BrixSwapAxes(&p, 0, 1);
        return Read(p);
    }
    void Elevations(const std::vector<double>& values) {
        ASSERT_EQ(1, BrixAlloc(&m_elevations, sizeof(double), static_cast<int32_t>(values.size()), 1, 1, 0));
        std::memcpy(m_elevations.block->buffer, values.data(), values.size() * sizeof(double));
    }

    BrixDataPtr m_in, m_out, m_other, m_elevations;
};

// A ramp value is ten times its sample index, so 35 would mean halfway between samples 3 and 4.
// The 16-bit cast holds for n up to 3277.
std::vector<int16_t> Ramp(int n) {
    std::vector<int16_t> r(n);
    for (int i = 0; i < n; ++i)
        r[i] = static_cast<int16_t>(10 * i);
    return r;
}

TEST(ShiftFormulas, DepthAndTime) {
    // The path is 0.1 x 10 = 1, so the depth without separation is half of it. With separation 0.5
    // it is half of sqrt(1 - 0.25); at time 4 the path 0.4 is shorter than the separation and the
    // depth is 0.
    EXPECT_DOUBLE_EQ(0.5, CDPPrc_sep_depth(0.1, 10, 0));
    EXPECT_DOUBLE_EQ(std::sqrt((1.0 - 0.25) / 4), CDPPrc_sep_depth(0.1, 10, 0.5));
    EXPECT_EQ(0, CDPPrc_sep_depth(0.1, 4, 0.5));
    EXPECT_DOUBLE_EQ(40, CDPPrc_two_way_time(2, 0.1));
}

// v = 0.25 m/ns and dt = 0.5 ns keep every depth a binary fraction: dz = 0.0625 exactly.
TEST_F(ShiftTest, DeseparationWithoutSeparationIsLinearInDepth) {
    // The second trace comes from a separate vector because a vector must not be inserted into
    // itself through its own iterators.
    Traces(&m_in, 10, 2, [] {
        auto v = Ramp(10);
        auto w = Ramp(10);
        v.insert(v.end(), w.begin(), w.end());
        return v;
    }());
    Traces(&m_out, 20, 2, std::vector<int16_t>(40, -1));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDeseparate(m_out, m_in, 0.25, 0, 3, 0.5));
    // Samples before time zero copied; depth z = m dz interpolated between the samples that
    // bracket it; past the last input depth the output keeps its contents.
    const std::vector<int16_t> trace{0,  10, 20, 30, 30, 30, 30, 40, 50, 60,
                                     70, 80, -1, -1, -1, -1, -1, -1, -1, -1};
    auto both = trace;
    both.insert(both.end(), trace.begin(), trace.end());
    EXPECT_EQ(both, Samples(m_out));

    // An output too short for all depths drops the samples before time zero first.
    Traces(&m_other, 10, 2, std::vector<int16_t>(20, -1));
    // The longer output received 3 copied and 9 depth samples, 12 in all. Ten places cannot hold
    // them, so the depth samples start at index 0 and index 9 keeps its -1.
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDeseparate(m_other, m_in, 0.25, 0, 3, 0.5));
    const auto shorter = Samples(m_other);
    EXPECT_EQ((std::vector<int16_t>{30, 30, 30, 30, 40, 50, 60, 70, 80, -1}),
              std::vector<int16_t>(shorter.begin(), shorter.begin() + 10));
}

TEST_F(ShiftTest, DeseparationWithoutADepthStepWritesNoDepthSample) {
    Traces(&m_in, 10, 1, Ramp(10));
    // A zero or NaN velocity gives no usable depth step. The three samples before time zero are
    // still copied, and the call still returns 0.
    for (double velocity : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        Traces(&m_out, 10, 1, std::vector<int16_t>(10, -1));
        ASSERT_EQ(0, CCdpProcessToolbox::CdpDeseparate(m_out, m_in, velocity, 1, 3, 0.5));
        EXPECT_EQ((std::vector<int16_t>{0, 10, 20, -1, -1, -1, -1, -1, -1, -1}), Samples(m_out));
    }
    Traces(&m_out, 10, 1, std::vector<int16_t>(10, -1));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDeseparate(m_out, m_in, 0.1, 1, std::nan(""), 0.5));
    BrixDataPtr empty;
    BrixClear(&empty);
    EXPECT_EQ(-2, CCdpProcessToolbox::CdpDeseparate(m_out, empty, 0.1, 1, 3, 0.5));
}

TEST_F(ShiftTest, DeseparationOfAFieldLineInterpolatesBetweenItsSamples) {
    const std::string path = FieldDataPath("cornino/yyline3.DT1").string();
    const int32_t traces = FilterBlocks::LoadLine(&m_in, path, 500);
    // Read before the axes are swapped, so raw is ordered trace by trace with 500 samples each.
    const auto raw = Read(m_in);
    BrixSwapAxes(&m_in, 0, 1);
    Traces(&m_out, 500, traces, std::vector<int16_t>(size_t{500} * traces, 0));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpDeseparate(m_out, m_in, 0.1, 1, 64.89, 0.8));
    const auto out = Samples(m_out);
    for (int32_t j = 0; j < traces; ++j) {
        const auto first = raw.begin() + static_cast<ptrdiff_t>(j) * 500;
        // Interpolation cannot leave the range of the samples it uses, so each output must lie
        // between the trace's extremes from sample 64 on, or be the 0 it was preset to.
        const auto [low, high] = std::minmax_element(first + 64, first + 500);
        for (int32_t s = 0; s < 500; ++s) {
            const int16_t v = out[static_cast<size_t>(j) * 500 + s];
            ASSERT_TRUE(v == 0 || (v >= *low && v <= *high)) << j << " " << s;
        }
    }
}

TEST_F(ShiftTest, TopoShiftMovesEachTraceByItsElevation) {
    // v dt = 0.125 m: a datum that much above the elevation shifts by two samples more.
    const double v = 0.25, dt = 0.5, e = 100;
    std::vector<int16_t> values;
    for (int j = 0; j < 3; ++j) {
        const auto r = Ramp(40);
        values.insert(values.end(), r.begin(), r.end());
    }
    Traces(&m_in, 40, 3, values);
    // Equal elevations must give the first two traces the same result; the third lies 0.125 lower
    // and moves two samples further.
    Elevations({e, e, e - 0.125});
    Traces(&m_out, 40, 3, std::vector<int16_t>(120, -1));
    ASSERT_EQ(0, CCdpProcessToolbox::CdpTopoShift(m_out, m_in, m_elevations, v, e, 0, 0, 5, dt));
    const auto out = Samples(m_out);
    // Trace 0 (datum = elevation, h = -1) and trace 2 (datum - e = v dt, h = 1).
    bool compared = false;
    for (int s = 2; s < 38; ++s) {
        // Positions that the shift left unwritten are skipped. The ramp has no negative values, so
        // -1 cannot be a shifted sample, and compared makes sure that the loop did not skip
        // everything.
        if (out[s - 1] == -1 || out[80 + s + 1] == -1)
            continue;
        ASSERT_EQ(out[s - 1], out[80 + s + 1]) << s;
        compared = true;
    }
    EXPECT_TRUE(compared);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 40),
              std::vector<int16_t>(out.begin() + 40, out.begin() + 80));

    Traces(&m_other, 40, 3, std::vector<int16_t>(120, -1));
    // On this input the combined shift must agree with the plain one sample for sample.
    ASSERT_EQ(0, CCdpProcessToolbox::CdpComboShift(m_other, m_in, m_elevations, v, e, 0, 0, 5, dt));
    EXPECT_EQ(out, Samples(m_other));
}

TEST_F(ShiftTest, TopoShiftWithoutElevationsIsAnError) {
    Traces(&m_in, 40, 3, std::vector<int16_t>(120, 5));
    Traces(&m_out, 40, 3, std::vector<int16_t>(120, -1));
    // The elevation block is only cleared at this point, which gives -2. The next call has one
    // with 2-byte elements instead of doubles, which gives -3.
    EXPECT_EQ(-2, CCdpProcessToolbox::CdpComboShift(m_out, m_in, m_elevations, 0.1, 0, 0, 1, 76, 0.4));
    EXPECT_EQ(std::vector<int16_t>(120, -1), Samples(m_out));
    ASSERT_EQ(1, BrixAlloc(&m_elevations, 2, 3, 1, 1, 1));
    EXPECT_EQ(-3, CCdpProcessToolbox::CdpTopoShift(m_out, m_in, m_elevations, 0.1, 0, 0, 1, 76, 0.4));
    // Elevations for the first two traces only: the third is left alone.
    BrixRelease(&m_elevations);
    Elevations({0, 0});
    EXPECT_EQ(0, CCdpProcessToolbox::CdpTopoShift(m_out, m_in, m_elevations, 0.1, 0, 0, 1, 76, 0.4));
    const auto out = Samples(m_out);
    // The third trace starts at 2 x 40 = 80. A short elevation list is no error, so the call
    // returns 0.
    EXPECT_EQ(std::vector<int16_t>(40, -1), std::vector<int16_t>(out.begin() + 80, out.end()));
    // No depth step and no finite shift: nothing written, nothing converted.
    Traces(&m_out, 40, 3, std::vector<int16_t>(120, -1));
    EXPECT_EQ(0, CCdpProcessToolbox::CdpTopoShift(m_out, m_in, m_elevations, 0, 0, 0, 1, 76, 0.4));
    EXPECT_EQ(std::vector<int16_t>(120, -1), Samples(m_out));
}

TEST(ShiftGeometry, GroundZeroSample) {
    // 75 + (2 x 0.5 / 0.1 - 1 / 0.2997925) / 0.4 = 91.66
    EXPECT_EQ(91u, CCdpProcessToolbox::GroundZeroSampleIdx(10000, 999, 0.1, 1, 76, 0.4));
    const SCDPPrc_TopoShiftGeometry g = CDPPrc_topo_shift_geometry(999, 999, 0.1, 1, 76, 0.4);
    // The wave through air arrives 1 / 0.2997925 = 3.34 ns after emission, so emission lies at 75
    // - 3.34 / 0.4 = 66.66, cut to 66. Ground zero is 91.66, cut to 91.
    EXPECT_EQ(66, g.airZero);
    EXPECT_EQ(91, g.groundZero);
    // The returned index counts from the first sample kept, so the skipped samples are subtracted.
    EXPECT_EQ(static_cast<unsigned long>(91 - g.skip),
              CCdpProcessToolbox::GroundZeroSampleIdx(999, 999, 0.1, 1, 76, 0.4));
    // Zero velocity, zero interval and a NaN time zero leave no finite position, and the index
    // falls back to 0.
    EXPECT_EQ(0u, CCdpProcessToolbox::GroundZeroSampleIdx(999, 999, 0, 1, std::nan(""), 0));
}

} // namespace
