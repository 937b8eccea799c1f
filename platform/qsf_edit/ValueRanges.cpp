/*
 * Decides whether the values given for a recording's grid are acceptable, and words the refusal
 * when one is not. Check goes through the values that are set in a fixed order and stops at the
 * first bad one; it gets five of the ranges from Outside and tests the remaining values itself.
 * Distance bounds are written in metres and scaled to the caller's unit, so the value, the
 * comparison and the message share one unit. Name and Shown supply the wording of the messages.
 */
#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace QsfEdit {

namespace {

// Upper bound for both the sample count and the time zero; small enough to be exact as a double in
// Inside.
constexpr int kMaxSamples = 1000000;

// Both ends belong to the range. NaN and the infinities are refused whatever the bounds are.
bool Inside(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

} // namespace

// On the command line the option comes back as typed. Otherwise its label is looked up, so
// --trace-step becomes: The field "Trace step". An option without a row falls back to its own
// text, so a new option needs a row here to be shown by its label.
std::string ValueRanges::Name(const std::string& option, EOrigin origin) {
    static const std::map<std::string, std::string> fields = {
        {"--trace-step", "Trace step"},
        {"--separation", "Separation"},
        {"--frequency", "Frequency MHz"},
        {"--time-zero", "Time zero"},
        {"--time-zero-line", "Line time zeros"},
        {"--velocity", "Velocity"},
        {"--sampling-interval", "Sampling interval"},
        {"--time-window", "Time window"},
        {"--samples", "Samples"},
        {"--date", "Date"},
        {"--x-spacing", "X spacing"},
        {"--y-spacing", "Y spacing"},
        {"--reverse", "Reversed"},
    };
    const auto field = fields.find(option);
    if (origin == EOrigin::CommandLine || field == fields.end())
        return option;
    return "The field \"" + field->second + "\"";
}

// %g keeps six significant digits and drops trailing zeros: 0.001 stays 0.001, 100000 stays 100000
// and 1e7 becomes 1e+07. No double needs more than the 32 characters.
std::string ValueRanges::Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool ValueRanges::IsDate(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    char end = 0;
    // The trailing %c catches text after the day: "2024-05-1x" fills four fields instead of three
    // and is refused. The length test turns away short forms such as "2024-5-1".
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) != 3)
        return false;
    // ok() checks the day against the month and leap years: 2024-02-29 passes, 2023-02-29 does
    // not.
    return year >= 1900 && std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month),
                                                       std::chrono::day(day)}
                               .ok();
}

// An option without a row in the table also gives nothing, the same answer as a value in range, so
// callers must not take that as proof that the option was checked.
std::optional<std::string> ValueRanges::Outside(const std::string& option, double value,
                                                const std::string& unit) {
    // How many of the caller's units make one metre. For millimetres it is 1000, so the trace step
    // may run from 1 to 1e+06.
    const double toUnit = KTQ::CMeasure::ConvertTo(1.0, KTQ::eMeter, KTQ::CMeasure::StringToUnit(unit));
    struct SRange {
        const char* option;
        double low, high;
        std::string unit;
    };
    // Built on each call because the distance rows depend on the unit; frequency and times have
    // fixed units.
    const SRange ranges[] = {
        {"--trace-step", 0.001 * toUnit, 1000.0 * toUnit, unit},
        {"--separation", 0.001 * toUnit, 1000.0 * toUnit, unit},
        {"--frequency", 1.0, 100000.0, "MHz"},
        {"--sampling-interval", kMinIntervalNs, kMaxIntervalNs, "ns"},
        {"--time-window", 0.01, 1e7, "ns"},
    };
    for (const SRange& r : ranges) {
        if (option == r.option && !Inside(value, r.low, r.high))
            return Shown(r.low) + " to " + Shown(r.high) + " " + r.unit;
    }
    return std::nullopt;
}

// The error text is written only when the result is false; on success it keeps what it held
// before.
bool ValueRanges::Check(const SGridParameters& v, const std::string& unit, EOrigin origin,
                        std::string& error) {
    // Returns false so that a failed test can set the message and leave Check in one statement. A
    // frequency of 0.5 reads: --frequency: 0.5 is outside the range the program takes, 1 to 100000
    // MHz.
    const auto refuse = [&](const char* option, double value, const std::string& range) {
        error = Name(option, origin) + ": " + Shown(value) + " is outside the range the program takes, " +
                range + ".";
        return false;
    };
    const std::pair<const char*, std::optional<double>> measures[] = {
        {"--trace-step", v.traceStep},     {"--separation", v.separation},
        {"--frequency", v.frequencyMHz},   {"--sampling-interval", v.samplingIntervalNs},
        {"--time-window", v.timeWindowNs},
    };
    for (const auto& [option, value] : measures) {
        if (!value)
            continue;
        if (const std::optional<std::string> range = Outside(option, *value, unit))
            return refuse(option, *value, *range);
    }
    // Zero is accepted here, while the sample count below starts at 1.
    if (v.timeZeroSample && !Inside(*v.timeZeroSample, 0.0, kMaxSamples))
        return refuse("--time-zero", *v.timeZeroSample, "0 or more (samples count from 1)");
    if (v.samples && !Inside(*v.samples, 1.0, kMaxSamples))
        return refuse("--samples", *v.samples, "1 to " + std::to_string(kMaxSamples));
    // Velocity is a distance per nanosecond, so its bounds scale like a distance: 0.01 to 0.3 m/ns
    // is 10 to 300 in millimetres.
    const double toUnit = KTQ::CMeasure::ConvertTo(1.0, KTQ::eMeter, KTQ::CMeasure::StringToUnit(unit));
    if (v.velocity && !Inside(*v.velocity, kMinVelocity * toUnit, kMaxVelocity * toUnit))
        return refuse("--velocity", *v.velocity,
                      Shown(kMinVelocity * toUnit) + " to " + Shown(kMaxVelocity * toUnit) + " " + unit +
                          "/ns");
    // Comes after the range tests, so an interval or window out of range is reported before the
    // conflict between them.
    if (v.samplingIntervalNs && v.timeWindowNs) {
        error = "Give the sampling interval or the time window, not both.";
        return false;
    }
    if (v.date && !IsDate(*v.date)) {
        error = Name("--date", origin) + ": \"" + *v.date + "\" is not a date as YYYY-MM-DD.";
        return false;
    }
    return true;
}

// An unset spacing passes. Zero, negative, NaN and infinite ones are refused, with no upper bound.
// An axis other than 'X' is reported as Y.
bool ValueRanges::CheckSpacing(const SAxisLayout& layout, char axis, EOrigin origin, std::string& error) {
    if (!layout.spacing || (std::isfinite(*layout.spacing) && *layout.spacing > 0.0))
        return true;
    const std::string option = axis == 'X' ? "--x-spacing" : "--y-spacing";
    error = Name(option, origin) + ": " + Shown(*layout.spacing) +
            " is outside the range the program takes, above 0.";
    return false;
}

} // namespace QsfEdit
