/*
 * Starts a program and blocks until it ends, unless an installed handler takes the call over.
 * RunAndWait picks the handler or SpawnAndWait; the answer is a system error code, not the
 * program's exit status.
 */
#include "platform/win/ProcessRunner.h"

#include "platform/win/LastError.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace {

DWORD StartErrorCode(int error) {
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
        return ERROR_INVALID_PARAMETER;
    }
}

DWORD SpawnAndWait(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty())
        return ERROR_FILE_NOT_FOUND;
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which must stay unchanged until posix_spawn
    // returns.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t process = 0;
    // The program is named by its path: no search along PATH, no shell.
    const int failed = posix_spawn(&process, argv[0], nullptr, nullptr, argv.data(), environ);
    if (failed != 0)
        return StartErrorCode(failed);
    // The status is collected but not passed on: a program that exits with 1 still gives
    // ERROR_SUCCESS. A signal that interrupts the wait only restarts it.
    int status = 0;
    while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
    }
    return ERROR_SUCCESS;
}

// Built on first use, so it is ready even for an Install from a static initializer.
ProcessRunner::Handler& Current() {
    static ProcessRunner::Handler handler;
    return handler;
}

} // namespace

ProcessRunner::Handler ProcessRunner::Install(Handler handler) {
    return std::exchange(Current(), std::move(handler));
}

DWORD ProcessRunner::RunAndWait(const std::vector<std::string>& arguments) {
    return Current() ? Current()(arguments) : SpawnAndWait(arguments);
}
