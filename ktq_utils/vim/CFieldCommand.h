#pragma once
#include "ktq_utils/ktq_utils_export.h"
#include "ktq_utils/vim/CCommand.h"

#include <cstdint>
#include <functional>
#include <string>

namespace KTQ {

class CVIM;

// Runs a recompute callback with the owning manager and the field's name, counting the runs.
class KTQ_UTILS_EXPORT CFieldCommand : public CCommand {
public:
    using Callback = std::function<void(CVIM*, const std::string&)>;

    CFieldCommand(CVIM* owner, const std::string& name, Callback callback);

    void Execute() override;
    int32_t ExecutionCount() const { return m_count; }

private:
    int32_t m_count = 0;
    CVIM* m_owner;
    std::string m_name;
    Callback m_callback;
};

} // namespace KTQ
