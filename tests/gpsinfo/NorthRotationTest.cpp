/*
 * Checks how CGPSDraw turns a survey rectangle to true north and converts its corners to longitude
 * and latitude. The expected values are built here: a point is turned about the centre, shifted
 * into UTM and converted by cs2cs. The last test covers a pair of points on both sides of the 180
 * degree meridian.
 */
#include "common/Cs2cs.h"

#include "karvel/GPSINFO/CGPSDraw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using KTQ::Transform::SPoint2D;

// UTM easting/northing in zone 32 north to longitude/latitude, by PROJ's cs2cs.
std::vector<std::pair<double, double>> ToLonLat(const std::vector<SPoint2D>& points) {
    std::vector<std::pair<double, double>> eastNorth;
    for (const SPoint2D& p : points)
        eastNorth.emplace_back(p.x, p.y);
    return RunCs2cs(ProjUtm(32, false, "WGS84"), ProjLongLat("WGS84"), eastNorth);
}

// p turned by angle (radians, counter-clockwise) about c, then taken to the world through the
// inverse of {tx, ty, 0, 1, 1}.
SPoint2D TurnedToWorld(SPoint2D p, SPoint2D c, double angle, const double parameters[5]) {
    // With angle 0, the point (10, 50) and a shift of -700000 and -5100000, the result is (700010,
    // 5100050): subtracting the negative shift leads back to the world.
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {c.x + std::cos(angle) * dx - std::sin(angle) * dy - parameters[0],
            c.y + std::sin(angle) * dx + std::cos(angle) * dy - parameters[1]};
}

TEST(NorthRotation, TurnsTheRectangleUntilItsAxisPointsNorth) {
    // A survey 200 km east of the central meridian, where grid north is well off true north.
    const double parameters[5] = {-700000.0, -5100000.0, 0.0, 1.0, 1.0};
    // The order is left, top, right, bottom. In metres this is x from 0 to 20 and y from 50 down
    // to -50, which puts the centre at (10, 0).
    KTQ::SRectMeasure rectangle(0.0, 5000.0, 2000.0, -5000.0, KTQ::eCentimeter);
    // A start value far from the answer: the call has to replace it, or the longitudes below would
    // not agree.
    double angle = 1.0;
    CGPSDraw::FindNorthRotation(rectangle, &angle, parameters, 32, 'T', GPS_DefaultModel);
    // The rectangle holds degrees after the call, so it no longer has a length unit.
    EXPECT_EQ(rectangle.unit, KTQ::eUnitNone);
    EXPECT_GT(std::fabs(angle), 0.01) << "grid convergence of about 1.5 degrees";

    const SPoint2D c{10.0, 0.0};
    // The first two points are the ends of the middle axis, the last two the top right and bottom
    // left corners.
    const auto lonLat = ToLonLat({TurnedToWorld({10.0, 50.0}, c, angle, parameters),
                                  TurnedToWorld({10.0, -50.0}, c, angle, parameters),
                                  TurnedToWorld({20.0, 50.0}, c, angle, parameters),
                                  TurnedToWorld({0.0, -50.0}, c, angle, parameters)});
    ASSERT_EQ(lonLat.size(), 4u);
    // The search stops at a step of 0.0001 radians: across 100 m the centres share a longitude
    // within about a centimetre.
    EXPECT_NEAR(lonLat[0].first, lonLat[1].first, 2e-7);
    EXPECT_NEAR(rectangle.right, lonLat[2].first, 1e-9);
    EXPECT_NEAR(rectangle.top, lonLat[2].second, 1e-9);
    EXPECT_NEAR(rectangle.left, lonLat[3].first, 1e-9);
    EXPECT_NEAR(rectangle.bottom, lonLat[3].second, 1e-9);
}

// The centre lies at easting 500000, where grid north and true north agree, so no search step is
// needed.
TEST(NorthRotation, ACentreOnTheCentralMeridianEndsAtOnce) {
    const double parameters[5] = {-500000.0, -5100000.0, 0.25, 1.0, 1.0};
    KTQ::SRectMeasure rectangle(-10.0, 5.0, 10.0, -5.0, KTQ::eMeter);
    double angle = 0.0;
    CGPSDraw::FindNorthRotation(rectangle, &angle, parameters, 32, 'T', GPS_DefaultModel);
    // The angle comes from the third parameter, not from the 0.0 passed in. The turn and the
    // rotation in the parameters cancel out, so the corners are only shifted: (10, 5) becomes
    // (500010, 5100005).
    EXPECT_EQ(angle, 0.25);
    const auto lonLat = ToLonLat({{500010.0, 5100005.0}, {499990.0, 5099995.0}});
    ASSERT_EQ(lonLat.size(), 2u);
    EXPECT_NEAR(rectangle.right, lonLat[0].first, 1e-9);
    EXPECT_NEAR(rectangle.top, lonLat[0].second, 1e-9);
    EXPECT_NEAR(rectangle.left, lonLat[1].first, 1e-9);
    EXPECT_NEAR(rectangle.bottom, lonLat[1].second, 1e-9);
}

TEST(NorthRotation, APairAcrossTheDateLineIsUnwrapped) {
    // No shift, no rotation and scale 1, so only the conversion and the unwrapping act on the
    // points.
    const double identity[5] = {0.0, 0.0, 0.0, 1.0, 1.0};
    const double angle = 0.0;
    struct Case {
        double lonA, lonB, expectedA, expectedB;
    } cases[] = {{179.5, -179.5, 179.5, 180.5}, {-179.5, 179.5, 180.5, 179.5}, {178.0, 179.0, 178.0, 179.0}};
    // When the signs differ across the date line, the negative longitude is raised by 360,
    // whichever point has it: -179.5 becomes 180.5. The pair 178 and 179 stays as it is.
    for (const Case& k : cases) {
        GPS_UTM ua{0.0, 0.0, 60, 'K'}, ub{0.0, 0.0, 60, 'K'};
        // Both points are forced into zone 60, even -179.5, which belongs to zone 1, so that they
        // share one plane.
        ASSERT_NE(GPS_LLtoUTMZone(GPS_LL{k.lonA, -17.0}, &ua, GPS_DefaultModel), 0);
        ASSERT_NE(GPS_LLtoUTMZone(GPS_LL{k.lonB, -17.0}, &ub, GPS_DefaultModel), 0);
        SPoint2D a{ua.easting, ua.northing}, b{ub.easting, ub.northing};
        CGPSDraw::RotatePairToLL(a, b, &angle, identity, 60, 'K', GPS_DefaultModel);
        EXPECT_NEAR(a.x, k.expectedA, 1e-9);
        EXPECT_NEAR(b.x, k.expectedB, 1e-9);
        EXPECT_NEAR(a.y, -17.0, 1e-9);
    }
}

} // namespace
