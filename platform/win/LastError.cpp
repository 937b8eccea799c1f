/*
 * Keeps one error code per thread and turns the known codes into English sentences. The other
 * functions of this layer report a failure through SetLastError; the caller reads it with
 * GetLastError on the same thread and may pass it to SystemMessageText. Reading does not clear the
 * code, so it stays until the next SetLastError on that thread.
 */
#include "platform/win/LastError.h"

namespace {

// Each thread starts at ERROR_SUCCESS and never sees a code set by another.
thread_local DWORD t_lastError = ERROR_SUCCESS;

} // namespace

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD code) {
    t_lastError = code;
}

std::string SystemMessageText(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS:
        return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return "The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "Not enough memory resources are available to process this command.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    case ERROR_INSUFFICIENT_BUFFER:
        return "The data area passed to a system call is too small.";
    case ERROR_BAD_EXE_FORMAT:
        return "The file is not a valid application.";
    case ERROR_MORE_DATA:
        return "More data is available.";
    case ERROR_BADDB:
        return "The configuration registry database is corrupt.";
    case ERROR_CANTREAD:
        return "The configuration registry key could not be read.";
    case ERROR_CANTWRITE:
        return "The configuration registry key could not be written.";
    case ERROR_NO_ASSOCIATION:
        return "No application is associated with the specified file for this operation.";
    case ERROR_RESOURCE_TYPE_NOT_FOUND:
        return "The specified resource type cannot be found in the image file.";
    // A code with no text, 4 for example, gives an empty string.
    default:
        return std::string();
    }
}
