#pragma once
// The ranges in which the program takes the values the editor writes: a value outside is
// refused before anything is written, naming the option or the window's field that gave it.
// The same ranges hold for what the recordings' .HD files say. The bounds keep out what no radar
// records (a 1e-300 m step, a 1e308 ns window), well clear of the program's own 1e-6 floor:
// trace step and separation 1 mm to 1 km, frequency 1 to 100000 MHz, sampling interval 0.001 to
// 1000 ns, time window 0.01 to 1e7 ns.

#include "platform/qsf_edit/EditRequests.h"

#include <optional>
#include <string>

namespace QsfEdit {

class ValueRanges {
public:
    // The processing velocity range of the program, m/ns.
    static constexpr double kMinVelocity = 0.01;
    static constexpr double kMaxVelocity = 0.3;
    static constexpr double kMinIntervalNs = 0.001;
    static constexpr double kMaxIntervalNs = 1000.0;

    // Nothing when `value` of the option (distances in `unit`) lies in its range; else the
    // range, as "1 mm to 1 km" ("--trace-step", "--separation", "--frequency",
    // "--sampling-interval", "--time-window").
    static std::optional<std::string> Outside(const std::string& option, double value,
                                              const std::string& unit);

    // Distances in `unit`. False with the message naming the first value outside its range.
    static bool Check(const SGridParameters& values, const std::string& unit, EOrigin origin,
                      std::string& error);
    static bool CheckSpacing(const SAxisLayout& layout, char axis, EOrigin origin, std::string& error);
    // What the user calls the value: the option, or the window's field.
    static std::string Name(const std::string& option, EOrigin origin);
    static std::string Shown(double value);
    static bool IsDate(const std::string& text);
};

} // namespace QsfEdit
