#pragma once
// The desktop as the toolkit reports it: the key and button state as of the message being
// handled, and the tick of the user's last input, watched on the whole event stream. Installed
// by the application object. Internal to platform/gui.

#include "platform/win/DesktopProvider.h"

#include <bitset>

class InputState : public IDesktopProvider {
public:
    static InputState& Instance();
    // Becomes the desktop provider and starts watching the event stream; idempotent.
    void Install();
    void Uninstall();

    void NoteInput();
    void SetModifiers(bool shift, bool control, bool alt);
    void SetButtons(bool left, bool right, bool middle);
    void SetKey(int virtualKey, bool down);

    HWND ForegroundWindow() override;
    bool IsWindow(HWND window) override;
    HWND TopChild(HWND window) override;
    DWORD LastInputTick() override;
    SHORT KeyState(int virtualKey) override;

private:
    InputState();

    std::bitset<256> m_down;
    DWORD m_lastInput;
    bool m_installed = false;
    IDesktopProvider* m_previous = nullptr;
};
