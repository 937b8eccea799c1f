#pragma once
// The fixture of every end-to-end test: its own X server, and when a check fails, pictures in
// e2e-screens/ of the test's build folder of the screen and of each window as they were then.

#include "harness/KarvelProgram.h"
#include "harness/XSession.h"

#include <gtest/gtest.h>

#include <string>

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    XSession session;

private:
    // Keeps the pictures at the first failed check, while the program still shows what went wrong.
    class FailureShots : public ::testing::EmptyTestEventListener {
    public:
        // name: where the pictures go, without the extension.
        FailureShots(const XSession& session, std::string name)
            : m_session(session), m_name(std::move(name)) {}
        void OnTestPartResult(const ::testing::TestPartResult& result) override;

    private:
        const XSession& m_session;
        std::string m_name;
        bool m_taken = false;
    };

    FailureShots* m_shots = nullptr; // owned by the test's listeners while the test runs
};
