/*
 * Passes the message to std::runtime_error, so handlers of standard exceptions can read it through
 * what(), and keeps the other details in members.
 */
#include "ktq_utils/vim/CError.h"

namespace KTQ {

CError::CError(int32_t code, const std::string& message, int32_t level, const std::string& file)
    : std::runtime_error(message), m_code(code), m_level(level), m_file(file) {}

void ThrowFieldError(const char* message) {
    throw CError(-1, message, 3, "vim/ktq_field");
}

} // namespace KTQ
