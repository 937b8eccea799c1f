#pragma once
#include "ktq_utils/ktq_utils_export.h"

#include <cstdint>

namespace KTQ {

// Six characters in 5-bit fields (character code - 64; '@' pads), character i at bits 5i..5i+4.
KTQ_UTILS_EXPORT uint32_t Str2UID(const char* text);
// Writes six characters and a NUL: the buffer holds at least 7.
KTQ_UTILS_EXPORT void UID2Str(uint32_t uid, char* buffer);

} // namespace KTQ
