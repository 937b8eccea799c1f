#pragma once
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

// True when the text holds a character other than digits and the allowed '-' and '.';
// false for a null or empty text.
KTQ_UTILS_EXPORT bool NonNummericContent(const char* text, bool allowMinus, bool allowPoint);
// 0 valid (value stored through out when given), 1 a character that does not belong,
// 2 not a number in canonical form or out of range, 3 no text.
KTQ_UTILS_EXPORT int IsNotRealNumber(const char* text, bool allowMinus, bool trim, double* out);
KTQ_UTILS_EXPORT int IsNotWholeNumber(const char* text, bool allowMinus, bool trim, int* out);
KTQ_UTILS_EXPORT const char* StringGetVerStr();

} // namespace KTQ
