#pragma once
// Starting another program and waiting for its end, through a replaceable provider (tests
// install their own). A program gets an argument vector, never a shell command line.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class ProcessRunner {
public:
    // (arguments, program first) -> ERROR_SUCCESS once the program has ended, or the system
    // error code when it could not be started.
    using Handler = std::function<DWORD(const std::vector<std::string>& arguments)>;
    // Installs handler (empty: the system's own) and returns the previous one.
    static Handler Install(Handler handler);
    // Runs the program named by its path (no search along PATH) and waits without a time-out.
    static DWORD RunAndWait(const std::vector<std::string>& arguments);
};
