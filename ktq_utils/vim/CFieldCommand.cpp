/*
 * Holds a callback with its fixed arguments and runs it on demand.
 */
#include "ktq_utils/vim/CFieldCommand.h"

namespace KTQ {

CFieldCommand::CFieldCommand(CVIM* owner, const std::string& name, Callback callback)
    : m_owner(owner), m_name(name), m_callback(std::move(callback)) {}

// Counts before calling, so the callback already sees its own run included, and runs without a
// callback or ending in an exception count too.
void CFieldCommand::Execute() {
    ++m_count;
    if (m_callback)
        m_callback(m_owner, m_name);
}

} // namespace KTQ
