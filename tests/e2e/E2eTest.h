#pragma once
// The fixture of every end-to-end test: its own X server, and a screenshot in e2e-screens/ of
// the test's build folder when a check failed.

#include "harness/KarvelProgram.h"
#include "harness/XSession.h"

#include <gtest/gtest.h>

class E2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(session.Display().empty()) << "no X server with a window manager"; }
    void TearDown() override;

    XSession session;
};
