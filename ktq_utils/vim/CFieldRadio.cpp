/*
 * Selects one label of a radio set and reads the flags; a label unknown to Set matches nothing, so
 * every flag ends up false.
 */
#include "ktq_utils/vim/CFieldRadio.h"

#include "ktq_utils/vim/CError.h"

namespace KTQ {

void CField<std::map<std::string, bool>>::Set(const std::string& label) {
    for (auto& [name, selected] : m_labels)
        selected = name == label;
}

bool CField<std::map<std::string, bool>>::operator[](const std::string& label) const {
    const auto found = m_labels.find(label);
    if (found == m_labels.end())
        ThrowFieldError("Label not found in radio set.");
    return found->second;
}

} // namespace KTQ
