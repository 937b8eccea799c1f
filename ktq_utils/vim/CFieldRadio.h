#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldBase.h"

#include <map>
#include <string>

namespace KTQ {

// A radio set: labels with one selected flag each. Concrete fields derive from it.
template <> class KTQ_UTILS_EXPORT CField<std::map<std::string, bool>> : public CFieldBase {
public:
    CField(const std::map<std::string, bool>& labels, bool current, CFieldCommand* command,
           bool constrainOnSet, bool userFlag)
        : CFieldBase(current, command, constrainOnSet, userFlag), m_labels(labels) {}

    // Selects the label and clears every other one; no label is added.
    void Set(const std::string& label) override;
    // Throws CError for a label that the set does not hold.
    bool operator[](const std::string& label) const;

    const std::map<std::string, bool>& Labels() const { return m_labels; }

protected:
    CField(const CField&) = default;
    CField& operator=(const CField&) = default;

private:
    std::map<std::string, bool> m_labels;
};

using CFieldRadio = CField<std::map<std::string, bool>>;

} // namespace KTQ
