#pragma once

#include "platform/lotan2/Lotan2.h"

#include <memory>

namespace GeographicLib {
class TransverseMercator;
}

// Transverse Mercator with the UTM scale, false easting and false northing on one ellipsoid.
// Accurate to the millimetre across a zone and far beyond it, so positions can be forced into a
// neighbouring zone.
class CUtmProjection {
public:
    // The projection on the model's ellipsoid; built once per model.
    static const CUtmProjection& ForModel(int model);

    explicit CUtmProjection(int model);
    ~CUtmProjection();
    CUtmProjection(const CUtmProjection&) = delete;
    CUtmProjection& operator=(const CUtmProjection&) = delete;

    // False when the zone, the letter or the position is not valid; out is then left alone.
    bool Forward(const GPS_LL& ll, int zone, char letter, GPS_UTM& out) const;
    // False when the zone, the letter or a coordinate is not valid; out is then left alone.
    bool Reverse(const GPS_UTM& utm, GPS_LL& out) const;

private:
    std::unique_ptr<GeographicLib::TransverseMercator> mercator;
};
