/*
 * Expands the position tokens of a template in one pass from left to right. Format first searches
 * the whole template for the decimals of the seconds tokens, because degrees and minutes often
 * stand before the seconds whose rounding they must share. Then, at each "%" it reaches,
 * ParseToken tells whether a token starts there and Replace turns it into text. SplitArc does the
 * shared rounding.
 */
#include "platform/lotan2/PositionText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// At nine decimals, 180 degrees is 648000 seconds or 6.48e14 units in SplitArc, which fits a long
// long and stays within the integers a double holds exactly.
constexpr int maxDecimals = 9;

struct STokenKind {
    const char* name;
    bool signable;
    bool takesDecimals;
};

// A new name needs a row here and a branch in Replace, whose last line would otherwise print the
// band letter for it.
constexpr std::array<STokenKind, 14> tokenKinds = {{
    {"latd", true, true},
    {"lond", true, true},
    {"latm", false, false},
    {"lonm", false, false},
    {"lats", false, true},
    {"lons", false, true},
    {"latc", false, false},
    {"lonc", false, false},
    {"latcF", false, false},
    {"loncF", false, false},
    {"utme", false, true},
    {"utmn", false, true},
    {"utmz", false, false},
    {"utml", false, false},
}};

const STokenKind* FindKind(const std::string& name) {
    for (const STokenKind& kind : tokenKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// One coordinate as degrees, minutes and seconds, rounded once at the seconds' decimals.
struct SArc {
    long long degrees;
    long long minutes;
    std::string seconds;
};

SArc SplitArc(double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Rounding before the split lets a carry run through all three parts: 10.99999 degrees at 0
    // decimals is 39599.964 seconds, rounded to 39600, which gives 11, 0 and 0 instead of 10, 59
    // and 60.
    const long long units = std::llround(std::fabs(value) * 3600.0 * static_cast<double>(scale));
    const long long wholeSeconds = units / scale;
    std::string seconds = std::to_string(wholeSeconds % 60);
    if (decimals > 0) {
        const std::string fraction = std::to_string(units % scale);
        // to_string drops leading zeros, so they are put back: 5 units at two decimals must read
        // ".05", not ".5".
        seconds += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return {wholeSeconds / 3600, wholeSeconds / 60 % 60, seconds};
}

} // namespace

CPositionText::CPositionText(const GPS_LL& ll, const GPS_UTM& utm) : ll(ll), utm(utm) {}

std::string CPositionText::Format(const std::string& templateText) const {
    const int latitudeSeconds = SecondsDecimals(templateText, "lats");
    const int longitudeSeconds = SecondsDecimals(templateText, "lons");
    std::string text;
    for (size_t i = 0; i < templateText.size();) {
        SToken token;
        if (templateText[i] == '%' && ParseToken(templateText, i, token)) {
            text += Replace(token, latitudeSeconds, longitudeSeconds);
            i += token.length;
            continue;
        }
        // After a "%" that opens no token, just that one character is copied. In "5% %latd%" the
        // first "%" pairs with the second around a blank and fails, yet the second still opens the
        // token. Replaced text is not scanned again.
        text += templateText[i++];
    }
    return text;
}

// On failure the token may be partly filled, so callers pass a fresh one for each attempt.
bool CPositionText::ParseToken(const std::string& text, size_t start, SToken& token) {
    const size_t close = text.find('%', start + 1);
    if (close == std::string::npos)
        return false;
    std::string body = text.substr(start + 1, close - start - 1);
    token.negative = !body.empty() && body[0] == '-';
    if (token.negative)
        body.erase(0, 1);
    const size_t dot = body.find('.');
    token.name = body.substr(0, dot);
    const STokenKind* kind = FindKind(token.name);
    if (kind == nullptr || (token.negative && !kind->signable))
        return false;
    if (dot != std::string::npos) {
        const std::string digits = body.substr(dot + 1);
        // Two digits at most keep stoi in range. "%lats.12%" is accepted and lowered to 9
        // decimals, while "%latm.1%" is no token, as minutes take no decimals.
        if (!kind->takesDecimals || digits.empty() || digits.size() > 2 ||
            !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        token.decimals = std::min(std::stoi(digits), maxDecimals);
    }
    token.length = close - start + 1;
    return true;
}

int CPositionText::SecondsDecimals(const std::string& templateText, const char* secondsName) {
    for (size_t i = templateText.find('%'); i != std::string::npos; i = templateText.find('%', i + 1)) {
        SToken token;
        // The first matching token decides when there are several; without one, or without
        // decimals on it, the coordinate is rounded to whole seconds.
        if (ParseToken(templateText, i, token) && token.name == secondsName)
            return std::max(token.decimals, 0);
    }
    return 0;
}

std::string CPositionText::Replace(const SToken& token, int latitudeSecondsDecimals,
                                   int longitudeSecondsDecimals) const {
    // False for the UTM tokens too, which do not use the value chosen here.
    const bool latitude = token.name.compare(0, 3, "lat") == 0;
    const double value = latitude ? ll.latitude : ll.longitude;
    const std::string& name = token.name;
    if (name == "latd" || name == "lond") {
        // The sign is kept apart because both paths below format the magnitude. "%-latd%" for -0.5
        // degrees thus gives "-0", where the number 0 alone would lose the hemisphere.
        const std::string sign = token.negative && value < 0.0 ? "-" : "";
        if (token.decimals >= 0)
            return sign + Fixed(std::fabs(value), token.decimals);
        const int secondsDecimals = latitude ? latitudeSecondsDecimals : longitudeSecondsDecimals;
        return sign + std::to_string(SplitArc(value, secondsDecimals).degrees);
    }
    if (name == "latm" || name == "lonm")
        return std::to_string(
            SplitArc(value, latitude ? latitudeSecondsDecimals : longitudeSecondsDecimals).minutes);
    if (name == "lats" || name == "lons")
        return SplitArc(value, std::max(token.decimals, 0)).seconds;
    // Zero counts as north here, and as east for the longitude.
    if (name == "latc")
        return value < 0.0 ? "S" : "N";
    if (name == "lonc")
        return value < 0.0 ? "W" : "E";
    if (name == "latcF")
        return value < 0.0 ? "South" : "North";
    if (name == "loncF")
        return value < 0.0 ? "West" : "East";
    if (name == "utme")
        return Fixed(utm.easting, std::max(token.decimals, 0));
    if (name == "utmn")
        return Fixed(utm.northing, std::max(token.decimals, 0));
    if (name == "utmz")
        return std::to_string(utm.zone);
    // Only utml is left at this point, since ParseToken lets no unlisted name through. An unset
    // letter gives an empty string, because a null character would end the text early for readers
    // of the C string.
    return utm.letter != 0 ? std::string(1, utm.letter) : std::string();
}
