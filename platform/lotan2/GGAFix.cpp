/*
 * Decides whether a line of text is a GGA sentence with a usable position. SentenceData strips the
 * "$" and the checksum for both public functions, so they agree on what a matching checksum is.
 * GPS_IsGGAFix then splits the data at its commas and has the fields it needs tested by small
 * helpers. These look at the characters before converting them, because strtod and atoi would also
 * accept text that merely starts with a number.
 */
#include "platform/lotan2/GGAFix.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Counts the sentence name as field 0; the indices below start from there too.
constexpr std::size_t kFields = 15;
constexpr int kLatitude = 2;
constexpr int kNorthSouth = 3;
constexpr int kLongitude = 4;
constexpr int kEastWest = 5;
constexpr int kQuality = 6;
constexpr int kAltitude = 9;

// A plain decimal number as receivers write it: an optional sign, digits and at most one point.
// "nan", "inf", words and exponents are not; read as leading numbers they would place a trace
// at 0 or nowhere.
bool IsDecimal(const std::string& field) {
    if (field.empty())
        return false;
    std::size_t i = field[0] == '-' || field[0] == '+' ? 1 : 0;
    // At least one digit is required, so "-" and "." fail while "5." and ".5" pass.
    bool digits = false;
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '.' && !point)
            point = true;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else
            return false;
    }
    return digits;
}

// Degrees and minutes (dddmm.mmmm) within the degrees' limit, minutes below 60.
bool IsArcWithin(const std::string& field, double limitDegrees) {
    // A sign is refused because the hemisphere field carries the direction.
    if (!IsDecimal(field) || field[0] == '-' || field[0] == '+')
        return false;
    const double arc = std::strtod(field.c_str(), nullptr);
    // 4807.038 splits into 48 degrees and 7.038 minutes, about 48.1173 degrees. 4860.0 fails on
    // its minutes, and 9000.01 lies just beyond a limit of 90.
    const double degrees = std::trunc(arc / 100.0);
    const double minutes = arc - degrees * 100.0;
    return minutes < 60.0 && degrees + minutes / 60.0 <= limitDegrees;
}

bool IsAltitude(const std::string& field) {
    if (!IsDecimal(field))
        return false;
    const double metres = std::strtod(field.c_str(), nullptr);
    return metres >= GPS_MinAltitude && metres <= GPS_MaxAltitude;
}

bool IsQuality(const std::string& field) {
    // Two digits at most keep atoi far from overflow; "0" and "00" are then refused as not above
    // 0.
    if (field.empty() || field.size() > 2)
        return false;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return std::atoi(field.c_str()) > 0;
}

std::vector<std::string> Fields(const std::string& data) {
    // Starts with one field and adds one at each comma, so empty fields keep their place: "a,,b"
    // gives three.
    std::vector<std::string> fields(1);
    for (char c : data) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

// The characters between "$" and the checksum; false when the checksum does not match.
bool SentenceData(const char* sentence, std::string& data) {
    if (!sentence || sentence[0] != '$')
        return false;
    // Without this, a line end after the checksum would make it longer than the two characters
    // required below.
    data = WithoutTrailingBlanks(sentence + 1);
    const std::size_t star = data.find('*');
    if (star == std::string::npos)
        return true;
    const std::string written = data.substr(star + 1);
    data.resize(star);
    if (written.size() != 2 || !std::isxdigit(static_cast<unsigned char>(written[0])) ||
        !std::isxdigit(static_cast<unsigned char>(written[1])))
        return false;
    // The checksum is the XOR of the characters: "AB" gives 0x41 ^ 0x42 = 0x03, written "03".
    // Comparing numbers lets hex letters be of either case.
    unsigned sum = 0;
    for (char c : data)
        sum ^= static_cast<unsigned char>(c);
    return sum == std::strtoul(written.c_str(), nullptr, 16);
}

} // namespace

bool GPS_NmeaChecksumFits(const char* sentence) {
    std::string data;
    return SentenceData(sentence, data);
}

bool GPS_IsGGAFix(const char* sentence) {
    std::string data;
    if (!SentenceData(sentence, data) || data.rfind("GPGGA,", 0) != 0)
        return false;
    const std::vector<std::string> fields = Fields(data);
    if (fields.size() != kFields)
        return false;
    const std::string& northSouth = fields[kNorthSouth];
    const std::string& eastWest = fields[kEastWest];
    return (northSouth == "N" || northSouth == "S") && (eastWest == "E" || eastWest == "W") &&
           IsArcWithin(fields[kLatitude], 90.0) && IsArcWithin(fields[kLongitude], 180.0) &&
           IsQuality(fields[kQuality]) && IsAltitude(fields[kAltitude]);
}
