#pragma once
// What the user is told when an export file could not be written: the message, the file, and
// why: the folder missing or not writable, its disk full, the file larger than this system lets
// a file grow. Where a library hides the cause the place itself is asked.

#include <cstdint>
#include <string>

class CWriteFailure {
public:
    static constexpr const char* kMessage = "Error creating file, file not written.";

    // The message, the file and the reason. error: the errno of the failure, 0 when unknown;
    // needed: the bytes the file needs, 0 when unknown.
    static std::string Text(const std::string& path, int error, int64_t needed = 0);
    // Why a file at `path` (or one in the folder `path` names when it ends in '/') could not be
    // written; empty when nothing tells.
    static std::string Reason(const std::string& path, int error, int64_t needed = 0);
    // Whether the disk of the file's folder has the room for `needed` bytes; true when that
    // cannot be told.
    static bool HasRoom(const std::string& path, int64_t needed);
};
