/*
 * Builds GGA sentences as text: time and angles are rounded to whole small units first and then
 * split by integer division, and the checksum is taken over the finished body.
 */
#include "tools/survey-gen/NmeaSentence.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace SurveyGen {

namespace {

// "dd(d)mm.mmmmmmmm" from whole 1e-8 minutes, so that rounding never gives 60 minutes.
std::string degreesMinutes(double degrees, int degreeDigits) {
    constexpr std::int64_t perMinute = 100000000;
    // The sign is dropped here and gga adds the hemisphere letter. For 46.416 degrees the total is
    // 278496000000, which splits into 46 degrees, 24 minutes and 96000000, giving "4624.96000000".
    const auto total = static_cast<std::int64_t>(std::llround(std::fabs(degrees) * 60.0 * perMinute));
    const std::int64_t whole = total / (60 * perMinute);
    const std::int64_t rest = total % (60 * perMinute);
    char text[40];
    std::snprintf(text, sizeof text, "%0*" PRId64 "%02" PRId64 ".%08" PRId64, degreeDigits, whole,
                  rest / perMinute, rest % perMinute);
    return text;
}

std::string timeText(double timeOfDay) {
    // The remainder wraps at midnight after rounding, so 86399.996 s becomes "000000.00" and not
    // hour 24.
    const auto hundredths = static_cast<long>(std::llround(timeOfDay * 100.0)) % (24L * 3600 * 100);
    const long seconds = hundredths / 100;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld%02ld%02ld.%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60,
                  hundredths % 100);
    return text;
}

} // namespace

std::string NmeaSentence::checksum(const std::string& sentence) {
    unsigned value = 0;
    // Skips a leading '$' and stops at '*', so a bare body and a finished sentence give the same
    // result.
    for (std::size_t i = sentence.starts_with('$') ? 1 : 0; i < sentence.size() && sentence[i] != '*'; ++i)
        value ^= static_cast<unsigned char>(sentence[i]);
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

std::string NmeaSentence::gga(double timeOfDay, double lat, double lon, double altitude) {
    char alt[32];
    std::snprintf(alt, sizeof alt, "%.3f", altitude);
    const std::string body = "$GPGGA," + timeText(timeOfDay) + "," + degreesMinutes(lat, 2) + "," +
                             (lat < 0 ? "S" : "N") + "," + degreesMinutes(lon, 3) + "," +
                             (lon < 0 ? "W" : "E") + ",1,08,0.9," + alt + ",M,0.0,M,,";
    return body + "*" + checksum(body);
}

} // namespace SurveyGen
