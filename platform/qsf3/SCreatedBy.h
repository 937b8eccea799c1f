#pragma once

#include "platform/win/CString.h"

namespace KTQ {

// One history record of a node: who changed it, when and how.
struct SCreatedBy {
    CString name;        // internal name of the writing program
    CString version;     // its product version
    CString softwareDIP; // its "Software DIP" value
    CString dateTime;    // ISO "YYYY-MM-DDThh:mm:ss"
    CString action;      // what was done
};

} // namespace KTQ
