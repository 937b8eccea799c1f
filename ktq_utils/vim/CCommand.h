/*
 * Defines the interface for running a command, with a virtual destructor so that implementations
 * can be deleted through it.
 */
#pragma once
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

class KTQ_UTILS_EXPORT CCommand {
public:
    virtual ~CCommand() = default;
    virtual void Execute() = 0;
};

} // namespace KTQ
