/*
 * Subtracts 16-bit samples with saturation and converts transmitted pulse widths to nanoseconds
 * and samples.
 */
#include "Tarnex3/CdpPrcSampleMath.h"

int16_t CDPPrc_sub_sat(int16_t a, int16_t b) {
    const auto difference = static_cast<int16_t>(a - b);
    // -30000 - 10000 wraps to 25536, which lies above a, so -32767 is returned.
    if (b > 0 && difference >= a)
        return -32767;
    if (b < 0 && difference <= a)
        return 32767;
    return difference;
}

double CDPPrc_pulse_width(double w, double f) {
    return 1500.0 * w / f;
}

double CDPPrc_pulse_width_samples(double w, double f, double dt) {
    return CDPPrc_pulse_width(w, f) / dt;
}
