#include "karvel/GPSINFO/SGGAFix.h"

#include "karvel/GPSINFO/LeadingNumber.h"
#include "ktq_utils/CStr.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFields = 15;

double Real(const std::string& field) {
    double value = 0.0;
    ReadLeadingReal(field.c_str(), value);
    return value;
}

int Whole(const std::string& field) {
    int value = 0;
    if (!ReadLeadingInt(field.c_str(), value))
        return 0;
    return value;
}

// The fields that place a trace: latitude, N/S, longitude, E/W and altitude.
constexpr int kPositionFields[] = {2, 3, 4, 5, 9};
constexpr int kLatitude = 2;
constexpr int kLongitude = 4;
constexpr int kAltitude = 9;

// A plain decimal number as receivers write it: an optional sign, digits and at most one point.
// "nan", "inf", words and exponents are not; read as leading numbers they would place a trace
// at 0 or nowhere.
bool IsDecimal(const std::string& field) {
    std::size_t i = field[0] == '-' || field[0] == '+' ? 1 : 0;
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
    if (!IsDecimal(field) || field[0] == '-' || field[0] == '+')
        return false;
    const double arc = std::strtod(field.c_str(), nullptr);
    const double degrees = std::trunc(arc / 100.0);
    const double minutes = arc - degrees * 100.0;
    return minutes < 60.0 && degrees + minutes / 60.0 <= limitDegrees;
}

std::vector<std::string> Fields(const std::string& data) {
    std::vector<std::string> fields(1);
    for (char c : data) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool ChecksumMatches(const std::string& data, const std::string& written) {
    if (written.size() != 2 || !std::isxdigit(static_cast<unsigned char>(written[0])) ||
        !std::isxdigit(static_cast<unsigned char>(written[1])))
        return false;
    unsigned sum = 0;
    for (char c : data)
        sum ^= static_cast<unsigned char>(c);
    return sum == std::strtoul(written.c_str(), nullptr, 16);
}

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace

bool IsTrustedGGASentence(const char* sentence) {
    if (!sentence || sentence[0] != '$')
        return false;
    std::string data = WithoutTrailingBlanks(sentence + 1);
    const std::size_t star = data.find('*');
    if (star != std::string::npos) {
        if (!ChecksumMatches(data.substr(0, star), data.substr(star + 1)))
            return false;
        data.resize(star);
    }
    const std::vector<std::string> fields = Fields(data);
    for (const int field : kPositionFields) {
        if (field >= static_cast<int>(fields.size()) || fields[static_cast<std::size_t>(field)].empty())
            return false;
    }
    const char northSouth = fields[3][0];
    const char eastWest = fields[5][0];
    return fields[3].size() == 1 && fields[5].size() == 1 && (northSouth == 'N' || northSouth == 'S') &&
           (eastWest == 'E' || eastWest == 'W') && IsArcWithin(fields[kLatitude], 90.0) &&
           IsArcWithin(fields[kLongitude], 180.0) && IsDecimal(fields[kAltitude]);
}

void ParseGGASentence(const char* sentence, SGGAFix& fix) {
    fix = SGGAFix{};
    if (!sentence)
        return;
    const KTQ::CStr text(sentence);
    const int length = static_cast<int>(std::string(sentence).size());
    std::vector<std::string> fields(kFields);
    int pos = 0;
    for (int i = 0; i < kFields && pos <= length; ++i)
        fields[static_cast<size_t>(i)] = static_cast<const char*>(text.Token(",", pos));

    fix.time = Real(fields[1]);
    fix.latitude = Real(fields[2]);
    fix.northSouth = fields[3].empty() ? 0 : fields[3][0];
    if (fix.northSouth == 'S')
        fix.latitude = -fix.latitude;
    fix.longitude = Real(fields[4]);
    fix.eastWest = fields[5].empty() ? 0 : fields[5][0];
    if (fix.eastWest == 'W')
        fix.longitude = -fix.longitude;
    fix.quality = Whole(fields[6]);
    fix.satellites = Whole(fields[7]);
    fix.hdop = Real(fields[8]);
    fix.altitude = Real(fields[9]);
    fix.geoidSeparation = Real(fields[11]);
    fix.differentialAge = Real(fields[13]);
    fix.station = Whole(fields[14]);
}
