/*
 * Adds a label and a boolean value to the common field state. The class stays abstract, because
 * Constrain, ValueText and Set are left to derived fields.
 */
#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldBase.h"

#include <string>

namespace KTQ {

// A labelled flag; always valid. Concrete fields derive from it and supply the rest.
template <> class KTQ_UTILS_EXPORT CField<bool> : public CFieldBase {
public:
    CField(const std::string& label, bool value, bool current, CFieldCommand* command, bool constrainOnSet,
           bool userFlag)
        : CFieldBase(current, command, constrainOnSet, userFlag), m_label(label), m_value(value) {}

    bool IsValid() const override { return true; }
    // Changes only the value: neither the command nor Constrain runs. A derived class's own
    // operator= hides this one unless it is brought in with a using declaration.
    bool operator=(bool value) { return m_value = value; }

    const std::string& Label() const { return m_label; }
    bool Value() const { return m_value; }

protected:
    // Protected, so that only derived fields can copy this part and a field is not sliced by
    // accident.
    CField(const CField&) = default;
    CField& operator=(const CField&) = default;

private:
    std::string m_label;
    bool m_value;
};

using CFieldFlag = CField<bool>;

} // namespace KTQ
