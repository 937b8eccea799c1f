/*
 * Starts the application in a program without a version block and checks that InitInstance gives
 * up after one message box, leaving a main window that exists but is hidden.
 */
#include "common/TempHome.h"

#include "karvel/shell/KVL.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// This test program carries no version block, as a program built without its resources.
TEST(StartUp, WithoutAVersionBlockTheStartEndsWithItsMessageAndNoWindow) {
    TempHome home;
    const fs::path program = fs::path(home.Root()) / "program";
    fs::create_directories(program / "ColMap");
    std::ofstream(program / "ColMap" / "jet.cmp") << "jet\n0,0,1\n";
    // Must be set before the application starts, so that it uses the temporary folder prepared
    // above.
    setenv("KARVEL_PROGRAM_DIR", program.c_str(), 1);
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    boxes.Answer(IDOK);

    CKVLApp app;
    EXPECT_EQ(app.InitInstance(), FALSE);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Unable to retrieve File Properties");
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.m_pMainWnd->IsWindowVisible());
    // The failed start still leaves the window behind, so it is destroyed by hand before the
    // application exits.
    app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
    unsetenv("KARVEL_PROGRAM_DIR");
}

} // namespace
