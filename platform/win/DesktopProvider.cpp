/*
 * Answers the desktop calls by passing them to whichever provider is installed, or to a built-in
 * one that reports an empty desktop. The free functions look the provider up on each call, so a
 * change takes effect with the next one.
 */
#include "platform/win/DesktopProvider.h"

#include "platform/win/WinTime.h"

#include <atomic>

namespace {

class NoDesktop : public IDesktopProvider {
public:
    HWND ForegroundWindow() override { return nullptr; }
    bool IsWindow(HWND) override { return false; }
    HWND TopChild(HWND) override { return nullptr; }
    DWORD LastInputTick() override { return m_start; }
    SHORT KeyState(int) override { return 0; }

private:
    DWORD m_start = GetTickCount();
};

// Built on the first call that finds no provider; m_start takes its tick then and stays fixed.
NoDesktop& Default() {
    static NoDesktop desktop;
    return desktop;
}

std::atomic<IDesktopProvider*> g_provider{nullptr};

} // namespace

// The provider must outlive its installation; the returned pointer lets the caller put the earlier
// one back.
IDesktopProvider* DesktopProvider::Install(IDesktopProvider* provider) {
    return g_provider.exchange(provider);
}

IDesktopProvider& DesktopProvider::Current() {
    IDesktopProvider* provider = g_provider.load();
    return provider ? *provider : Default();
}

HWND GetForegroundWindow() {
    return DesktopProvider::Current().ForegroundWindow();
}

BOOL IsWindow(HWND window) {
    return window && DesktopProvider::Current().IsWindow(window) ? TRUE : FALSE;
}

HWND GetTopWindow(HWND window) {
    return DesktopProvider::Current().TopChild(window);
}

BOOL GetLastInputInfo(LASTINPUTINFO* info) {
    // The caller must fill in cbSize before the call.
    if (!info || info->cbSize != sizeof(LASTINPUTINFO))
        return FALSE;
    info->dwTime = DesktopProvider::Current().LastInputTick();
    return TRUE;
}

SHORT GetKeyState(int virtualKey) {
    return DesktopProvider::Current().KeyState(virtualKey);
}
