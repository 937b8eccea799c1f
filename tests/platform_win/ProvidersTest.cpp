/*
 * Checks the two places where a program can put its own answers behind Windows calls: the state of
 * the desktop and message boxes. Once installed, an object or handler serves the free functions
 * until Install is called with null. Both tests end that way, because what they install lives in,
 * or refers to, their own local variables.
 */
#include "platform/win/DesktopProvider.h"
#include "platform/win/MessageBoxProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptedDesktop : public IDesktopProvider {
public:
    HWND ForegroundWindow() override { return foreground; }
    bool IsWindow(HWND) override { return true; }
    HWND TopChild(HWND) override { return nullptr; }
    DWORD LastInputTick() override { return lastInput; }
    // A pressed key has the high bit set, which the test below checks with 0x8000.
    SHORT KeyState(int vk) override { return vk == VK_CONTROL ? static_cast<SHORT>(0xFF80) : 0; }

    HWND foreground = reinterpret_cast<HWND>(0x10);
    DWORD lastInput = 1234;
};

} // namespace

TEST(DesktopProvider, ScriptedAnswersReplaceTheEmptyDesktop) {
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    ScriptedDesktop desktop;
    // Install returns the provider it replaces, null here because none was set.
    EXPECT_EQ(DesktopProvider::Install(&desktop), nullptr);
    EXPECT_EQ(GetForegroundWindow(), reinterpret_cast<HWND>(0x10));
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    LASTINPUTINFO info{sizeof(LASTINPUTINFO), 0};
    EXPECT_TRUE(GetLastInputInfo(&info));
    EXPECT_EQ(info.dwTime, 1234u);
    // The structure must state its own size, or the call fails.
    info.cbSize = 0;
    EXPECT_FALSE(GetLastInputInfo(&info));
    EXPECT_EQ(DesktopProvider::Install(nullptr), &desktop);
}

TEST(MessageBoxProvider, ScriptedHandlerAnswers) {
    std::string shown;
    MessageBoxProvider::Install([&](HWND, const char* text, const char* caption, UINT type) {
        shown = std::string(caption) + ": " + text + (type & MB_ICONINFORMATION ? " (i)" : "");
        return IDOK;
    });
    EXPECT_EQ(MessageBox(nullptr, "Text", "Caption", MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(shown, "Caption: Text (i)");
    MessageBoxProvider::Install(nullptr);
    // Without a handler no button is chosen, and the result is 0.
    EXPECT_EQ(MessageBox(nullptr, "unscripted", "Test", MB_OK), 0);
}
