/*
 * Checks conversions between sample index, flight time and depth against worked values and by
 * round trips. The shared antenna constants let the result of one conversion go straight into its
 * inverse.
 */
#include "ktq_utils/GprConversion.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// 1 m antenna separation, 0.1 ns sampling, time zero at sample 11, 0.1 m/ns in the ground.
constexpr double Sep = 1.0, Dt = 0.1, Zero = 11.0, Vel = 0.1;
constexpr double DirectWave = 1.0 / 0.2997925;

TEST(GprConversion, DirectWaveAndSurface) {
    // Time zero 11 counts samples from 1, so index 10, counted from 0, is where the direct wave
    // arrives.
    EXPECT_DOUBLE_EQ(KTQ::SampleIdx2FlightTime(10, Sep, Dt, Zero), DirectWave);
    // At 0.1 m/ns, 3.34 ns covers 0.33 m, less than the 1 m separation, so no depth exists and the
    // lowest double marks that.
    EXPECT_EQ(KTQ::FlightTime2Depth(DirectWave, Vel, Sep), std::numeric_limits<double>::lowest());
    EXPECT_DOUBLE_EQ(KTQ::Depth2FlightTime(0, Vel, Sep), 10.0);
    EXPECT_DOUBLE_EQ(KTQ::Depth2SampleIdx(0, Vel, Sep, Dt, Zero), 10 + (10 - DirectWave) / 0.1);
}

TEST(GprConversion, NegativeTimeGivesNegativeDepth) {
    EXPECT_DOUBLE_EQ(KTQ::FlightTime2Depth(-30, Vel, Sep), -KTQ::FlightTime2Depth(30, Vel, Sep));
    EXPECT_DOUBLE_EQ(KTQ::FlightTime2Depth(20, Vel, 0.0), 1.0);
}

TEST(GprConversion, RoundTrips) {
    for (double i : {-5.0, 0.0, 10.0, 123.25, 511.0})
        EXPECT_NEAR(KTQ::FlightTime2SampleIdx(KTQ::SampleIdx2FlightTime(i, Sep, Dt, Zero), Sep, Dt, Zero), i,
                    1e-9);
    for (double d : {0.0, 0.01, 0.5, 2.0, 17.3})
        EXPECT_NEAR(KTQ::SampleIdx2Depth(KTQ::Depth2SampleIdx(d, Vel, Sep, Dt, Zero), Vel, Sep, Dt, Zero), d,
                    1e-6);
    for (double d : {0.0, 1.0, 4.5})
        EXPECT_NEAR(KTQ::FlightTime2Depth(KTQ::Depth2FlightTime(d, Vel, Sep), Vel, Sep), d, 1e-9);
}

} // namespace
