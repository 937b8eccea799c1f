#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldCommand.h"

#include <string>

namespace KTQ {

// One input field: its value as text, validation and constraining, and a command that
// recomputes it. The owner keeps the fields alive; they are never deleted through this base.
class KTQ_UTILS_EXPORT CFieldBase {
public:
    CFieldBase(bool current, CFieldCommand* command, bool constrainOnSet, bool userFlag)
        : m_command(command), m_current(current), m_constrainOnSet(constrainOnSet), m_userFlag(userFlag) {}

    virtual bool IsValid() const = 0;
    virtual bool Constrain() = 0;
    virtual std::string ValueText() = 0;
    virtual void Set(const std::string& text) = 0;

    // Runs the field's command, when it has one.
    void Execute() const;

    // When false, the command runs before the value is read as text.
    bool IsCurrent() const { return m_current; }
    void SetCurrent(bool current) { m_current = current; }
    bool ConstrainOnSet() const { return m_constrainOnSet; }
    bool UserFlag() const { return m_userFlag; }
    void SetUserFlag(bool userFlag) { m_userFlag = userFlag; }

protected:
    CFieldBase(const CFieldBase&) = default;
    CFieldBase& operator=(const CFieldBase&) = default;
    ~CFieldBase() = default;

    CFieldCommand* m_command;
    bool m_current;
    bool m_constrainOnSet;
    bool m_userFlag;
};

// Specialised for double (number), std::string (text), bool (flag) and a label map (radio set).
template <class T> class CField;

} // namespace KTQ
