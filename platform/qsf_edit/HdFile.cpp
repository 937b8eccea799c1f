/*
 * Finds the text header of a recording and turns it into typed values. Beside locates the file,
 * Read refuses what is missing, irregular or too large, and Parse goes through the lines. Parse
 * relies on LeadingNumber for values, FindDate for dates and LengthUnit for the unit of the
 * lengths. Values that are present but unusable are collected instead of stopping the read, so one
 * bad line does not cost the others.
 */
#include "platform/qsf_edit/HdFile.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

// A header is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxBytes = 1 << 20;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The leading number of a value such as "340" or "0.25 m"; nothing when it is not a finite number.
std::optional<double> LeadingNumber(const std::string& value) {
    // from_chars ignores the locale, so the decimal sign is a point on any system. It also accepts
    // "inf" and "nan", hence the finite check.
    double number = 0.0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
    if (result.ec != std::errc() || !std::isfinite(number))
        return std::nullopt;
    // Text after the number is taken as a unit, but a further digit means the value is not one
    // number: "0.25 m" gives 0.25, "1 000" gives nothing.
    const std::string rest = Trimmed(std::string(result.ptr, value.data() + value.size()));
    if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])))
        return std::nullopt;
    return number;
}

// The calendar check knows month lengths and leap years: 2019-02-29 is refused, 2020-02-29
// accepted.
bool ValidDate(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    return year >= 1900 && year <= 9999 && date.ok();
}

std::string DateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

} // namespace

std::string HdFile::Beside(const std::string& dt1Path) {
    const fs::path dt1(dt1Path);
    const std::string stem = dt1.stem().string();
    std::error_code code;
    // The name part must match exactly; only the extension is tried in its four spellings,
    // capitals first.
    for (const char* extension : {".HD", ".hd", ".Hd", ".hD"}) {
        const fs::path candidate = dt1.parent_path() / (stem + extension);
        // The status of the link itself is asked, so a broken link counts as found. Read then
        // reports it as unreadable rather than missing.
        if (fs::exists(fs::symlink_status(candidate, code)))
            return candidate.string();
    }
    return {};
}

HdFile::EState HdFile::Read(const std::string& path, SHdValues& values, std::string& problem) {
    // Parse only adds to what it is given, so values from an earlier file must be cleared here,
    // even when this one is missing.
    values = SHdValues();
    std::error_code code;
    if (path.empty() || !fs::exists(fs::symlink_status(path, code)))
        return EState::Missing;
    // Only a regular file: a FIFO or a device would block or never end.
    if (!fs::is_regular_file(path, code)) {
        problem = path + " is not a regular file";
        return EState::Unreadable;
    }
    // The limit is 1 MiB, checked before opening so that a huge file is never parsed.
    if (fs::file_size(path, code) > kMaxBytes || code) {
        problem = path + " is too large for a header";
        return EState::Unreadable;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = path + " cannot be read";
        return EState::Unreadable;
    }
    Parse(in, values);
    if (in.bad()) {
        problem = path + " cannot be read";
        return EState::Unreadable;
    }
    return EState::Read;
}

// Lengths wait in local variables until the whole header is read, because their unit may come
// later. When a key occurs twice, the last usable value wins, whereas the first date found is
// kept.
void HdFile::Parse(std::istream& in, SHdValues& values) {
    std::optional<double> separation, step;
    std::string unit = "m";
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            // Free text is searched for a date only; other content of such lines is skipped.
            if (!values.date)
                if (const std::string date = FindDate(line); !date.empty())
                    values.date = date;
            continue;
        }
        const std::string key = Upper(Trimmed(line.substr(0, equals)));
        const std::string text = Trimmed(line.substr(equals + 1));
        const std::optional<double> number = LeadingNumber(text);
        // Stores a number that reaches the lower limit; otherwise the target keeps what it had and
        // the line goes to the unusable list.
        const auto take = [&](std::optional<double>& target, double low) {
            if (number && *number >= low)
                target = number;
            else
                values.unusable.push_back(key + " = " + text);
        };
        if (key == "NUMBER OF PTS/TRC") {
            // The sample count must be whole and between 1 and 1000000, which also keeps the cast
            // to int in range: 512 is taken, 512.5 is listed as unusable.
            if (number && *number >= 1.0 && *number <= 1e6 && *number == std::floor(*number))
                values.samples = static_cast<int>(*number);
            else
                values.unusable.push_back(key + " = " + text);
        } else if (key == "TOTAL TIME WINDOW") {
            take(values.timeWindowNs, 0.0);
        } else if (key == "NOMINAL FREQUENCY") {
            take(values.frequencyMHz, 0.0);
        } else if (key == "TIMEZERO AT POINT") {
            take(values.timeZeroSample, 0.0);
        } else if (key == "ANTENNA SEPARATION") {
            take(separation, 0.0);
        } else if (key == "STEP SIZE USED") {
            take(step, 0.0);
        } else if (key == "POSITION UNITS") {
            // Kept as written, so that an unknown unit can be shown to the user in the header's
            // own words.
            unit = text;
        } else if (!values.date && (key == "DATE" || key.find("DATE") != std::string::npos)) {
            if (const std::string date = FindDate(text); !date.empty())
                values.date = date;
        }
    }
    // The unit line may follow the lengths it qualifies.
    const std::string symbol = LengthUnit(unit);
    if (symbol.empty()) {
        values.unknownUnit = unit;
        return;
    }
    // An absent length stays absent instead of becoming 0. A step of 25 with the unit CM becomes
    // 0.25.
    const auto metres = [&](const std::optional<double>& length) -> std::optional<double> {
        if (!length)
            return std::nullopt;
        return KTQ::CMeasure::ConvertTo(*length, KTQ::CMeasure::StringToUnit(symbol), KTQ::eMeter);
    };
    values.separationM = metres(separation);
    values.traceStepM = metres(step);
}

std::string HdFile::LengthUnit(const std::string& text) {
    static const std::pair<const char*, const char*> units[] = {
        {"M", "m"},
        {"METER", "m"},
        {"METERS", "m"},
        {"METRE", "m"},
        {"METRES", "m"},
        {"CM", "cm"},
        {"CENTIMETER", "cm"},
        {"CENTIMETERS", "cm"},
        {"CENTIMETRE", "cm"},
        {"CENTIMETRES", "cm"},
        {"MM", "mm"},
        {"MILLIMETER", "mm"},
        {"MILLIMETERS", "mm"},
        {"MILLIMETRE", "mm"},
        {"MILLIMETRES", "mm"},
        {"KM", "km"},
        {"KILOMETER", "km"},
        {"KILOMETERS", "km"},
        {"KILOMETRE", "km"},
        {"KILOMETRES", "km"},
        {"FT", "ft"},
        {"FEET", "ft"},
        {"FOOT", "ft"},
        {"IN", "in"},
        {"INCH", "in"},
        {"INCHES", "in"},
        {"MI", "mi"},
        {"MILE", "mi"},
        {"MILES", "mi"},
    };
    // Case, outer blanks and one closing dot do not matter: " Ft." becomes FT and gives ft.
    std::string word = Upper(Trimmed(text));
    if (!word.empty() && word.back() == '.')
        word.pop_back();
    for (const auto& [name, symbol] : units) {
        if (word == name)
            return symbol;
    }
    return {};
}

std::string HdFile::FindDate(const std::string& text) {
    // The guards on both sides refuse a date cut out of a longer run of digits. The year must have
    // four digits; month and day may have one.
    static const std::regex isoDate(R"((^|[^0-9])([0-9]{4})[-/.]([0-9]{1,2})[-/.]([0-9]{1,2})($|[^0-9]))");
    // The \3 demands the same separator twice, so 07/14-2019 is no date.
    static const std::regex yearLast(R"((^|[^0-9])([0-9]{1,2})([-/.])([0-9]{1,2})\3([0-9]{4})($|[^0-9]))");
    std::smatch match;
    if (std::regex_search(text, match, isoDate)) {
        const int year = std::stoi(match[2]), month = std::stoi(match[3]), day = std::stoi(match[4]);
        if (ValidDate(year, month, day))
            return DateText(year, month, day);
    }
    // Also reached when a year-first match was no real calendar date.
    if (std::regex_search(text, match, yearLast)) {
        // Starts as day, then month. 07/14/2019 is swapped to day 14, month 7; 14/07/2019 has a
        // first number above 12 and stays, giving the same 2019-07-14. With dots, 05.06.2019 is 5
        // June.
        int first = std::stoi(match[2]), second = std::stoi(match[4]);
        const int year = std::stoi(match[5]);
        // Month first when slashed, unless the first number cannot be a month.
        if (match[3] == "/" && first <= 12)
            std::swap(first, second);
        if (ValidDate(year, second, first))
            return DateText(year, second, first);
    }
    return {};
}

} // namespace QsfEdit
