#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CFieldBase.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KTQ {

// Holds a form's fields by name, sets one from text and lets the others follow.
class KTQ_UTILS_EXPORT CVIM {
public:
    // The owner keeps the field alive as long as it is registered.
    void RegisterField(const std::string& name, CFieldBase* field) { m_fields[name] = field; }

    // "" for an unknown name; a field that is not current runs its command first.
    std::string ValueString(const std::string& name);
    // Runs the command of every field but the given one, in name order.
    void UpdateOtherFields(const CFieldBase* field);

    // Snapshots of the fields and their value texts.
    void PushFieldValues();
    // Restores the registered fields of the top snapshot and drops it.
    void PopFieldValues();
    // True when the fields and their value texts equal the top snapshot.
    bool CompareFieldValues();

    // Sets the named field, then runs the other fields' commands up to five times; true as soon
    // as a pass changed a value text, false when none did (or the name is unknown).
    bool UpdateFieldAndPropagate(const std::string& name, const std::string& text);

private:
    using Snapshot = std::map<std::string, std::pair<CFieldBase*, std::string>>;
    Snapshot TakeSnapshot();

    std::map<std::string, CFieldBase*> m_fields;
    std::vector<Snapshot> m_stack;
};

} // namespace KTQ
