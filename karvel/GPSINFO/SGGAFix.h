#pragma once

#include <cstdint>

// The fields of an NMEA GGA sentence. Latitude and longitude are as the sentence writes them,
// degrees and minutes (ddmm.mmmm), negated for south and west.
struct SGGAFix {
    double time = 0.0;
    double latitude = 0.0;
    char northSouth = 0;
    double longitude = 0.0;
    char eastWest = 0;
    int32_t quality = 0;
    int32_t satellites = 0;
    double hdop = 0.0;
    double altitude = 0.0; // m
    double geoidSeparation = 0.0;
    double differentialAge = 0.0;
    int32_t station = 0;
};

// Splits the sentence at its commas; missing or empty fields read as 0, numbers as leading
// numbers (values out of range as 0). The checksum is not verified.
void ParseGGASentence(const char* sentence, SGGAFix& fix);

// Whether a sentence can be trusted: its checksum, when it carries one ("*hh" after the data),
// matches the characters between "$" and "*", and the fields that place a trace (latitude and
// longitude with their hemispheres, altitude) are plain decimal numbers, latitude and longitude
// within 90 and 180 degrees with minutes below 60. Real receivers write checksums; a digit
// changed in transit would otherwise move a trace far away, an empty latitude or a "nan" onto the
// equator.
bool IsTrustedGGASentence(const char* sentence);
