#pragma once
// The editor's actions as the window and the command line run them: each reads, checks,
// changes and saves a project and reports to the program through the registry. A refused
// action writes nothing.

#include "platform/qsf_edit/EditRequests.h"

#include <string>

namespace QsfEdit {

struct SActionResult {
    bool ok = false;
    std::string message; // what happened, or why nothing was done
    std::string project; // the project saved, when one was
};

class EditorActions {
public:
    static SActionResult Create(const SCreateRequest& request);
    // Changes and, when anything changed, saves; with checkGps the GPS import check runs too.
    static SActionResult Edit(const SEditRequest& request);
    // What Create would make, with each acquisition value's source; writes nothing.
    static SActionResult Preview(const SCreateRequest& request);
    // A text table of the project's grids and lines.
    static SActionResult List(const std::string& projectPath);
};

} // namespace QsfEdit
