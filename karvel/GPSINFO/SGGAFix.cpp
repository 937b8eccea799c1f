/*
 * Cuts a GGA sentence into its comma-separated fields and converts them by position into an
 * SGGAFix. The record is reset first, so a null or short sentence leaves zeros in what it does not
 * supply.
 */
#include "karvel/GPSINFO/SGGAFix.h"

#include "karvel/GPSINFO/LeadingNumber.h"
#include "ktq_utils/CStr.h"

#include <string>
#include <vector>

namespace {

// Index 0 is the sentence name and 14 the station; a checksum after the station is ignored because
// reading stops at the "*".
constexpr int kFields = 15;

double Real(const std::string& field) {
    double value = 0.0;
    ReadLeadingReal(field.c_str(), value);
    return value;
}

int Whole(const std::string& field) {
    int value = 0;
    // ReadLeadingInt gives the nearest int on overflow; here such a field has to read as 0
    // instead.
    if (!ReadLeadingInt(field.c_str(), value))
        return 0;
    return value;
}

} // namespace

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
