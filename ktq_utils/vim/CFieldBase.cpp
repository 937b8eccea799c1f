/*
 * Runs a field's command on request; a field whose command pointer is null does nothing.
 */
#include "ktq_utils/vim/CFieldBase.h"

namespace KTQ {

void CFieldBase::Execute() const {
    if (m_command)
        m_command->Execute();
}

} // namespace KTQ
