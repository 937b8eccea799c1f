/*
 * Checks how CGPSDraw turns local survey positions into UTM and status text, with the transform
 * taken from a given shift and rotation, from two reference points, or from a fit to imported
 * fixes. Tests edit the configuration c, which info reaches by pointer, and then call
 * UpdateTransform to derive the five parameters that GetGPSPosition applies. A successful fit also
 * writes its result back into c. Expected UTM values come from cs2cs.
 */
#include "common/Cs2cs.h"

#include "karvel/GPSINFO/CGPSDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The digit in a field is its number of decimals: latd.7 prints 46.4000000 and utme.2 two
// decimals. The last two fields touch, so zone and letter read as 32T.
const char* kDefaultTemplate =
    "Lat: %latd.7% %latc%, Long: %lond.7% %lonc%, E: %utme.2%, N: %utmn.2%, Z: %utmz%%utml%";

class GPSDrawTransform : public testing::Test {
protected:
    void SetUp() override {
        c.mode = 1;
        c.referenceKind = 1;
        c.zone[0] = c.zone[1] = 32;
        c.zoneLetter[0] = c.zoneLetter[1] = 'T';
        // Only the address is handed over, so a test can change c afterwards without setting it
        // again.
        info.SetConfiguration(&c);
        draw.SetGPSInfo(&info);
    }

    // The starting word makes a call that leaves the string alone visible in a failed comparison.
    std::string Text(double x, double y, KTQ::EUnitType unit = KTQ::eMeter) {
        std::string text = "untouched";
        draw.GetGPSPosition(KTQ::S2DMeasure(x, y, unit), &text, kDefaultTemplate);
        return text;
    }

    // Declared ahead of info and draw, so it is destroyed after the objects that were given its
    // address.
    SGPSConfiguration c;
    CGPSInfo info{nullptr};
    CGPSDraw draw;
};

TEST_F(GPSDrawTransform, ShiftAndRotationGiveTheStatusText) {
    // Longitude goes first, in decimal degrees: 9 degrees 44 minutes is 9.7333333, as the expected
    // text shows it.
    const auto utm = RunCs2cs(ProjLongLat("WGS84"), ProjUtm(32, false, "WGS84"), {{9.0 + 44.0 / 60.0, 46.4}});
    ASSERT_EQ(utm.size(), 1u);
    c.shiftX = utm[0].first;
    c.shiftY = utm[0].second;
    c.rotation = 90.0;
    draw.UpdateTransform(true);
    EXPECT_FALSE(info.IsModified());

    char expected[200];
    std::snprintf(expected, sizeof expected, "Lat: 46.4000000 N, Long: 9.7333333 E, E: %.2f, N: %.2f, Z: 32T",
                  utm[0].first, utm[0].second);
    EXPECT_EQ(Text(0.0, 0.0), expected);
    // Local x turned by 90 degrees points to grid south.
    const SGPSPosition p =
        draw.GetGPSPosition(KTQ::S2DMeasure(100.0, 0.0, KTQ::eCentimeter), nullptr, nullptr);
    EXPECT_NEAR(p.utm.easting, utm[0].first, 1e-6);
    EXPECT_NEAR(p.utm.northing, utm[0].second - 1.0, 1e-6);
    EXPECT_EQ(p.utm.zone, 32);
    // The local position comes back in metres whatever unit went in: 100 cm is 1.0.
    EXPECT_EQ(p.local.x, 1.0);
    EXPECT_EQ(p.local.unit, KTQ::eMeter);
}

TEST_F(GPSDrawTransform, StatusTextsOfTheModes) {
    // An easting of 500 km is the central meridian of the zone, and a northing of 5000 km lies at
    // about 45 degrees north, which the enabled case looks for.
    c.shiftX = 500000.0;
    c.shiftY = 5000000.0;
    // Mode 2 is settled by the update: it becomes 1 with GPS data and 0 without. The first two
    // cases both end in mode 0, yet their texts differ, because the text also depends on whether
    // data are present.
    struct Case {
        int mode;
        bool hasData;
        int modeAfter;
        const char* text; // null: a position text
    } cases[] = {
        {2, false, 0, "GPS: N/A"},
        {0, true, 0, "GPS: Disabled"},
        {2, true, 1, nullptr},
    };
    for (const Case& k : cases) {
        c.mode = k.mode;
        info.SetHasGPSData(k.hasData);
        info.SetModified(true);
        draw.UpdateTransform(false);
        EXPECT_EQ(c.mode, k.modeAfter);
        EXPECT_EQ(info.IsModified(), k.modeAfter == 0) << "only an enabled update clears it";
        const std::string text = Text(0.0, 0.0);
        if (k.text)
            EXPECT_EQ(text, k.text);
        else
            EXPECT_EQ(text.rfind("Lat: 45.", 0), 0u) << text;
    }
    // No format leaves the text; a position without a zone is reported.
    std::string text = "kept";
    const double origin[2] = {0.0, 0.0};
    draw.LocalToGPS(origin, &text, nullptr);
    EXPECT_EQ(text, "kept");
    // The zone is looked at when the position is asked for, so this takes effect without another
    // update.
    c.zone[1] = -1;
    EXPECT_EQ(Text(0.0, 0.0), "GPS: Invalid, Out of Bounds");
    // An easting of 20,000 km lies on no part of the globe (PROJ gives no position either).
    c.zone[1] = 32;
    c.shiftX = 20000000.0;
    info.SetModified(true);
    draw.UpdateTransform(false);
    EXPECT_EQ(Text(0.0, 0.0), "GPS: Invalid, Out of Bounds");
}

TEST_F(GPSDrawTransform, TwoReferencePointsInLatitudeAndLongitude) {
    const auto utm =
        RunCs2cs(ProjLongLat("WGS84"), ProjUtm(32, false, "WGS84"), {{9.7, 46.4}, {9.702, 46.401}});
    ASSERT_EQ(utm.size(), 2u);
    c.referenceKind = 0;
    c.twoPointDefinition = true;
    c.unit = KTQ::eCentimeter;
    for (SGPSReferencePoint& p : c.referencePoints)
        p.world.zone = 32, p.world.letter = 'T';
    // With reference kind 0 the world fields carry degrees: northing holds the latitude and
    // easting the longitude.
    c.referencePoints[0].world.northing = 46.4;
    c.referencePoints[0].world.easting = 9.7;
    // 10000 cm are 100 m along local x. The world points lie about 190 m apart, so the free scale
    // is local over world distance, about 0.53.
    c.referencePoints[1] = {10000.0, 0.0, {46.401, 9.702, 32, 'T'}};

    const double worldDistance = std::hypot(utm[1].first - utm[0].first, utm[1].second - utm[0].second);
    struct Case {
        bool keepScale;
        double scale;
    } cases[] = {{false, 100.0 / worldDistance}, {true, 1.0}};
    for (const Case& k : cases) {
        c.keepScale = k.keepScale;
        draw.UpdateTransform(true);
        const double* params = draw.GetTransformParams();
        EXPECT_NEAR(params[3], k.scale, 1e-8);
        EXPECT_NEAR(params[4], k.scale, 1e-8);
        // The first reference point is the anchor: local (0,0) has to land on it with either
        // scale.
        const SGPSPosition first =
            draw.GetGPSPosition(KTQ::S2DMeasure(0.0, 0.0, KTQ::eMeter), nullptr, nullptr);
        EXPECT_NEAR(first.utm.easting, utm[0].first, 1e-3);
        EXPECT_NEAR(first.utm.northing, utm[0].second, 1e-3);
    }
    EXPECT_EQ(c.referenceKind, 0) << "the document's record keeps its kind";

    // Reference points that coincide leave the transform as it was.
    double before[5];
    std::copy(draw.GetTransformParams(), draw.GetTransformParams() + 5, before);
    // Two equal points give neither a direction nor a distance to divide by, so the parameters of
    // the last case, with scale 1, have to stay.
    c.referencePoints[1] = c.referencePoints[0];
    draw.UpdateTransform(true);
    EXPECT_TRUE(std::equal(before, before + 5, draw.GetTransformParams()));
}

// Three X lines of 21 traces, 1 m apart, 2 m between lines; imported fixes at every fourth trace
// lie on the same track turned by 30 degrees about the centroids.
class GPSBestFit : public GPSDrawTransform {
protected:
    void SetUp() override {
        GPSDrawTransform::SetUp();
        c.fitGrid = true;
        // Values that a fit must replace, and that must still be there when no fit is possible.
        c.rotation = 7.0;
        c.shiftX = 5.0;
        for (int i = 0; i < 3; ++i) {
            CGPSInfo::SLineRecord* line = info.FindLine(0, i, 21);
            // The pair is the start and end of the line, not a point: x runs from 0 to 20 m over
            // 21 traces, so trace t lies at t - 1 m.
            line->localX = KTQ::S2DMeasure(0.0, 20.0, KTQ::eMeter);
            line->localY = KTQ::S2DMeasure(2.0 * i, 2.0 * i, KTQ::eMeter);
        }
        // The order is left, top, right, bottom: 2000 by 400 cm, which puts the top-right corner
        // at (20 m, 4 m).
        draw.SetExtents(KTQ::SRectMeasure(0.0, 400.0, 2000.0, 0.0, KTQ::eCentimeter));
    }

    void PlaceTurnedTrack(double degrees) {
        // A positive rotation turns local x towards the south, hence the minus sign. For 30
        // degrees, trace 1 of the middle line has the offset (-10, 0) and goes to (-8.66, +5) from
        // the world centroid.
        const double a = -degrees * std::numbers::pi / 180.0;
        // Traces 1, 5 to 21 lie at 0, 4 to 20 m with mean 10, and the lines at 0, 2 and 4 m with
        // mean 2. Another choice of traces needs other numbers here.
        const double lx = 10.0, ly = 2.0; // centroid of the chosen traces
        for (int i = 0; i < 3; ++i) {
            for (int t = 1; t <= 21; t += 4) {
                const double dx = (t - 1) - lx, dy = 2.0 * i - ly;
                CGPSInfo::STracePosition& p = info.FindTracePosition(0, i, t)->positions[2];
                p.x = world.first + std::cos(a) * dx - std::sin(a) * dy;
                p.y = world.second + std::sin(a) * dx + std::cos(a) * dy;
                p.kind = 2;
            }
        }
        info.SetHasGPSData(true);
        draw.SetDisplayOptions(RECT{0, 0, 100, 100});
    }

    std::pair<double, double> world{612345.0, 5142345.0};
};

TEST_F(GPSBestFit, FindsTheTurnOfTheTrackAndStoresIt) {
    PlaceTurnedTrack(30.0);
    draw.UpdateTransform(false);
    EXPECT_NEAR(c.rotation, 30.0, 0.024);
    // The finished fit switches itself off, so later updates use the stored rotation and shift, as
    // the end of this test checks.
    EXPECT_FALSE(c.fitGrid);
    EXPECT_EQ(c.referenceKind, 1);
    // The world centroid lands on the local centroid.
    const SGPSPosition centre =
        draw.GetGPSPosition(KTQ::S2DMeasure(10.0, 2.0, KTQ::eMeter), nullptr, nullptr);
    EXPECT_NEAR(centre.utm.easting, world.first, 1e-6);
    EXPECT_NEAR(centre.utm.northing, world.second, 1e-6);
    // Parameter 0 is the shift with its sign turned, as in the test without fixes, where a shift
    // of 5 gives -5.
    EXPECT_NEAR(-c.shiftX, draw.GetTransformParams()[0], 1e-9);
    // Reference point 2 at the top-right corner (20 m, 4 m), in the configuration's unit.
    EXPECT_EQ(c.referencePoints[1].localX, 20.0);
    EXPECT_EQ(c.referencePoints[1].localY, 4.0);
    const SGPSPosition corner =
        draw.GetGPSPosition(KTQ::S2DMeasure(20.0, 4.0, KTQ::eMeter), nullptr, nullptr);
    EXPECT_NEAR(c.referencePoints[1].world.easting, corner.utm.easting, 1e-6);
    EXPECT_NEAR(c.referencePoints[1].world.northing, corner.utm.northing, 1e-6);
    EXPECT_EQ(c.referencePoints[1].world.zone, 32);

    // The stored shift and rotation give the same transform again.
    double fitted[5];
    std::copy(draw.GetTransformParams(), draw.GetTransformParams() + 5, fitted);
    draw.UpdateTransform(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(draw.GetTransformParams()[i], fitted[i], 1e-9) << i;
}

TEST_F(GPSBestFit, WithoutFixesTheConfigurationKeepsItsValues) {
    // Even without a single fix the search returns an angle. The update below must not take it for
    // a result: the rotation stays 7, not -22.464.
    EXPECT_NEAR(draw.FindBestFitRotation(), -22.464, 1e-9);
    // The flag claims GPS data although no fix is stored, so the update has to notice the lack of
    // fixes by itself.
    info.SetHasGPSData(true);
    draw.UpdateTransform(true);
    EXPECT_TRUE(c.fitGrid);
    EXPECT_EQ(c.rotation, 7.0);
    EXPECT_EQ(c.shiftX, 5.0);
    EXPECT_EQ(c.shiftY, 0.0);
    // Parameter 2 is the rotation in radians, about 0.1222 for 7 degrees.
    EXPECT_NEAR(draw.GetTransformParams()[2], 7.0 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_EQ(draw.GetTransformParams()[0], -5.0);
}

TEST_F(GPSBestFit, ASingleTraceLineTakesPartWithItsOnePosition) {
    PlaceTurnedTrack(30.0);
    CGPSInfo::SLineRecord* single = info.FindLine(0, 3, 1);
    single->localX = KTQ::S2DMeasure(10.0, 10.0, KTQ::eMeter);
    single->localY = KTQ::S2DMeasure(2.0, 2.0, KTQ::eMeter);
    CGPSInfo::STracePosition& p = info.FindTracePosition(0, 3, 1)->positions[2];
    // The extra fix sits on the world centroid and its trace on the local one, so it moves neither
    // centroid and agrees with any angle; the expected turn stays 30 degrees.
    p.x = world.first;
    p.y = world.second;
    p.kind = 2;
    draw.SetDisplayOptions(RECT{0, 0, 100, 100});
    // A line of one trace has no spacing: its span divided by traces minus one would be 0 / 0, and
    // the NaN would show here.
    EXPECT_TRUE(std::isfinite(draw.FitResidual(30.0)));
    draw.UpdateTransform(true);
    EXPECT_NEAR(c.rotation, 30.0, 0.024);
}

} // namespace
