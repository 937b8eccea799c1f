#pragma once
// A small text file of per-line time zeros: one "name sample" row per line (the name may be a
// pattern), blank lines and lines starting with # skipped. Samples count from 1. A name given
// in two rows is refused: which row was meant cannot be told.

#include "platform/qsf_edit/EditRequests.h"

#include <string>
#include <vector>

namespace QsfEdit {

class TimeZeroFile {
public:
    // Reads a regular file only; false with a message naming the file and the row.
    static bool Read(const std::string& path, std::vector<SLineTimeZero>& entries, std::string& error);
};

} // namespace QsfEdit
