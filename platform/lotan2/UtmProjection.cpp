/*
 * Converts between geographic and UTM coordinates by adding or taking off the false easting and
 * northing around a GeographicLib projection that already contains the scale. ForModel hands out
 * shared instances, one for each ellipsoid model. Both conversions check their input first and
 * write to out only when nothing can fail any more; Reverse also runs its answer forward again to
 * confirm it.
 */
#include "platform/lotan2/UtmProjection.h"

#include "platform/lotan2/EllipsoidTable.h"
#include "platform/lotan2/UtmGrid.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <array>
#include <cmath>

namespace {

constexpr double scaleFactor = 0.9996;
constexpr double falseEasting = 500000.0;
constexpr double southernFalseNorthing = 10000000.0;
// m: a position whose geographic coordinates do not project back this close has none.
constexpr double kRoundTripTolerance = 1.0;

// Southern northings count down from 10000000 at the equator, which keeps them positive: y = -1000
// becomes 9999000.
double FalseNorthing(char letter) {
    return CUtmGrid::IsNorthern(letter) ? 0.0 : southernFalseNorthing;
}

} // namespace

const CUtmProjection& CUtmProjection::ForModel(int model) {
    // A model outside the table is not an error; it gets the default ellipsoid.
    if (model < CEllipsoidTable::FirstModel || model > CEllipsoidTable::LastModel)
        model = GPS_DefaultModel;
    // The first call builds the projections of all models together. The array lives until the
    // program exits, so the returned reference can be kept.
    static const auto projections = [] {
        std::array<std::unique_ptr<CUtmProjection>, CEllipsoidTable::LastModel + 1> all;
        for (int m = CEllipsoidTable::FirstModel; m <= CEllipsoidTable::LastModel; ++m)
            all[m] = std::make_unique<CUtmProjection>(m);
        return all;
    }();
    return *projections[model];
}

CUtmProjection::CUtmProjection(int model) {
    const CEllipsoidTable::SEllipsoid& ellipsoid = CEllipsoidTable::Find(model);
    mercator = std::make_unique<GeographicLib::TransverseMercator>(
        ellipsoid.equatorialRadius, 1.0 / ellipsoid.inverseFlattening, scaleFactor);
}

CUtmProjection::~CUtmProjection() = default;

bool CUtmProjection::Forward(const GPS_LL& ll, int zone, char letter, GPS_UTM& out) const {
    if (!CUtmGrid::IsValidZone(zone) || !CUtmGrid::IsValidLetter(letter) || !ValidLL(&ll))
        return false;
    double x = 0.0;
    double y = 0.0;
    mercator->Forward(CUtmGrid::CentralMeridian(zone), ll.latitude, ll.longitude, x, y);
    out.easting = x + falseEasting;
    // The letter serves only to choose the hemisphere and is not compared with the latitude.
    out.northing = y + FalseNorthing(letter);
    out.zone = zone;
    out.letter = letter;
    return true;
}

bool CUtmProjection::Reverse(const GPS_UTM& utm, GPS_LL& out) const {
    if (!CUtmGrid::IsValidZone(utm.zone) || !CUtmGrid::IsValidLetter(utm.letter) ||
        !std::isfinite(utm.easting) || !std::isfinite(utm.northing))
        return false;
    const double centralMeridian = CUtmGrid::CentralMeridian(utm.zone);
    const double x = utm.easting - falseEasting;
    const double y = utm.northing - FalseNorthing(utm.letter);
    double latitude = 0.0;
    double longitude = 0.0;
    mercator->Reverse(centralMeridian, x, y, latitude, longitude);
    // Far outside its zone the projection has no inverse: it returns some position that does not
    // project back onto the one given.
    double xBack = 0.0;
    double yBack = 0.0;
    mercator->Forward(centralMeridian, latitude, longitude, xBack, yBack);
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (!(std::hypot(xBack - x, yBack - y) <= kRoundTripTolerance))
        return false;
    out.latitude = latitude;
    out.longitude = longitude;
    return true;
}
