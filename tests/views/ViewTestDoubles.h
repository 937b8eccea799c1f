#pragma once
// Stand-ins the view tests share: keys held down for the key-state questions, and an update
// handler's record of what it set.

#include "platform/gui/CCmdUI.h"
#include "platform/win/DesktopProvider.h"

#include <set>

class HeldKeys : public IDesktopProvider {
public:
    HeldKeys() { m_previous = DesktopProvider::Install(this); }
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

class RecordedUI : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    bool enabled = true;
    int checked = 0;
};
