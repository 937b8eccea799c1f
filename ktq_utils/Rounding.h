#pragma once
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

// x rounded half up (towards plus infinity) at digits decimals; negative digits round to tens...
KTQ_UTILS_EXPORT double Round(const double& x, int digits);
KTQ_UTILS_EXPORT bool DEquals(double a, double b, int digits);
KTQ_UTILS_EXPORT double RoundToMultiple(const double& value, const double& step);

// Relative comparisons after Knuth (TAOCP vol. 2, 4.2.2).
KTQ_UTILS_EXPORT bool ApproximatelyEqual(double a, double b, double epsilon);
KTQ_UTILS_EXPORT bool EssentiallyEqual(double a, double b, double epsilon);
KTQ_UTILS_EXPORT bool DefinitelyGreaterThan(double a, double b, double epsilon);
KTQ_UTILS_EXPORT bool DefinitelyLessThan(double a, double b, double epsilon);

// The math module's version record.
KTQ_UTILS_EXPORT const char* MathGetVerStr();

} // namespace KTQ
