#pragma once

namespace SurveyGen {

// Places the local survey frame on the globe: the local origin at a latitude/longitude, the
// local X axis turned counter-clockwise from grid east by the rotation, metres kept (UTM in
// the origin's standard zone, WGS-84).
class GeoReference {
public:
    GeoReference(double originLat, double originLon, double rotationDegrees);

    int zone() const { return m_zone; }
    bool north() const { return m_north; }
    void toUtm(double x, double y, double& easting, double& northing) const;
    void toLatLon(double x, double y, double& lat, double& lon) const;

private:
    int m_zone = 0;
    bool m_north = true;
    double m_easting = 0.0, m_northing = 0.0;
    double m_cos = 1.0, m_sin = 0.0;
};

} // namespace SurveyGen
