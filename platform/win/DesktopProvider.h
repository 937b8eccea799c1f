#pragma once
// What the desktop tells the program about windows, keys and the user's last input. The UI
// layer installs its provider; tests install a scripted one. Without one the desktop has no
// windows, no key is down and the last input happened when the process started.

#include "platform/win/WinTypes.h"

constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

class IDesktopProvider {
public:
    virtual ~IDesktopProvider() = default;
    virtual HWND ForegroundWindow() = 0;
    virtual bool IsWindow(HWND window) = 0;
    // The child window at the top of the window's Z order, or null.
    virtual HWND TopChild(HWND window) = 0;
    // Tick (GetTickCount clock) of the user's last keyboard or mouse input.
    virtual DWORD LastInputTick() = 0;
    // As the platform's key state: the high bits set (0xFF80) while the key is down, bit 0
    // while a toggle key is on.
    virtual SHORT KeyState(int virtualKey) = 0;
};

class DesktopProvider {
public:
    // Installs `provider` (not owned; null restores the default) and returns the previous one.
    static IDesktopProvider* Install(IDesktopProvider* provider);
    static IDesktopProvider& Current();
};

struct LASTINPUTINFO {
    UINT cbSize;
    DWORD dwTime;
};

HWND GetForegroundWindow();
BOOL IsWindow(HWND window);
HWND GetTopWindow(HWND window);
BOOL GetLastInputInfo(LASTINPUTINFO* info);
SHORT GetKeyState(int virtualKey);
