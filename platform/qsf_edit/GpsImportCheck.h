#pragma once
// The GPS import check: every line whose recording has a GPS file beside it (named after its
// first radar file, extension .GPS) that holds position fixes gets that file registered, so
// that the program imports it when it opens the project; the program's GPS mode is switched
// on when any line has positions and off when none has, which ends its import advice.

#include "platform/qsf_edit/ProjectDocument.h"

#include <string>

namespace QsfEdit {

class GpsImportCheck {
public:
    // Changes the project in memory; returns a report, one line per survey line.
    static std::string Run(ProjectDocument& project);

    // Traces marked in the file and traces with at least one position fix; false when the
    // file cannot be read.
    static bool CountFixes(const std::string& path, int& traces, int& fixes);
};

} // namespace QsfEdit
