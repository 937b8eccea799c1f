#pragma once

// GPS library: latitude/longitude <-> UTM on the ellipsoid chosen by an integer model, and the
// position texts of the status bar and the exports.

// Decimal degrees, west and south negative.
struct GPS_LL {
    double longitude = 0.0;
    double latitude = 0.0;
};

// Metres; the letter is the latitude band (C..X without I and O). Letters N and above count as
// the northern hemisphere (no false northing), the others as the southern one (10 000 km).
struct GPS_UTM {
    double northing = 0.0;
    double easting = 0.0;
    int zone = 0;
    char letter = 0;
};

// Model of the WGS-84 ellipsoid; unknown models use it too.
inline constexpr int GPS_DefaultModel = 23;

// Rewrites an NMEA fix (dddmm.mmmm, negated for south or west) as decimal degrees, keeping the sign.
int GPS_ConvertArcToDecimal(GPS_LL* ll);

// Converts into the standard zone and band of the position. Returns 0 and leaves utm alone when the
// position lies outside the UTM latitudes (-80 to 84 degrees) or is not a valid position.
int GPS_LLtoUTM(GPS_LL ll, GPS_UTM* utm, int model);

// Converts into the zone and letter preset in utm, also far outside that zone. Returns 0 and leaves
// utm alone when the zone or letter is not valid or the position is not.
int GPS_LLtoUTMZone(GPS_LL ll, GPS_UTM* utm, int model);

// The inverse for any zone and letter. Returns 0 and leaves ll alone on an invalid record.
int GPS_UTMtoLL(GPS_UTM utm, GPS_LL* ll, int model);

// The same inverse; a northing on the far side of the equator from its letter's hemisphere always
// continues across the equator, so the flag changes nothing.
int GPS_UTMtoLLEQFix(GPS_UTM utm, GPS_LL* ll, int model, int equatorFix);

// Non-zero when latitude lies within [-90, 90] and longitude within [-180, 180].
int ValidLL(const GPS_LL* ll);

// Writes the template into text with each position token replaced (see PositionText.h), cut to
// at most textSize - 1 characters and terminated. Returns the length written; on bad arguments or a
// position that ValidLL rejects the text is left empty and the result is 0.
// Model and options do not change the text; they are part of the call for the callers.
int UpdateGPS(const char* templateText, int model, int options, const GPS_LL* ll, const GPS_UTM* utm,
              char* text, int textSize);
