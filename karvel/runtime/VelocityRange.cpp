/*
 * Reads both limits, each checked alone by the settings store, and then checks them as a pair: 0.2
 * and 0.1 are each valid, yet together they bring back both defaults.
 */
#include "karvel/runtime/VelocityRange.h"

#include "karvel/runtime/INIAccess.h"

#include <cstdio>

namespace {

constexpr const char* kMinimumKey = "MinimumVelocity";
constexpr const char* kMaximumKey = "MaximumVelocity";

// Formats the number itself because WriteIni takes only text or int; a double passed straight in
// would be cut to 0.
void Write(INIAccess& ini, const char* key, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    ini.WriteIni(CVelocityRange::kSection, key, text);
}

} // namespace

CVelocityRange CVelocityRange::Read(INIAccess* ini, CVelocityRange defaults) {
    if (!ini)
        return defaults;
    CVelocityRange range;
    range.minimum = ini->ReadIni(kSection, kMinimumKey, defaults.minimum, 0.0, kLargest);
    range.maximum = ini->ReadIni(kSection, kMaximumKey, defaults.maximum, 0.0, kLargest);
    if (range.minimum < range.maximum)
        return range;
    Write(*ini, kMinimumKey, defaults.minimum);
    Write(*ini, kMaximumKey, defaults.maximum);
    return defaults;
}
