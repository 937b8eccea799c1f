#pragma once

// Sample positions computed in double become indices only through here, so that a value that is
// not finite (a zero interval, velocity or frequency) is never converted to an integer.

#include <cmath>
#include <cstdint>

// Truncated towards zero and clamped to [low, high]; NaN gives low.
inline int64_t CDPPrc_to_index(double value, int64_t low, int64_t high) {
    if (value != value)
        return low;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(low))
        return low;
    if (t >= static_cast<double>(high))
        return high;
    return static_cast<int64_t>(t);
}

// The index range that no block exceeds (its byte size stays below 2^31).
constexpr int64_t CDPPrc_IndexLimit = int64_t{1} << 31;
