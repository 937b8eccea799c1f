#include "E2eTest.h"

#include "harness/ScreenRegion.h"
#include "harness/Surveys.h"

#include "common/TempFolder.h"

namespace {

using MenuTest = E2eTest;

// The window functions a window asks its window manager for (the Motif hints' second word); -1
// when it sets none.
long WindowFunctions(const XSession& session, const std::string& window) {
    const std::string hints = session.Tool({"xprop", "-id", window, "_MOTIF_WM_HINTS"}).output;
    const std::size_t equals = hints.find('=');
    const std::size_t comma = hints.find(',', equals);
    if (equals == std::string::npos || comma == std::string::npos)
        return -1;
    return std::stol(hints.substr(comma + 1), nullptr, 0);
}

// Help > About by its menu keys: the box comes up over the main window with the focus, shows
// its text, goes with Escape and gives the focus back; File > Exit then ends the program cleanly
// (a command that closes the window must not pull the menu away under its own click).
TEST_F(MenuTest, TheAboutBoxAndExitAnswerTheMenuKeys) {
    TempFolder folder;
    const std::string project = MakeDemoSurvey(folder.dir());
    ASSERT_FALSE(project.empty());
    KarvelProgram karvel(session);
    karvel.Start({project});
    const std::string main = karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project),
                                                      {DeclineProcessing(), DeclineGpsImport()});
    ASSERT_FALSE(main.empty()) << karvel.Output();

    session.Key({"alt+h", "a"});
    const std::string about = session.WaitForWindow("^About Karvel$");
    ASSERT_FALSE(about.empty()) << "Help > About did not open the About box";
    EXPECT_TRUE(session.WaitUntilActive(about)) << "the About box does not have the focus";
    EXPECT_TRUE(session.WaitForWindowShot(about, ShowsSomething).second) << "the About box shows nothing";
    const std::optional<WindowGeometry> mainPlace = session.Geometry(main);
    const std::optional<WindowGeometry> aboutPlace = session.Geometry(about);
    ASSERT_TRUE(mainPlace && aboutPlace);
    // Over its owner, not somewhere on the screen.
    EXPECT_GE(aboutPlace->x, mainPlace->x);
    EXPECT_LE(aboutPlace->x + aboutPlace->width, mainPlace->x + mainPlace->width);
    EXPECT_GE(aboutPlace->y, mainPlace->y);
    EXPECT_LE(aboutPlace->y + aboutPlace->height, mainPlace->y + mainPlace->height);
    // A dialog can be moved and closed, not minimised or maximised (the Motif bits 8 and 16).
    const long functions = WindowFunctions(session, about);
    ASSERT_NE(functions, -1) << "the About box leaves its buttons to the window manager";
    EXPECT_EQ(functions & (8 | 16), 0) << "the About box offers to be minimised or maximised";

    session.Key({"Escape"});
    EXPECT_TRUE(session.WaitForNoWindow("^About Karvel$")) << "Escape did not close the About box";
    EXPECT_TRUE(session.WaitUntilActive(main)) << "the focus did not come back to the main window";
    EXPECT_TRUE(karvel.Running());

    session.Key({"alt+f", "x"});
    const std::optional<int> exitCode = karvel.WaitForExit();
    ASSERT_TRUE(exitCode) << "File > Exit did not end the program";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
}

} // namespace
