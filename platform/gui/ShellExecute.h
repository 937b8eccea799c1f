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
