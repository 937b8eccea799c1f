#pragma once
// Starting another program and waiting for its end, through a replaceable provider (tests
// install their own). The program gets an argument vector, never a shell: what an argument
// holds (blanks, quotes, ';') reaches the program unchanged.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class ProcessRunner {
public:
    // (arguments, the program first) -> ERROR_SUCCESS once the program has ended, or the
    // system error code that kept it from starting.
    using Handler = std::function<DWORD(const std::vector<std::string>& arguments)>;

    // Installs handler (empty: the system's own) and returns the previous one.
    static Handler Install(Handler handler);
    // Starts the program with the caller's environment and folder and waits without a time-out.
    static DWORD RunAndWait(const std::vector<std::string>& arguments);
};
