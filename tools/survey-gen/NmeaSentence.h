#pragma once

#include <string>

namespace SurveyGen {

// NMEA 0183 sentences as a GPS receiver sends them.
class NmeaSentence {
public:
    // A GGA fix: UTC time of day (s), latitude and longitude (degrees, negative south and west)
    // with eight decimals of minutes (under 0.02 mm), altitude (m); checksum included, no line end.
    static std::string gga(double timeOfDay, double lat, double lon, double altitude);
    // Exclusive or of the characters between '$' and '*' (or the end), as two hex digits.
    static std::string checksum(const std::string& sentence);
};

} // namespace SurveyGen
