#include "platform/win/ProcessRunner.h"

#include "platform/win/LastError.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

ProcessRunner::Handler& Current() {
    static ProcessRunner::Handler handler;
    return handler;
}

DWORD ErrorCode(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_BAD_EXE_FORMAT;
    }
}

DWORD SpawnAndWait(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty())
        return ERROR_FILE_NOT_FOUND;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return ErrorCode(error);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ERROR_SUCCESS;
}

} // namespace

ProcessRunner::Handler ProcessRunner::Install(Handler handler) {
    Handler previous = std::move(Current());
    Current() = std::move(handler);
    return previous;
}

DWORD ProcessRunner::RunAndWait(const std::vector<std::string>& arguments) {
    const DWORD result = Current() ? Current()(arguments) : SpawnAndWait(arguments);
    if (result != ERROR_SUCCESS)
        SetLastError(result);
    return result;
}
