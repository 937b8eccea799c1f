// Programs and tools that run where nobody sees a window: a box goes to its provider or to
// standard error, never stops or blocks the process.
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

void LoseTheDisplay() {
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

class HeadlessTest : public ::testing::Test {
protected:
    // Each case runs in a fresh process, before the toolkit has started.
    HeadlessTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(HeadlessTest, WithoutADisplayABoxGoesToItsScriptOrToStandardError) {
    EXPECT_EXIT(
        {
            LoseTheDisplay();
            {
                ScriptedMessageBoxes boxes;
                boxes.Answer(IDNO);
                if (AfxMessageBox("Replace the file?", MB_YESNO) != IDNO)
                    std::exit(2);
            }
            if (AfxMessageBox("Colour Map files not found", MB_ICONERROR) != 0)
                std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "Colour Map files not found");
}

TEST_F(HeadlessTest, WithoutADisplayTheToolkitDrawsOffScreenAndBoxesStayOnStandardError) {
    EXPECT_EXIT(
        {
            LoseTheDisplay();
            GuiApplication::Ensure();
            if (QGuiApplication::platformName() != "offscreen")
                std::exit(2);
            alarm(10); // a box waiting for a click would never return
            std::exit(AfxMessageBox("Slice image not written", MB_OK) == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "Slice image not written");
}

TEST_F(HeadlessTest, OnTheOffscreenPlatformABoxDoesNotWait) {
    EXPECT_EXIT(
        {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            GuiApplication::Ensure();
            alarm(10);
            std::exit(AfxMessageBox("Unable to open the project", MB_YESNO) == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "Unable to open the project");
}

TEST_F(HeadlessTest, TheProgramWithoutADisplayFailsToStartWithAReason) {
    EXPECT_EXIT(
        {
            LoseTheDisplay();
            CWinApp app("NoScreen");
            std::exit(app.InitInstance() ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "NoScreen: no display");
}

} // namespace
