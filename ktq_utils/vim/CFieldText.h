#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldBase.h"

#include <list>
#include <string>

namespace KTQ {

// A text with a list of allowed values and length limits (0: no limit). Concrete fields derive
// from it and supply Constrain and ValueText.
template <> class KTQ_UTILS_EXPORT CField<std::string> : public CFieldBase {
public:
    using Iterator = std::list<std::string>::const_iterator;

    CField(const std::string& value, bool current, CFieldCommand* command,
           const std::list<std::string>* allowed, bool constrainOnSet, unsigned long long minLength,
           unsigned long long maxLength);

    // True when the text is an allowed value (an empty list allows nothing).
    bool IsValid(const std::string& text) const;
    static bool IsValid(Iterator first, Iterator last, const std::string& text);
    bool IsValid(Iterator first, Iterator last) const { return IsValid(first, last, m_value); }
    // An allowed value is valid; any other value when its length keeps the limits.
    bool IsValid() const override;
    // Ignored when constrainOnSet is set and the text is not allowed.
    void Set(const std::string& text) override;
    std::string operator=(const std::string& text);

    const std::string& Value() const { return m_value; }
    const std::list<std::string>& Allowed() const { return m_allowed; }

protected:
    CField(const CField&) = default;
    CField& operator=(const CField&) = default;

private:
    std::string m_value;
    unsigned long long m_minLength;
    unsigned long long m_maxLength;
    std::list<std::string> m_allowed;
};

using CFieldText = CField<std::string>;

} // namespace KTQ
