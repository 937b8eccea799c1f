/*
 * Offers the projection, grid and text classes as plain functions that write through pointers and
 * return 1 or 0, or a length in the case of UpdateGPS. GPS_LLtoUTM takes zone and band from the
 * position, while GPS_LLtoUTMZone takes them from the caller's record; both then use the
 * projection of the chosen model.
 */
#include "platform/lotan2/Lotan2.h"

#include "platform/lotan2/PositionText.h"
#include "platform/lotan2/UtmGrid.h"
#include "platform/lotan2/UtmProjection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// dddmm.mmmm -> ddd + mm.mmmm / 60, with the sign of the input.
double ArcToDecimal(double arc) {
    // Split without the sign, which goes back on at the end: -12207.5 gives 122 and 7.5, hence
    // -122.125.
    const double magnitude = std::fabs(arc);
    const double degrees = std::trunc(magnitude / 100.0);
    const double minutes = magnitude - degrees * 100.0;
    return std::copysign(degrees + minutes / 60.0, arc);
}

} // namespace

// Converts in place, so call it once per fix: a second call would read 48.1173 as 48.1173 minutes
// and make it about 0.802.
int GPS_ConvertArcToDecimal(GPS_LL* ll) {
    if (ll == nullptr)
        return 0;
    ll->latitude = ArcToDecimal(ll->latitude);
    ll->longitude = ArcToDecimal(ll->longitude);
    return 1;
}

int GPS_LLtoUTM(GPS_LL ll, GPS_UTM* utm, int model) {
    if (utm == nullptr || !ValidLL(&ll) || ll.latitude < CUtmGrid::SouthernLimit ||
        ll.latitude > CUtmGrid::NorthernLimit)
        return 0;
    const int zone = CUtmGrid::StandardZone(ll.latitude, ll.longitude);
    return CUtmProjection::ForModel(model).Forward(ll, zone, CUtmGrid::BandLetter(ll.latitude), *utm) ? 1 : 0;
}

int GPS_LLtoUTMZone(GPS_LL ll, GPS_UTM* utm, int model) {
    if (utm == nullptr)
        return 0;
    return CUtmProjection::ForModel(model).Forward(ll, utm->zone, utm->letter, *utm) ? 1 : 0;
}

int GPS_UTMtoLL(GPS_UTM utm, GPS_LL* ll, int model) {
    if (ll == nullptr)
        return 0;
    return CUtmProjection::ForModel(model).Reverse(utm, *ll) ? 1 : 0;
}

int GPS_UTMtoLLEQFix(GPS_UTM utm, GPS_LL* ll, int model, int /*equatorFix*/) {
    return GPS_UTMtoLL(utm, ll, model);
}

int ValidLL(const GPS_LL* ll) {
    if (ll == nullptr)
        return 0;
    // A NaN fails these comparisons and so counts as invalid.
    return std::fabs(ll->latitude) <= 90.0 && std::fabs(ll->longitude) <= 180.0 ? 1 : 0;
}

int UpdateGPS(const char* templateText, int /*model*/, int /*options*/, const GPS_LL* ll, const GPS_UTM* utm,
              char* text, int textSize) {
    if (text == nullptr || textSize < 1)
        return 0;
    text[0] = '\0';
    if (templateText == nullptr || ll == nullptr || utm == nullptr || !ValidLL(ll) ||
        !std::isfinite(utm->easting) || !std::isfinite(utm->northing))
        return 0;
    const std::string filled = CPositionText(*ll, *utm).Format(templateText);
    // With textSize 5, a text of 10 characters is cut to 4 and the result is 4, so the return
    // value does not reveal the cut.
    const size_t length = std::min(filled.size(), static_cast<size_t>(textSize - 1));
    std::memcpy(text, filled.data(), length);
    text[length] = '\0';
    return static_cast<int>(length);
}
