#include "E2eTest.h"

#include <filesystem>
#include <iostream>

void E2eTest::TearDown() {
    if (!HasFailure() || session.Display().empty())
        return;
    // A program killed by the window manager for not answering shows here.
    std::cout << session.WindowManagerComplaints();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories("e2e-screens");
    session.KeepScreenshot("e2e-screens/" + std::string(info->test_suite_name()) + "." + info->name() +
                           ".png");
}
