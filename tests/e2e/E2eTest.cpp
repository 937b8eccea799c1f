#include "E2eTest.h"

#include <filesystem>
#include <iostream>
#include <memory>

void E2eTest::SetUp() {
    ASSERT_FALSE(session.Display().empty()) << "no X server with a window manager";
    // Named now: while a failure is reported the test's record cannot be asked.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_shots =
        new FailureShots(session, "e2e-screens/" + std::string(info->test_suite_name()) + "." + info->name());
    ::testing::UnitTest::GetInstance()->listeners().Append(m_shots);
}

void E2eTest::TearDown() {
    if (!m_shots)
        return;
    std::unique_ptr<FailureShots> shots(
        static_cast<FailureShots*>(::testing::UnitTest::GetInstance()->listeners().Release(m_shots)));
    m_shots = nullptr;
    // A program killed by the window manager for not answering shows here.
    if (HasFailure())
        std::cout << session.WindowManagerComplaints();
}

void E2eTest::FailureShots::OnTestPartResult(const ::testing::TestPartResult& result) {
    if (!result.failed() || m_taken)
        return;
    m_taken = true;
    std::filesystem::create_directories(std::filesystem::path(m_name).parent_path());
    m_session.KeepScreenshot(m_name + ".png");
    // Each window by itself as well: on the virtual screen the toolkit's menus and dialogs show
    // black in a capture of the whole screen.
    for (const std::string& window : m_session.FindWindows(".")) {
        const std::string png = m_name + ".window-" + window + ".png";
        m_session.KeepWindowShot(window, png);
        std::cout << "kept " << png << ": \"" << m_session.WindowTitle(window) << "\"\n";
    }
}
