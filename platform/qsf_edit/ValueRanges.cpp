#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace QsfEdit {

namespace {

constexpr int kMaxSamples = 1000000;

// Refused unless low < value (or low <= value) and value <= high.
bool Inside(const std::optional<double>& value, double low, bool lowIncluded, double high) {
    if (!value)
        return true;
    return std::isfinite(*value) && (lowIncluded ? *value >= low : *value > low) && *value <= high;
}

} // namespace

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

std::string ValueRanges::Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool ValueRanges::IsDate(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    char end = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &end) != 3)
        return false;
    return year >= 1900 && std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month),
                                                       std::chrono::day(day)}
                               .ok();
}

bool ValueRanges::Check(const SGridParameters& v, const std::string& unit, EOrigin origin,
                        std::string& error) {
    const double toUnit = KTQ::CMeasure::ConvertTo(1.0, KTQ::eMeter, KTQ::CMeasure::StringToUnit(unit));
    struct SRange {
        const char* option;
        std::optional<double> value;
        double low;
        bool lowIncluded;
        double high;
        std::string range;
    };
    const double huge = 1e9;
    const SRange ranges[] = {
        {"--trace-step", v.traceStep, 0.0, false, huge, "above 0 " + unit},
        {"--separation", v.separation, 0.0, false, huge, "above 0 " + unit},
        {"--frequency", v.frequencyMHz, 0.0, false, huge, "above 0 MHz"},
        {"--time-zero", v.timeZeroSample, 0.0, true, kMaxSamples, "0 or more (samples count from 1)"},
        {"--sampling-interval", v.samplingIntervalNs, 0.0, false, huge, "above 0 ns"},
        {"--time-window", v.timeWindowNs, 0.0, false, huge, "above 0 ns"},
        {"--samples", v.samples ? std::optional<double>(*v.samples) : std::nullopt, 1.0, true, kMaxSamples,
         "1 to " + std::to_string(kMaxSamples)},
        {"--velocity", v.velocity, kMinVelocity * toUnit, true, kMaxVelocity * toUnit,
         Shown(kMinVelocity * toUnit) + " to " + Shown(kMaxVelocity * toUnit) + " " + unit + "/ns"},
    };
    for (const SRange& r : ranges) {
        if (!Inside(r.value, r.low, r.lowIncluded, r.high)) {
            error = Name(r.option, origin) + ": " + Shown(*r.value) +
                    " is outside the range the program takes, " + r.range + ".";
            return false;
        }
    }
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

bool ValueRanges::CheckSpacing(const SAxisLayout& layout, char axis, EOrigin origin, std::string& error) {
    if (!layout.spacing || (std::isfinite(*layout.spacing) && *layout.spacing > 0.0))
        return true;
    const std::string option = axis == 'X' ? "--x-spacing" : "--y-spacing";
    error = Name(option, origin) + ": " + Shown(*layout.spacing) +
            " is outside the range the program takes, above 0.";
    return false;
}

} // namespace QsfEdit
