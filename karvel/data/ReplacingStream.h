#pragma once
// A file written through a stream that replaces an earlier file of its name only once it is
// whole (AtomicFile): a failure leaves the earlier file as it was and nothing new.

#include "platform/win/AtomicFile.h"

#include <fstream>

class CReplacingStream {
public:
    explicit CReplacingStream(const char* path);

    // Bad from the start when the new file could not be made.
    std::ofstream& Out() { return m_out; }
    // Closes the stream and puts the file in place; false on a failure, which Error() names.
    bool Finish();
    // The errno of the first failure; 0 when nothing tells.
    int Error() const { return m_error; }

private:
    AtomicFile m_file;
    std::ofstream m_out;
    int m_error;
};
