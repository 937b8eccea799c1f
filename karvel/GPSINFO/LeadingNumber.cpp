/*
 * Wraps strtoll and strtod so that null or unreadable text gives 0 and counts as success, while
 * out-of-range numbers are reported.
 */
#include "karvel/GPSINFO/LeadingNumber.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

bool ReadLeadingInt(const char* text, int& value) {
    value = 0;
    if (!text)
        return true;
    // strtoll sets errno only on failure, so a stale ERANGE would make a good number look too
    // large.
    errno = 0;
    const long long read = std::strtoll(text, nullptr, 10);
    const bool fits = errno != ERANGE && read >= INT_MIN && read <= INT_MAX;
    value = static_cast<int>(read < INT_MIN ? INT_MIN : (read > INT_MAX ? INT_MAX : read));
    return fits;
}

bool ReadLeadingReal(const char* text, double& value) {
    value = 0.0;
    if (!text)
        return true;
    const double read = std::strtod(text, nullptr);
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}
