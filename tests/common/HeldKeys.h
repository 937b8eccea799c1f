#pragma once
// Keys held down, as the key-state questions of the views and the frames' accelerators see
// them, for as long as the object lives.

#include "platform/win/DesktopProvider.h"

#include <set>

class HeldKeys : public IDesktopProvider {
public:
    HeldKeys() { m_previous = DesktopProvider::Install(this); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() override { DesktopProvider::Install(m_previous); }
    HWND ForegroundWindow() override { return nullptr; }
    bool IsWindow(HWND) override { return false; }
    HWND TopChild(HWND) override { return nullptr; }
    DWORD LastInputTick() override { return 0; }
    SHORT KeyState(int key) override { return down.count(key) ? SHORT(0xFF80) : SHORT(0); }

    std::set<int> down;

private:
    IDesktopProvider* m_previous;
};
