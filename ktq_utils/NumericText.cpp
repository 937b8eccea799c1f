/*
 * Checks whether a text is a plainly written number and delivers its value. Both checkers first
 * reject foreign characters, then parse, then print the value back and compare it with the text,
 * so that spellings the parser would tolerate are refused. The out value is written on success
 * only.
 */
#include "ktq_utils/NumericText.h"

#include "ktq_utils/CStr.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace KTQ {

namespace {

const char* const Blanks = " \t\r\n";

std::string PrintFixed(double value, int decimals) {
    // The first call only measures the length. The second writes the digits, and size() + 1 covers
    // the terminator, which lands in the string's own closing null.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    return text;
}

} // namespace

bool NonNummericContent(const char* text, bool allowMinus, bool allowPoint) {
    if (!text)
        return false;
    for (const char* c = text; *c; ++c) {
        const bool allowed =
            (*c >= '0' && *c <= '9') || (allowMinus && *c == '-') || (allowPoint && *c == '.');
        if (!allowed)
            return true;
    }
    return false;
}

int IsNotRealNumber(const char* text, bool allowMinus, bool trim, double* out) {
    if (!text)
        return 3;
    const std::string number = trim ? CStr::Trim(text, Blanks) : std::string(text);
    if (NonNummericContent(number.c_str(), allowMinus, true))
        return 1;
    const double value = std::atof(number.c_str());
    // Printed back with as many decimals as the text has characters, a canonical number
    // reproduces itself; leading zeros, stray signs and points, or lost digits do not.
    const int decimals = static_cast<int>(std::min<size_t>(number.size(), INT_MAX));
    // "1.50" has four characters, prints as "1.5000" and matches once cut to four; "007" prints as
    // "7.000", is cut to "7.0" and fails.
    std::string printed = PrintFixed(value, decimals);
    if (printed.size() > number.size())
        printed.resize(number.size());
    if (printed != number)
        return 2;
    if (out)
        *out = value;
    return 0;
}

int IsNotWholeNumber(const char* text, bool allowMinus, bool trim, int* out) {
    if (!text || !*text)
        return 3;
    const std::string number = trim ? CStr::Trim(text, Blanks) : std::string(text);
    if (NonNummericContent(number.c_str(), allowMinus, false))
        return 1;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return 2;
    // The range test above makes this cast lossless. "007" and "-0" fail here, as does a text of
    // blanks that trimming left empty.
    if (std::to_string(static_cast<int>(value)) != number)
        return 2;
    if (out)
        *out = static_cast<int>(value);
    return 0;
}

const char* StringGetVerStr() {
    return "String\t1.1.0.0\tVersion 1 Release 1\t2006-08-22\tPN:KTQ-UTL-0102";
}

} // namespace KTQ
