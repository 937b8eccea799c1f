#pragma once
// The ranges in which the program takes the values the editor writes: a value outside is
// refused before anything is written, naming the option or the window's field that gave it.

#include "platform/qsf_edit/EditRequests.h"

#include <string>

namespace QsfEdit {

class ValueRanges {
public:
    // The processing velocity range of the program, m/ns.
    static constexpr double kMinVelocity = 0.01;
    static constexpr double kMaxVelocity = 0.3;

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
