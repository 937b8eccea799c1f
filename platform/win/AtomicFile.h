#pragma once
// Replaces a file's contents whole or not at all: the bytes go into a new file beside it, which
// is flushed to disk and then renamed over the old one. The old file's permission bits stay; a
// symbolic link stays a link to the file it names.

#include <string>

class AtomicFile {
public:
    // 0 written; otherwise the errno of the failure: EACCES for a file that is read-only by its
    // permission bits or for the user. A failure leaves the old file as it was and nothing new.
    static int Write(const std::string& path, const std::string& bytes);
};
