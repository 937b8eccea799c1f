/*
 * Stores a text and checks it against a list of allowed values and length limits. Set, which
 * operator= goes through, consults only the list; the lengths count in IsValid() alone.
 */
#include "ktq_utils/vim/CFieldText.h"

#include <algorithm>

namespace KTQ {

// The initial value is taken unchecked, and a null list becomes an empty one.
CField<std::string>::CField(const std::string& value, bool current, CFieldCommand* command,
                            const std::list<std::string>* allowed, bool constrainOnSet,
                            unsigned long long minLength, unsigned long long maxLength)
    : CFieldBase(current, command, constrainOnSet, true), m_value(value), m_minLength(minLength),
      m_maxLength(maxLength), m_allowed(allowed ? *allowed : std::list<std::string>()) {}

bool CField<std::string>::IsValid(const std::string& text) const {
    return IsValid(m_allowed.begin(), m_allowed.end(), text);
}

bool CField<std::string>::IsValid(Iterator first, Iterator last, const std::string& text) {
    return std::find(first, last, text) != last;
}

bool CField<std::string>::IsValid() const {
    // An allowed value passes whatever its length: "auto" in the list is valid even with a minimum
    // length of 5.
    if (!m_allowed.empty() && IsValid(m_value))
        return true;
    const auto length = static_cast<unsigned long long>(m_value.size());
    return (m_minLength == 0 || length >= m_minLength) && (m_maxLength == 0 || length <= m_maxLength);
}

void CField<std::string>::Set(const std::string& text) {
    if (m_constrainOnSet && !IsValid(text))
        return;
    m_value = text;
}

std::string CField<std::string>::operator=(const std::string& text) {
    Set(text);
    return m_value;
}

} // namespace KTQ
