/*
 * Tests the rules around the projection rather than its accuracy: which zone and band letter a
 * position gets, which input is refused, how model numbers are resolved, and the two helpers for
 * degree-minute values and range checks. The conversions return 0 on refusal, and the tests then
 * check that the caller's record still holds its old values. Braced records are longitude first
 * for GPS_LL and northing first for GPS_UTM.
 */
#include "platform/lotan2/Lotan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SZoneCase {
    double latitude;
    double longitude;
    int zone;
    char letter;
};

TEST(LLtoUTM, ChoosesStandardZoneAndBand) {
    // A band includes its southern edge: 47.9 is T and 48.0 is U. X alone reaches 12 degrees, up
    // to and including 84. Longitude -180 is zone 1 but 180 is zone 60. Band V gives zone 32 the
    // strip from 3 degrees east, and band X has no zones 32, 34 and 36, so 8.9999 is in zone 31
    // and 9.0 in zone 33.
    const SZoneCase cases[] = {
        {-80.0, 0.0, 31, 'C'},   {-72.0, 0.0, 31, 'D'},    {-8.0001, 0.0, 31, 'L'}, {-0.0001, 0.0, 31, 'M'},
        {0.0, 0.0, 31, 'N'},     {8.0, 0.0, 31, 'P'},      {47.9, -0.1, 30, 'T'},   {48.0, 0.0, 31, 'U'},
        {71.9999, 0.0, 31, 'W'}, {72.0, 0.0, 31, 'X'},     {84.0, 0.0, 31, 'X'},    {-10.0, -180.0, 1, 'L'},
        {-10.0, 180.0, 60, 'L'}, {-10.0, 5.9999, 31, 'L'}, {-10.0, 6.0, 32, 'L'},   {60.0, 2.9999, 31, 'V'},
        {60.0, 3.0, 32, 'V'},    {55.9999, 3.0, 31, 'U'},  {64.0, 3.0, 31, 'W'},    {78.0, 8.9999, 31, 'X'},
        {78.0, 9.0, 33, 'X'},    {78.0, 21.0, 35, 'X'},    {78.0, 33.0, 37, 'X'},   {78.0, 42.0, 38, 'X'},
        {71.9, 10.0, 32, 'W'},
    };
    for (const SZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude);
        GPS_UTM utm;
        ASSERT_NE(GPS_LLtoUTM({c.longitude, c.latitude}, &utm, 23), 0);
        EXPECT_EQ(utm.zone, c.zone);
        EXPECT_EQ(utm.letter, c.letter);
    }
}

TEST(LLtoUTM, RefusesPositionsOutsideUtmAndLeavesTheRecord) {
    // The latitudes lie just past the limits 84 and -80, which the test above accepts. NaN needs
    // its own row because comparisons with it are false, so a plain test for too small or too
    // large would let it pass.
    const GPS_LL outside[] = {{0.0, 84.0001},
                              {0.0, -80.0001},
                              {180.0001, 10.0},
                              {std::numeric_limits<double>::quiet_NaN(), 10.0},
                              {10.0, std::numeric_limits<double>::infinity()}};
    for (const GPS_LL& ll : outside) {
        // Recognizable values, so that a partial write before the refusal would be seen.
        GPS_UTM utm{1.0, 2.0, 3, 'Q'};
        EXPECT_EQ(GPS_LLtoUTM(ll, &utm, 23), 0);
        EXPECT_EQ(utm.northing, 1.0);
        EXPECT_EQ(utm.easting, 2.0);
        EXPECT_EQ(utm.zone, 3);
        EXPECT_EQ(utm.letter, 'Q');
    }
    EXPECT_EQ(GPS_LLtoUTM({0.0, 0.0}, nullptr, 23), 0);
}

TEST(LLtoUTMZone, RefusesInvalidZonesAndLetters) {
    const struct {
        int zone;
        char letter;
    } invalid[] = {{0, 'T'},  {61, 'T'}, {-1, 'T'},  {17, 'I'}, {17, 'O'},
                   {17, 'Z'}, {17, 'A'}, {17, '\0'}, {17, '7'}};
    for (const auto& c : invalid) {
        GPS_UTM utm{1.0, 2.0, c.zone, c.letter};
        EXPECT_EQ(GPS_LLtoUTMZone({-80.0, 43.0}, &utm, 23), 0) << c.zone << c.letter;
        EXPECT_EQ(utm.northing, 1.0);
        GPS_LL ll{5.0, 6.0};
        EXPECT_EQ(GPS_UTMtoLL({4000000.0, 500000.0, c.zone, c.letter}, &ll, 23), 0);
        EXPECT_EQ(ll.longitude, 5.0);
        EXPECT_EQ(ll.latitude, 6.0);
    }
}

TEST(LLtoUTMZone, LowerCaseLetterKeepsItsHemisphere) {
    GPS_UTM upper{0.0, 0.0, 17, 'M'};
    // In character order 'm' comes after 'N', so comparing the raw letter would take it as
    // northern and leave out the 10,000,000 m added to southern northings. The record keeps the
    // letter as the caller wrote it.
    GPS_UTM lower{0.0, 0.0, 17, 'm'};
    ASSERT_NE(GPS_LLtoUTMZone({-81.0, -1.0}, &upper, 23), 0);
    ASSERT_NE(GPS_LLtoUTMZone({-81.0, -1.0}, &lower, 23), 0);
    EXPECT_EQ(upper.northing, lower.northing);
    EXPECT_EQ(lower.letter, 'm');
}

TEST(UTMtoLL, RefusesNonFiniteCoordinates) {
    GPS_LL ll{5.0, 6.0};
    // Here the northing is NaN; in the next call the easting is infinite.
    EXPECT_EQ(GPS_UTMtoLL({std::numeric_limits<double>::quiet_NaN(), 500000.0, 17, 'T'}, &ll, 23), 0);
    EXPECT_EQ(GPS_UTMtoLLEQFix({4000000.0, std::numeric_limits<double>::infinity(), 17, 'T'}, &ll, 23, 1), 0);
    EXPECT_EQ(ll.longitude, 5.0);
    EXPECT_EQ(GPS_UTMtoLL({4000000.0, 500000.0, 17, 'T'}, nullptr, 23), 0);
}

TEST(UTMtoLL, RefusesPositionsThatDoNotConvertBack) {
    // Far beyond a zone the projection folds back: the position found does not project to the
    // one given.
    for (const double easting : {20000000.0, -20000000.0, 1.0e9}) {
        SCOPED_TRACE(easting);
        GPS_LL ll{5.0, 6.0};
        EXPECT_EQ(GPS_UTMtoLL({5000000.0, easting, 32, 'T'}, &ll, 23), 0);
        EXPECT_EQ(ll.longitude, 5.0);
    }
    // The limit must not be too strict: an easting 2,000 km from the central meridian still has to
    // convert.
    GPS_LL ll;
    EXPECT_EQ(GPS_UTMtoLL({5000000.0, 2500000.0, 32, 'T'}, &ll, 23), 1) << "two zones away still converts";
}

TEST(Models, UnknownModelsUseWgs84AndModelsDiffer) {
    const GPS_LL ll{-77.9, 43.0};
    GPS_UTM wgs84;
    GPS_UTM intl;
    ASSERT_NE(GPS_LLtoUTM(ll, &wgs84, 23), 0);
    ASSERT_NE(GPS_LLtoUTM(ll, &intl, 14), 0);
    // Shows that the model number has an effect at all; otherwise the equalities below would hold
    // for any number.
    EXPECT_GT(std::fabs(wgs84.northing - intl.northing), 1.0);
    for (int model : {0, -1, 24, 1000}) {
        GPS_UTM other;
        ASSERT_NE(GPS_LLtoUTM(ll, &other, model), 0);
        // Exact equality is right here, since a fallback to model 23 repeats the same calculation.
        EXPECT_EQ(other.northing, wgs84.northing) << model;
        EXPECT_EQ(other.easting, wgs84.easting) << model;
    }
}

TEST(ConvertArcToDecimal, ConvertsDegreesAndMinutesKeepingTheSign) {
    // The value is degrees * 100 + minutes: 4807.038 is 48 degrees and 7.038 minutes. For -0.5 the
    // whole degrees are 0 and carry no sign, so the sign has to survive through the minutes.
    const struct {
        double arc;
        double decimal;
    } cases[] = {
        {4807.038, 48.0 + 7.038 / 60.0},
        {-4807.038, -(48.0 + 7.038 / 60.0)},
        {1131.5, 11.0 + 31.5 / 60.0},
        {-0.5, -0.5 / 60.0},
        {0.0, 0.0},
        {17959.9999, 179.0 + 59.9999 / 60.0},
        {-9000.0, -90.0},
    };
    for (const auto& c : cases) {
        // The latitude gets the negated value, so one call covers both fields and both signs.
        GPS_LL ll{c.arc, -c.arc};
        ASSERT_NE(GPS_ConvertArcToDecimal(&ll), 0);
        EXPECT_NEAR(ll.longitude, c.decimal, 1e-12) << c.arc;
        EXPECT_NEAR(ll.latitude, -c.decimal, 1e-12) << c.arc;
    }
    EXPECT_EQ(GPS_ConvertArcToDecimal(nullptr), 0);
}

TEST(ValidLL, AcceptsTheGeographicRangeOnly) {
    // The limits 180 and 90 themselves are valid; NaN and infinity are not.
    const struct {
        double longitude;
        double latitude;
        bool valid;
    } cases[] = {
        {0.0, 0.0, true},
        {180.0, 90.0, true},
        {-180.0, -90.0, true},
        {180.001, 0.0, false},
        {0.0, -90.001, false},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, false},
        {0.0, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        const GPS_LL ll{c.longitude, c.latitude};
        EXPECT_EQ(ValidLL(&ll) != 0, c.valid) << c.longitude << ", " << c.latitude;
    }
    EXPECT_EQ(ValidLL(nullptr), 0);
}

} // namespace
