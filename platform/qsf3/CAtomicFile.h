#pragma once

#include <string>

namespace KTQ {

// Replaces a file's contents whole or not at all: the bytes go into a new file beside it,
// which is flushed to disk and then renamed over the old one.
class CAtomicFile {
public:
    // 0 written; -202 the file (or its folder) is read-only; -201 any other failure.
    // A failure leaves the old file as it was and no new file behind.
    static int Write(const std::string& path, const std::string& bytes);
};

} // namespace KTQ
