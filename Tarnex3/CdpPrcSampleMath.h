#pragma once

// Sample arithmetic shared by the trace filters and gains.

#include "Tarnex3/tarnex3_export.h"

#include <cstdint>
#include <cstring>

// a - b on the wrapped 16-bit difference, saturating at -32767 and 32767.
TARNEX3_EXPORT int16_t CDPPrc_sub_sat(int16_t a, int16_t b);

// Length of w transmitted pulse widths at f MHz, in ns.
TARNEX3_EXPORT double CDPPrc_pulse_width(double w, double f);
// The same length in samples of dt ns.
TARNEX3_EXPORT double CDPPrc_pulse_width_samples(double w, double f, double dt);

// A computed value as a sample: clamped to [low, high] and truncated; NaN gives 0, so that no
// non-finite number is ever converted to an integer.
inline int16_t CDPPrc_to_sample(double value, double low, double high) {
    if (value != value)
        return 0;
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return static_cast<int16_t>(value);
}

// 16-bit samples at byte addresses of a view (strides need not keep them aligned).
inline int16_t CDPPrc_load(const char* element) {
    int16_t value;
    std::memcpy(&value, element, sizeof(value));
    return value;
}

inline void CDPPrc_store(char* element, int16_t value) {
    std::memcpy(element, &value, sizeof(value));
}
