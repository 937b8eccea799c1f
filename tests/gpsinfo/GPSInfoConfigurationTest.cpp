/*
 * Checks how CGPSInfo works on a configuration record that the caller owns and it reaches through
 * a pointer. Position fixes pass through UpdateZone, which fills unset zone pairs in the record
 * and re-projects the fix into the pair that applies. SetConfiguration is called again after each
 * edit of the record, and decides whether the edit counts as a modification. Further tests cover
 * resetting and the answers given while no record is set.
 */
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

namespace {

// The zone and letter come out of the conversion here, chosen from the position itself.
GPS_UTM Standard(GPS_LL ll) {
    GPS_UTM utm;
    EXPECT_NE(GPS_LLtoUTM(ll, &utm, GPS_DefaultModel), 0);
    return utm;
}

// Zone and letter are inputs here and must be set before the call, which projects into that zone
// even if the position lies outside it.
GPS_UTM InZone(GPS_LL ll, int zone, char letter) {
    GPS_UTM utm;
    utm.zone = zone;
    utm.letter = letter;
    EXPECT_NE(GPS_LLtoUTMZone(ll, &utm, GPS_DefaultModel), 0);
    return utm;
}

void ExpectSameUtm(const GPS_UTM& a, const GPS_UTM& b) {
    EXPECT_EQ(a.zone, b.zone);
    EXPECT_EQ(a.letter, b.letter);
    EXPECT_NEAR(a.easting, b.easting, 1e-6);
    EXPECT_NEAR(a.northing, b.northing, 1e-6);
}

// Longitude comes first. Zones are 6 degrees wide, counted from -180: (-81 + 180) / 6 = 16.5 falls
// in zone 17, and (-77.5 + 180) / 6 = 17.08 in zone 18.
const GPS_LL kZone17{-81.0, 44.0};
const GPS_LL kZone18{-77.5, 44.2};

TEST(GPSInfoZones, FirstFixFixesBothPairsAndLaterFixesFollowIt) {
    SGPSConfiguration c;
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);

    GPS_UTM utm = Standard(kZone17);
    ASSERT_EQ(utm.zone, 17);
    ASSERT_EQ(utm.letter, 'T');
    info.UpdateZone(kZone17, utm);
    EXPECT_EQ(c.zone[0], 17);
    EXPECT_EQ(c.zone[1], 17);
    EXPECT_EQ(c.zoneLetter[0], 'T');
    EXPECT_EQ(c.zoneLetter[1], 'T');
    ExpectSameUtm(utm, Standard(kZone17));

    GPS_UTM next = Standard(kZone18);
    ASSERT_EQ(next.zone, 18);
    // The fix is rewritten in place in zone 17. Left in zone 18, its easting would count from
    // another meridian and could not be compared with the first fix.
    info.UpdateZone(kZone18, next);
    ExpectSameUtm(next, InZone(kZone18, 17, 'T'));
    EXPECT_EQ(info.GetZone(false), 17);
    EXPECT_EQ(info.GetZone(true), 17);
}

TEST(GPSInfoZones, UtmReferencesFillMissingPairsAndUseTheSecond) {
    SGPSConfiguration c;
    // With kind 2 the second pair decides the projection. The empty first pair is still filled
    // from the fix, and the given second pair must not be overwritten.
    c.referenceKind = 2;
    c.zone[1] = 18;
    c.zoneLetter[1] = 'T';
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    GPS_UTM utm = Standard(kZone17);
    info.UpdateZone(kZone17, utm);
    EXPECT_EQ(c.zone[0], 17);
    EXPECT_EQ(c.zoneLetter[0], 'T');
    EXPECT_EQ(c.zone[1], 18);
    ExpectSameUtm(utm, InZone(kZone17, 18, 'T'));
}

// Both pairs are set and differ from the fix's own zone 17, so the result shows which one was
// used: 18 from the first pair, not 16 from the second.
TEST(GPSInfoZones, LatLonReferencesWithAKnownZoneUseTheFirstPair) {
    SGPSConfiguration c;
    c.zone[0] = 18;
    c.zoneLetter[0] = 'T';
    c.zone[1] = 16;
    c.zoneLetter[1] = 'T';
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    GPS_UTM utm = Standard(kZone17);
    info.UpdateZone(kZone17, utm);
    ExpectSameUtm(utm, InZone(kZone17, 18, 'T'));
    EXPECT_EQ(c.zone[1], 16);
}

// The record is edited in place through the same pointer, so a change can only be noticed against
// values that CGPSInfo kept from the previous call.
TEST(GPSInfoConfiguration, ModifiedOnlyByChangesThatSurviveNormalisation) {
    SGPSConfiguration c;
    c.referenceKind = 1;
    c.zone[0] = 32;
    c.zoneLetter[0] = 'T';
    c.referencePoints[1].localX = 2.0;
    CGPSInfo info(nullptr);
    EXPECT_FALSE(info.IsModified());
    info.SetConfiguration(&c);
    EXPECT_TRUE(info.IsModified()) << "the first call always marks";
    EXPECT_EQ(info.GetConfiguration(), &c);

    // The rows build on each other and their order matters: the 33 put into pair 1 by the second
    // row is still there when a later row sets kind 2.
    struct Change {
        const char* what;
        void (*apply)(SGPSConfiguration&);
        bool marks;
    } changes[] = {
        {"nothing", [](SGPSConfiguration&) {}, false},
        {"pair 1 while below kind 2", [](SGPSConfiguration& r) { r.zone[1] = 33; }, false},
        {"a point's own zone", [](SGPSConfiguration& r) { r.referencePoints[0].world.zone = 5; }, false},
        {"same lengths in cm",
         [](SGPSConfiguration& r) {
             // 200 cm equals the 2.0 m set at the start, so unit and number change together
             // without changing the length.
             r.unit = KTQ::eCentimeter;
             r.referencePoints[1].localX = 200.0;
         },
         false},
        {"kind 2 takes pair 1", [](SGPSConfiguration& r) { r.referenceKind = 2; }, true},
        {"a shift", [](SGPSConfiguration& r) { r.shiftX = 1.5; }, true},
        {"a local length", [](SGPSConfiguration& r) { r.referencePoints[0].localY = 0.25; }, true},
        {"the model", [](SGPSConfiguration& r) { r.model = 22; }, true},
    };
    for (const Change& change : changes) {
        // Clearing the flag before each row keeps a mark left by an earlier row from passing as
        // this row's result.
        info.SetModified(false);
        change.apply(c);
        info.SetConfiguration(&c);
        EXPECT_EQ(info.IsModified(), change.marks) << change.what;
    }
    // The document's record keeps what it was given.
    EXPECT_EQ(c.unit, KTQ::eCentimeter);
    // Normalising must work on a copy; converting the record itself would have turned 200 back
    // into 2.
    EXPECT_EQ(c.referencePoints[1].localX, 200.0);
}

TEST(GPSInfoConfiguration, LatLonReferencePointsAreComparedInUtm) {
    SGPSConfiguration c;
    c.zone[0] = 32;
    c.zoneLetter[0] = 'T';
    // With the default reference kind the world fields hold degrees, latitude in northing and
    // longitude in easting.
    c.referencePoints[0].world.northing = 46.4; // latitude
    c.referencePoints[0].world.easting = 9.7;   // longitude
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    info.SetModified(false);
    c.referencePoints[0].world.easting = 9.70001; // about 0.8 m east
    info.SetConfiguration(&c);
    EXPECT_TRUE(info.IsModified());
    // The projection to UTM serves the comparison only; the record keeps its degrees.
    EXPECT_EQ(c.referencePoints[0].world.easting, 9.70001);
}

TEST(GPSInfoConfiguration, ResetClearsPointsAndZones) {
    SGPSConfiguration c;
    c.twoPointDefinition = true;
    c.zone[0] = c.zone[1] = 32;
    // Every value differs from its reset state, so a field that the reset forgets shows up below.
    c.referencePoints[0] = {1.0, 2.0, {3.0, 4.0, 32, 'T'}};
    c.referencePoints[1] = {5.0, 6.0, {7.0, 8.0, 32, 'T'}};
    CGPSInfo info(nullptr);
    info.SetConfiguration(&c);
    info.SetModified(false);
    // The argument becomes the new mode, and the reset writes straight into the caller's record.
    info.ResetConfiguration(2);
    EXPECT_TRUE(info.IsModified());
    EXPECT_EQ(c.mode, 2);
    EXPECT_FALSE(c.twoPointDefinition);
    EXPECT_TRUE(c.fitGrid);
    EXPECT_EQ(c.zone[0], -1);
    EXPECT_EQ(c.zone[1], -1);
    for (const SGPSReferencePoint& p : c.referencePoints) {
        EXPECT_EQ(p.localX, 0.0);
        EXPECT_EQ(p.localY, 0.0);
        EXPECT_EQ(p.world.northing, 0.0);
        EXPECT_EQ(p.world.easting, 0.0);
        EXPECT_EQ(p.world.zone, -1);
        EXPECT_EQ(p.world.letter, 0);
    }
}

TEST(GPSInfoConfiguration, AccessorsWithoutARecordAnswerDefaults) {
    CGPSInfo info(nullptr);
    EXPECT_EQ(info.GetConfiguration(), nullptr);
    EXPECT_EQ(info.GetConversionModel(), GPS_DefaultModel);
    EXPECT_EQ(info.GetZone(true), -1);
    GPS_UTM utm = Standard(kZone17);
    // Without a record there is no zone to follow, so the fix keeps its own.
    info.UpdateZone(kZone17, utm);
    ExpectSameUtm(utm, Standard(kZone17));
    info.ResetConfiguration(0);
    EXPECT_TRUE(info.IsModified());

    SGPSConfiguration c;
    info.SetConfiguration(&c);
    info.SetConversionModel(11);
    // The flag picks the pair: true is the second, at index 1, and false the first.
    info.SetZone(31, true);
    info.SetZoneLetter('U', false);
    EXPECT_EQ(c.model, 11);
    EXPECT_EQ(info.GetConversionModel(), 11);
    EXPECT_EQ(c.zone[1], 31);
    EXPECT_EQ(info.GetZoneLetter(false), 'U');
}

} // namespace
