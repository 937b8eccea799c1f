/*
 * Rounds to decimals or to a multiple of a step, and compares doubles either after rounding or
 * with a tolerance relative to their size.
 */
#include "ktq_utils/Rounding.h"

#include <algorithm>
#include <cmath>

namespace KTQ {

// For 12.5 and 0 digits this is floor(130 / 10) = 13; for -12.5 it is floor(-120 / 10) = -12.
double Round(const double& x, int digits) {
    // This exact formula is the shared rule for stored and displayed decimals.
    return std::floor((x * std::pow(10.0, digits + 1) + 5.0) / 10.0) / std::pow(10.0, digits);
}

bool DEquals(double a, double b, int digits) {
    return Round(a, digits) == Round(b, digits);
}

double RoundToMultiple(const double& value, const double& step) {
    const double remainder = std::fmod(value, step);
    // With step 5, 7 leaves 2 and goes down to 5, while 8 leaves 3 and goes up to 10.
    if (remainder < step / 2)
        return value - remainder;
    return value - remainder + step;
}

bool ApproximatelyEqual(double a, double b, double epsilon) {
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * epsilon;
}

bool EssentiallyEqual(double a, double b, double epsilon) {
    // Stricter than ApproximatelyEqual because the smaller magnitude sets the tolerance: 90 and
    // 100 with epsilon 0.105 pass there (10.5) but not here (9.45).
    return std::fabs(a - b) <= std::min(std::fabs(a), std::fabs(b)) * epsilon;
}

bool DefinitelyGreaterThan(double a, double b, double epsilon) {
    // Uses ApproximatelyEqual's tolerance, so the two cannot both hold for one pair.
    return a - b > std::max(std::fabs(a), std::fabs(b)) * epsilon;
}

bool DefinitelyLessThan(double a, double b, double epsilon) {
    return b - a > std::max(std::fabs(a), std::fabs(b)) * epsilon;
}

const char* MathGetVerStr() {
    return "Math\t1.1.0.0\tVersion 1 Release 1\t2006-08-22\tPN:KTQ-UTL-0103";
}

} // namespace KTQ
