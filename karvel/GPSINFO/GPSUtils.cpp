/*
 * Turns the GPS display settings text into a template of %...% tokens, and offers two helpers for
 * longitudes and UTM positions. BuildGPSFormatString parses the text with Read, has Coordinate
 * write the latitude and longitude parts, then appends the UTM and zone parts itself. The template
 * holds token names and precisions, not coordinates. Nothing is kept between calls.
 */
#include "karvel/GPSINFO/GPSUtils.h"

#include "karvel/runtime/CodeLogger.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kDegree = "\xC2\xB0"; // the degree sign in the program's UTF-8

struct SDisplaySettings {
    int showLatLon = 0;
    int latLonFormat = 0;
    int hemisphereStyle = 0;
    int decimals = 0;
    int showUTM = 0;
    int model = 0;
    int showZoneLetter = 0;
    int showZoneNumber = 0;
    int utmDecimals = 0;
    // Each read with a bound of 79 characters.
    char separator[80] = "";
    char latitudePrefix[80] = "";
    char longitudePrefix[80] = "";
    char eastingPrefix[80] = "";
    char northingPrefix[80] = "";
    char zonePrefix[80] = "";
};

// The scan stops at the first item that does not match, so that field and those after it keep
// their defaults. A null text gives all defaults, which show neither kind of coordinate.
SDisplaySettings Read(const char* text) {
    SDisplaySettings s;
    if (!text)
        return s;
    // Fields that cannot be read keep 0 or an empty text.
    std::sscanf(text,
                "%i,%i,%i,%i,%i,%i,%i,%i,%i,\"%79[^\"]\",\"%79[^\"]\",\"%79[^\"]\",\"%79[^\"]\",\"%79[^\"]\","
                "\"%79[^\"]\"",
                &s.showLatLon, &s.latLonFormat, &s.hemisphereStyle, &s.decimals, &s.showUTM, &s.model,
                &s.showZoneLetter, &s.showZoneNumber, &s.utmDecimals, s.separator, s.latitudePrefix,
                s.longitudePrefix, s.eastingPrefix, s.northingPrefix, s.zonePrefix);
    return s;
}

// One coordinate's tokens: "%", "-" for signed values, the degrees (and minutes and seconds),
// then the hemisphere token of the style.
std::string Coordinate(const SDisplaySettings& s, const char* prefix, const char* name) {
    // The "%" added here opens the first token, whose name follows in numbers; with style 1 a
    // latitude in decimal degrees begins "%-latd".
    std::string piece = std::string(prefix) + "%" + (s.hemisphereStyle == 1 ? "-" : "");
    std::string numbers;
    if (s.latLonFormat == 0) {
        // For "lat" and 2 decimals this yields latd%° %latm%' %lats.2%" after the opening percent
        // sign.
        KTQ::CStr::Format(numbers, "%sd%%%s %%%sm%%' %%%ss.%i%%\"", name, kDegree, name, name, s.decimals);
    } else {
        KTQ::CStr::Format(numbers, "%sd.%i%%", name, s.decimals);
    }
    piece += numbers;
    if (s.hemisphereStyle == 2)
        piece += std::string(" %") + name + "c%";
    else if (s.hemisphereStyle == 3)
        piece += std::string(" %") + name + "cF%";
    return piece;
}

} // namespace

KTQ::CStr BuildGPSFormatString(const char* settings, int* model) {
    KVL_TRACE();
    SDisplaySettings s = Read(settings);
    if (model)
        *model = s.model;
    std::string t;
    if (s.showLatLon != 0 && (s.latLonFormat == 0 || s.latLonFormat == 1)) {
        // Decimal degrees get two places more than the setting says: 2 decimals give %latd.4%.
        if (s.latLonFormat == 1)
            s.decimals += 2;
        t += Coordinate(s, s.latitudePrefix, "lat");
        t += s.separator;
        t += Coordinate(s, s.longitudePrefix, "lon");
    }
    if (s.showUTM != 0) {
        // Separates the two groups, so a template with UTM alone does not begin with a separator.
        if (!t.empty())
            t += s.separator;
        std::string utm;
        KTQ::CStr::Format(utm, "%s%%utme.%i%%%s%s%%utmn.%i%%", s.eastingPrefix, s.utmDecimals, s.separator,
                          s.northingPrefix, s.utmDecimals);
        t += utm;
        const char* zone = s.showZoneLetter && s.showZoneNumber ? "%utmz%%utml%"
                           : s.showZoneLetter                   ? "%utml%"
                           : s.showZoneNumber                   ? "%utmz%"
                                                                : nullptr;
        // With neither zone part wanted, the zone prefix is left out as well.
        if (zone)
            t += std::string(s.separator) + s.zonePrefix + zone;
    }
    return KTQ::CStr(t);
}

// Longitude -179 against reference 179 is 358 degrees away and becomes 181; -5 against 5 is 10
// away and stays.
double UnwrapLongitude(double longitude, double reference) {
    return longitude < 0.0 && reference > 0.0 && reference - longitude > 180.0 ? longitude + 360.0
                                                                               : longitude;
}

bool UTMToValidLL(const GPS_UTM& utm, int model, GPS_LL* ll) {
    // Converting into a local leaves *ll untouched whenever the result is false.
    GPS_LL converted;
    if (GPS_UTMtoLL(utm, &converted, model) == 0)
        return false;
    if (!std::isfinite(converted.longitude) || !std::isfinite(converted.latitude) || !ValidLL(&converted))
        return false;
    *ll = converted;
    return true;
}
