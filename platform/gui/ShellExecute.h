#pragma once
// Opening a file or a link with the desktop's program for it, through a replaceable provider
// (tests install their own). Results above 32 mean success.

#include "platform/gui/WinMessages.h"

#include <functional>

using HINSTANCE = HANDLE;
constexpr int SE_ERR_NOASSOC = 31;
constexpr int SE_ERR_FNF = 2;

class ShellExecuteProvider {
public:
    // (operation, file, parameters, folder, show) -> result as ShellExecute reports it.
    using Handler = std::function<int(const char*, const char*, const char*, const char*, int)>;
    // Installs handler (empty: the desktop's own) and returns the previous one.
    static Handler Install(Handler handler);
};

HINSTANCE ShellExecute(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR folder,
                       int show);

// Called with ShellExecute's result for a failure found only once the desktop's program ended.
using ShellFailureHandler = std::function<void(int result)>;
// As ShellExecute, and the desktop's opener is watched from the event loop while the window goes
// on: when it started but then ends in failure (no program for the file), `failed` is called,
// with the last error set as ShellExecute sets it. An installed provider's result is final.
HINSTANCE ShellExecuteWatched(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR folder,
                              int show, ShellFailureHandler failed);
