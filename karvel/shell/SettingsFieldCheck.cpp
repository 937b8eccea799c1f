#include "karvel/shell/SettingsFieldCheck.h"

#include <cmath>
#include <cstdlib>

const char* CSettingsFieldCheck::Problem(const std::string& text) {
    const double value = std::atof(text.c_str());
    if (value < 0.0)
        return kNegative;
    // "inf" and "nan" read as numbers too, but no gain or depth can be one.
    if (!(value <= kLargest))
        return kTooLarge;
    return nullptr;
}
