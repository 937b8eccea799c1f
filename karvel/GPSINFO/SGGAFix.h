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
