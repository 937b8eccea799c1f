#pragma once

// The check of a GPS file's GGA sentence that the program's readers and the project editor share,
// so that what the editor counts as a fix is what the program imports.

// Lowest and highest altitude a fix may give, m: below the lowest land, above the highest summit.
inline constexpr double GPS_MinAltitude = -1000.0;
inline constexpr double GPS_MaxAltitude = 10000.0;

// Whether a line is a "$GPGGA" sentence that places a trace: its 15 fields; its checksum, when it
// has one ("*hh" after the data), matching the characters between "$" and "*"; a fix quality
// above 0; latitude and longitude plain decimal numbers (ddmm.mmmm, dddmm.mmmm) within 90 and 180
// degrees with minutes below 60 and their hemispheres N/S and E/W; an altitude that is a plain
// decimal number between GPS_MinAltitude and GPS_MaxAltitude. A digit changed in transit would
// otherwise move a trace far away, an empty latitude or a "nan" put it onto the equator.
bool GPS_IsGGAFix(const char* sentence);

// Whether an NMEA sentence's checksum, when it has one, matches; true for a sentence without one.
bool GPS_NmeaChecksumFits(const char* sentence);
