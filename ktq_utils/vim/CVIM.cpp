/*
 * Works on a map of field pointers and a stack of snapshots. UpdateFieldAndPropagate sets one
 * field, then in each pass takes a snapshot, runs the other fields' commands and compares.
 * ValueString brings a field up to date before reading it.
 */
#include "ktq_utils/vim/CVIM.h"

namespace KTQ {

namespace {

constexpr int PropagationPasses = 5;

} // namespace

std::string CVIM::ValueString(const std::string& name) {
    const auto found = m_fields.find(name);
    if (found == m_fields.end())
        return "";
    if (!found->second->IsCurrent())
        found->second->Execute();
    return found->second->ValueText();
}

void CVIM::UpdateOtherFields(const CFieldBase* field) {
    for (const auto& [name, other] : m_fields) {
        if (other != field)
            other->Execute();
    }
}

CVIM::Snapshot CVIM::TakeSnapshot() {
    Snapshot snapshot;
    for (const auto& [name, field] : m_fields)
        snapshot.emplace(name, std::make_pair(field, field->ValueText()));
    return snapshot;
}

void CVIM::PushFieldValues() {
    m_stack.push_back(TakeSnapshot());
}

void CVIM::PopFieldValues() {
    if (m_stack.empty())
        return;
    // Only the registrations come back: the saved value texts are not written into the fields,
    // which keep their present values.
    m_fields.clear();
    for (const auto& [name, entry] : m_stack.back())
        m_fields.emplace(name, entry.first);
    m_stack.pop_back();
}

bool CVIM::CompareFieldValues() {
    if (m_stack.empty())
        return false;
    return TakeSnapshot() == m_stack.back();
}

bool CVIM::UpdateFieldAndPropagate(const std::string& name, const std::string& text) {
    const auto found = m_fields.find(name);
    if (found == m_fields.end())
        return false;
    CFieldBase* field = found->second;
    field->Set(text);
    for (int pass = 0; pass < PropagationPasses; ++pass) {
        PushFieldValues();
        UpdateOtherFields(field);
        const bool unchanged = CompareFieldValues();
        // Dropped directly rather than through PopFieldValues, which would also rebuild m_fields;
        // each pass leaves the stack as deep as it found it.
        m_stack.pop_back();
        if (!unchanged)
            return true;
    }
    return false;
}

} // namespace KTQ
