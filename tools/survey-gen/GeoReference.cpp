/*
 * Converts local metres to UTM by a turn and a shift, and from there to latitude and longitude;
 * the constructor fixes zone and origin once for all points.
 */
#include "tools/survey-gen/GeoReference.h"

#include <GeographicLib/UTMUPS.hpp>

#include <cmath>
#include <numbers>

namespace SurveyGen {

GeoReference::GeoReference(double originLat, double originLon, double rotationDegrees)
    : m_cos(std::cos(rotationDegrees * std::numbers::pi / 180.0)),
      m_sin(std::sin(rotationDegrees * std::numbers::pi / 180.0)) {
    GeographicLib::UTMUPS::Forward(originLat, originLon, m_zone, m_north, m_easting, m_northing);
}

void GeoReference::toUtm(double x, double y, double& easting, double& northing) const {
    // At a rotation of 90 degrees, x = 1 adds nothing to the easting and 1 to the northing.
    easting = m_easting + x * m_cos - y * m_sin;
    northing = m_northing + x * m_sin + y * m_cos;
}

void GeoReference::toLatLon(double x, double y, double& lat, double& lon) const {
    double easting = 0.0, northing = 0.0;
    toUtm(x, y, easting, northing);
    GeographicLib::UTMUPS::Reverse(m_zone, m_north, easting, northing, lat, lon);
}

} // namespace SurveyGen
