/*
 * Checks the library's UTM conversions against cs2cs, PROJ's command-line converter, and against
 * themselves. The parameterized test projects a fixed list of positions on several ellipsoids,
 * groups the results by zone and hemisphere, and has cs2cs redo each group in both directions
 * before comparing and converting back. The second test starts from grid coordinates instead.
 * Coordinate order matters throughout: the lists for cs2cs hold longitude or easting first, GPS_LL
 * is also longitude first, but GPS_UTM is northing first.
 */
#include "common/Cs2cs.h"

#include "platform/lotan2/Lotan2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// zone 0: the library chooses zone and letter; otherwise both are forced.
struct SPointCase {
    const char* what;
    double latitude;
    double longitude;
    int zone;
    char letter;
};

const SPointCase pointCases[] = {
    {"Paris", 48.8566, 2.3522, 0, 0},
    {"Sydney", -33.8688, 151.2093, 0, 0},
    {"Rio", -22.9068, -43.1729, 0, 0},
    {"New York", 40.7128, -74.0060, 0, 0},
    {"Ushuaia", -54.8019, -68.3030, 0, 0},
    {"west edge of zone 32", 45.0, 6.0, 0, 0},
    {"east edge of zone 31", 45.0, 5.9999999, 0, 0},
    {"east edge of zone 18, south", -10.0, -72.0000001, 0, 0},
    {"band C", -79.9, 10.0, 0, 0},
    {"band M", -0.0001, 20.0, 0, 0},
    {"band N at the equator", 0.0, 20.0, 0, 0},
    {"band X top", 84.0, 100.0, 0, 0},
    {"band W/X border", 72.0, -150.0, 0, 0},
    {"Norway in 32V", 60.0, 4.0, 0, 0},
    {"Svalbard 33X", 78.0, 10.0, 0, 0},
    {"date line west", 10.0, 179.99, 0, 0},
    {"date line east", 10.0, -179.99, 0, 0},
    {"longitude 180", -5.0, 180.0, 0, 0},
    {"one degree into zone 18", 43.0, -77.9, 17, 'T'},
    {"three zones away", 35.0, -63.0, 17, 'S'},
    {"neighbour zone, south", -34.0, 144.5, 56, 'H'},
    {"across the date line", 10.0, -179.5, 60, 'P'},
    {"south of the equator in a northern letter", -0.1, -77.9, 17, 'N'},
    {"north of the equator in a southern letter", 0.1, -81.0, 17, 'M'},
    {"Svalbard forced into 32X", 78.0, 10.0, 32, 'X'},
};

// Pairs a model number of the library with the PROJ name of an ellipsoid. Both must mean the same
// ellipsoid, or the two sides of the comparison project on different figures.
struct SModelCase {
    int model;
    const char* ellps;
};

const SModelCase modelCases[] = {
    {23, "WGS84"}, {11, "GRS80"}, {22, "WGS72"}, {14, "intl"}, {15, "krass"}, {3, "bessel"}, {5, "clrk66"},
};

constexpr double metreTolerance = 1e-3;
// A billionth of a degree is about 0.1 mm along a meridian, so the inverse is held to a tighter
// limit than the millimetre allowed for the projection.
constexpr double degreeTolerance = 1e-9;

GPS_UTM Convert(const SPointCase& point, int model) {
    const GPS_LL ll{point.longitude, point.latitude};
    GPS_UTM utm;
    if (point.zone == 0) {
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_NE(GPS_LLtoUTM(ll, &utm, model), 0);
        return utm;
    }
    // GPS_LLtoUTMZone reads zone and letter from the record, so they are set before the call; the
    // checks afterwards show that it did not replace them.
    utm.zone = point.zone;
    utm.letter = point.letter;
    EXPECT_NE(GPS_LLtoUTMZone(ll, &utm, model), 0);
    EXPECT_EQ(utm.zone, point.zone);
    EXPECT_EQ(utm.letter, point.letter);
    return utm;
}

class ProjAgreement : public testing::TestWithParam<SModelCase> {};

// Forward and inverse agree with cs2cs; cases of one zone and hemisphere share one cs2cs run.
TEST_P(ProjAgreement, AgreesWithCs2csInBothDirections) {
    const SModelCase& model = GetParam();
    std::map<std::pair<int, bool>, std::vector<size_t>> groups;
    std::vector<GPS_UTM> ours;
    for (const SPointCase& point : pointCases) {
        ours.push_back(Convert(point, model.model));
        // Letters below 'N' are southern, so the key is zone plus a south flag. A forced letter
        // decides this, not the latitude: -0.1 with 'N' counts as north and gets a negative
        // northing on both sides.
        groups[{ours.back().zone, ours.back().letter < 'N'}].push_back(ours.size() - 1);
    }
    for (const auto& [key, members] : groups) {
        std::vector<std::pair<double, double>> lonLat;
        std::vector<std::pair<double, double>> eastNorth;
        for (size_t i : members) {
            lonLat.emplace_back(pointCases[i].longitude, pointCases[i].latitude);
            eastNorth.emplace_back(ours[i].easting, ours[i].northing);
        }
        const std::string utm = ProjUtm(key.first, key.second, model.ellps);
        const auto projected = RunCs2cs(ProjLongLat(model.ellps), utm, lonLat);
        const auto geographic = RunCs2cs(utm, ProjLongLat(model.ellps), eastNorth);
        ASSERT_EQ(projected.size(), members.size());
        ASSERT_EQ(geographic.size(), members.size());
        // members[k] leads back to the case and its result, while k alone indexes the cs2cs
        // output; the size checks above keep that indexing in range.
        for (size_t k = 0; k < members.size(); ++k) {
            const SPointCase& point = pointCases[members[k]];
            const GPS_UTM& utmOurs = ours[members[k]];
            SCOPED_TRACE(point.what);
            EXPECT_NEAR(utmOurs.easting, projected[k].first, metreTolerance);
            EXPECT_NEAR(utmOurs.northing, projected[k].second, metreTolerance);
            GPS_LL back;
            ASSERT_NE(GPS_UTMtoLL(utmOurs, &back, model.model), 0);
            EXPECT_NEAR(back.longitude, geographic[k].first, degreeTolerance);
            EXPECT_NEAR(back.latitude, geographic[k].second, degreeTolerance);
            // round trip
            EXPECT_NEAR(back.latitude, point.latitude, degreeTolerance);
            // Longitudes 180 and -180 are the same meridian. The remainder by 360 maps a
            // difference of 360 to 0, so a case on the date line passes with either sign.
            EXPECT_NEAR(std::remainder(back.longitude - point.longitude, 360.0), 0.0, degreeTolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ellipsoids, ProjAgreement, testing::ValuesIn(modelCases),
                         [](const testing::TestParamInfo<SModelCase>& info) {
                             // The ellipsoid name becomes the test's suffix, so it has to be
                             // unique in the list and consist of letters, digits or underscores.
                             return std::string(info.param.ellps);
                         });

// Grid positions far from any fix, read back by cs2cs and by the library, then projected again.
TEST(ProjAgreementInverse, GridPositionsConvertBackAndForth) {
    const std::vector<std::pair<double, double>> eastNorth = {
        {166021.4431, 0.0},     {833978.5569, 9329005.1825}, {500000.0, 5000000.0},
        {-200000.0, 4000000.0}, {1300000.0, 2000000.0},      {500000.0, -50000.0}};
    const auto geographic = RunCs2cs(ProjUtm(33, false, "WGS84"), ProjLongLat("WGS84"), eastNorth);
    ASSERT_EQ(geographic.size(), eastNorth.size());
    for (size_t i = 0; i < eastNorth.size(); ++i) {
        SCOPED_TRACE(i);
        // The pair is easting first and the record northing first, hence the swapped indices.
        const GPS_UTM utm{eastNorth[i].second, eastNorth[i].first, 33, 'T'};
        GPS_LL ll;
        ASSERT_NE(GPS_UTMtoLLEQFix(utm, &ll, 23, 1), 0);
        EXPECT_NEAR(ll.longitude, geographic[i].first, degreeTolerance);
        EXPECT_NEAR(ll.latitude, geographic[i].second, degreeTolerance);
        // Zone 33 is forced again. An easting of -200000 lies 700 km west of the central meridian
        // at 500000, beyond the zone's edge, so a freely chosen zone would give other coordinates.
        GPS_UTM again{0.0, 0.0, 33, 'T'};
        ASSERT_NE(GPS_LLtoUTMZone(ll, &again, 23), 0);
        EXPECT_NEAR(again.easting, utm.easting, metreTolerance);
        EXPECT_NEAR(again.northing, utm.northing, metreTolerance);
    }
}

} // namespace
