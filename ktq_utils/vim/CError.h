#pragma once
#include "ktq_utils/ktq_utils_export.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace KTQ {

// Thrown for an invalid field construction or a radio label that a set does not hold.
class KTQ_UTILS_EXPORT CError : public std::runtime_error {
public:
    CError(int32_t code, const std::string& message, int32_t level, const std::string& file);

    int32_t Code() const { return m_code; }
    int32_t Level() const { return m_level; }
    const std::string& File() const { return m_file; }

private:
    int32_t m_code;
    int32_t m_level;
    std::string m_file;
};

// Every field error carries code -1, level 3 and this module's path.
[[noreturn]] void ThrowFieldError(const char* message);

} // namespace KTQ
