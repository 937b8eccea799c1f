/*
 * Turns NAME=value lines into the doubles of a module's record and back, and prints the
 * declarations, all driven by the module's table. Parsing cuts the text into lines, finds the row
 * by name, checks the number against that row and stores it through the pointer at the same index.
 * Writing builds the whole text in a string first and copies what fits, so the returned length
 * holds even when the copy was cut.
 */
#include "Tarnex3/CdpPrcParamText.h"

#include "ktq_utils/Uid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The line must have at least six characters, which the caller's length test ensures. at is set
// only when a row matches.
const SCDPPrc_ParamSpec* findParam(const SCDPPrc_ModuleSpec& module, const std::string& line, int* at) {
    const uint32_t uid = KTQ::Str2UID(line.substr(0, 6).c_str());
    for (int i = 0; i < module.count; ++i) {
        if (KTQ::Str2UID(module.params[i].name) == uid) {
            *at = i;
            return &module.params[i];
        }
    }
    return nullptr;
}

// A refused value is noted and reading goes on; a malformed line ends it, and its -n replaces an
// earlier refusal. Values stored up to then stay.
int parseLines(const std::string& text, const SCDPPrc_ModuleSpec& module, double* const* fields) {
    int result = 0;
    int n = 1;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int at = 0;
        const SCDPPrc_ParamSpec* param =
            line.size() >= 7 && line[6] == '=' ? findParam(module, line, &at) : nullptr;
        if (!param)
            return -n;
        // atof stops at the first character that does not fit and gives 0 when no number is found,
        // so 5x reads as 5 and a missing number is judged as 0.
        const double value = std::atof(line.c_str() + 7);
        if (CDPPrc_check_param(value, param->minimum, param->maximum, param->step))
            *fields[at] = value;
        else if (result == 0)
            result = n;
        if (end == std::string::npos)
            return result;
        start = end + 1;
        ++n;
    }
}

} // namespace

bool CDPPrc_check_param(double x, double minimum, double maximum, double step) {
    // NaN compares false with both bounds and would slip through without the finiteness test.
    if (!std::isfinite(x) || x < minimum || x > maximum)
        return false;
    if (step == 0)
        return true;
    // 0.3 with step 0.1 gives 2.9999999999999996 and has to pass; 0.125 with step 0.01 gives 12.5
    // and is refused.
    const double multiples = x / step;
    // Decimal fractions are not exact in binary: allow the rounding of the division, never a
    // further decimal digit.
    return std::fabs(multiples - std::round(multiples)) <= 1e-9 + std::fabs(multiples) * 1e-12;
}

int CDPPrc_parse_params(const char* text, const SCDPPrc_ModuleSpec& module, double* const* fields) {
    try {
        return parseLines(text ? text : "", module, fields);
    } catch (const std::bad_alloc&) {
        // Lines handled before memory ran out remain applied.
        return -9999;
    }
}

void CDPPrc_default_params(const SCDPPrc_ModuleSpec& module, double* const* fields) {
    for (int i = 0; i < module.count; ++i)
        *fields[i] = module.params[i].defaultValue;
}

std::string CDPPrc_fixed(double value, int precision) {
    // Measured first because the length varies widely: DBL_MAX with three decimals takes 313
    // characters.
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    std::string text(static_cast<size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", precision, value);
    return text;
}

int CDPPrc_copy_text(char* buf, unsigned int size, const std::string& text) {
    if (buf && size > 0) {
        // One byte is kept for the terminator: with size 10, a text of 21 characters is cut to 9,
        // but 21 is returned.
        const size_t room = std::min<size_t>(text.size(), size - 1);
        std::memcpy(buf, text.data(), room);
        buf[room] = '\0';
    }
    return static_cast<int>(text.size());
}

int CDPPrc_write_params(char* buf, unsigned int size, const SCDPPrc_ModuleSpec& module,
                        const double* values) {
    std::string text;
    for (int i = 0; i < module.count; ++i) {
        // Newlines go between lines only, since the parser would reject an empty last line.
        if (i > 0)
            text += '\n';
        text += module.params[i].name;
        text += '=';
        text += CDPPrc_fixed(values[i], module.params[i].precision);
    }
    return CDPPrc_copy_text(buf, size, text);
}

int CDPPrc_write_declaration(char* buf, unsigned int size, const SCDPPrc_ModuleSpec& module, int index) {
    if (index == -1 || index == -2) {
        const char* text = index == -1 ? module.name : module.description;
        if (!text)
            return 0;
        // The added 1 lets a caller tell an empty text, which gives 1, from a missing one, which
        // gives 0.
        return CDPPrc_copy_text(buf, size, text) + 1;
    }
    if (index < 0 || index >= module.count)
        return 0;
    const SCDPPrc_ParamSpec& p = module.params[index];
    // Readers depend on the line order: D, the name, four numbers, suggestions, label, description
    // and perhaps a unit. Apart from the unit, the strings must not be null, as they are appended
    // untested.
    std::string text = "D\n";
    text += p.name;
    text += "=\n";
    for (double value : {p.defaultValue, p.minimum, p.maximum, p.step})
        text += CDPPrc_fixed(value, p.precision) + '\n';
    text += p.suggestions;
    text += '\n';
    text += p.label;
    text += '\n';
    text += p.description;
    if (p.unit) {
        text += '\n';
        text += p.unit;
    }
    return CDPPrc_copy_text(buf, size, text);
}
