/*
 * Checks that a busy indicator switches the cursor and shows a window run by a separate helper
 * process, and that both go away when the outermost bracket ends. The tests find the helper by
 * scanning /proc for children of the test process, so they need Linux. Two tests start the helper
 * program directly from a shell, with the dialog template on its standard input, to see what it
 * shows and when it exits. The last test looks only at the animation's frames.
 */
#include "karvel/runtime/BusyIndicator.h"
#include "karvel/runtime/BusyDlg.h"

#include "karvel/res/BusyAnimation.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Children of this process that run the dialog helper, zombies included: a zombie is a
// helper nobody waited for.
std::vector<int> HelperChildren() {
    std::vector<int> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries that are not processes, and processes that ended since the listing, give no line
        // here and are skipped.
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text))
            continue;
        // The program name stands in parentheses and may itself contain some, so the last closing
        // one marks its end.
        const auto close = text.rfind(')');
        const auto open = text.find('(');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        // The kernel keeps the first 15 characters of the program name.
        const std::string name = text.substr(open + 1, close - open - 1);
        // Skips the parenthesis and the space after it; the state letter and the parent's process
        // id come next.
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        // The full name is tested against the name read, not the other way round, because the
        // latter may be cut short. A child counts only once it runs the helper program.
        if (parent == getpid() && std::string(DetachedDialog::kHostProgram).starts_with(name))
            found.push_back(std::stoi(entry.path().filename().string()));
    }
    return found;
}

// Polls every 20 ms for up to 20 seconds, since a helper takes time to start. After the deadline
// it returns whatever it found last, so callers have to check the size themselves.
std::vector<int> WaitForHelpers(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<int> found = HelperChildren();
    while (found.size() != count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        found = HelperChildren();
    }
    return found;
}

class BusyIndicatorTest : public ::testing::Test {
protected:
    // Runs anew for every test, which undoes the different folder that one of them sets.
    BusyIndicatorTest() { setenv("KARVEL_PROGRAM_DIR", DIALOG_HOST_DIR, 1); }

    static std::string Helper() { return std::string(DIALOG_HOST_DIR) + "/" + DetachedDialog::kHostProgram; }
    std::string WriteTemplate() const {
        const std::string path = home.Root() + "/busy.dlg";
        std::ofstream out(path);
        CBusyDlg::Template().Write(out);
        return path;
    }
    static std::string Content(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempHome home;
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
};

struct Step {
    int end; // kBegin, otherwise End(end)
    bool busyAfter;
};
// Lies far outside the counts used in the cases, which include 0 and -1, so it cannot be mistaken
// for an argument of End.
constexpr int kBegin = std::numeric_limits<int>::min();

struct NestingCase {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest calls this to print the parameter by its name instead of its raw bytes.
void PrintTo(const NestingCase& nestingCase, std::ostream* out) {
    *out << nestingCase.name;
}

class BusyNestingTest : public BusyIndicatorTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(BusyNestingTest, OnlyTheOutermostBracketShowsAndEndsTheWindow) {
    SetCursor(arrow);
    CBusyIndicator indicator;
    // The helper's process id at the last busy step; empty while idle.
    std::vector<int> shown;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step step = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (step.end == kBegin)
            indicator.Begin();
        else
            indicator.End(step.end);
        EXPECT_EQ(GetCursor(), step.busyAfter ? wait : arrow);
        if (!step.busyAfter) {
            // Checked without waiting: by the time End returns, the helper must have ended and
            // been waited for.
            EXPECT_TRUE(HelperChildren().empty());
            // A bracket opened after an idle step starts a new helper, whose id may differ.
            shown.clear();
            continue;
        }
        const std::vector<int> helpers = WaitForHelpers(1);
        ASSERT_EQ(helpers.size(), 1u);
        // Inner brackets neither restart nor end the window.
        if (!shown.empty()) {
            // The same process id proves that the window was not closed and opened again.
            EXPECT_EQ(helpers, shown);
        }
        shown = helpers;
    }
}

// In LargeCountClampsToIdle, End(5) after one Begin must leave the depth at 0, not -4, or the next
// Begin would not show the window. In NegativeCountEndsAll, -1 closes both brackets at once and
// the End(1) after it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Brackets, BusyNestingTest,
    ::testing::Values(
        NestingCase{"InnerEndKeepsTheWindow", {{kBegin, true}, {kBegin, true}, {1, true}, {1, false}}},
        NestingCase{"NegativeCountEndsAll", {{kBegin, true}, {kBegin, true}, {-1, false}, {1, false}}},
        NestingCase{"LargeCountClampsToIdle", {{kBegin, true}, {5, false}, {kBegin, true}, {1, false}}},
        NestingCase{"UnbalancedEndIsIgnored", {{1, false}, {kBegin, true}, {1, false}}},
        NestingCase{"ZeroCountKeepsTheWindow", {{kBegin, true}, {0, true}, {1, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusyIndicatorTest, DestroyingTheIndicatorEndsAnOpenBracket) {
    SetCursor(arrow);
    auto* indicator = new CBusyIndicator;
    indicator->Begin();
    indicator->Begin();
    // Without this wait, the check after the delete could pass just because the helper had not
    // started yet.
    ASSERT_EQ(WaitForHelpers(1).size(), 1u);
    delete indicator;
    EXPECT_TRUE(HelperChildren().empty());
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(BusyIndicatorTest, WithoutTheHelperProgramOnlyTheCursorShowsBusy) {
    // The temporary home holds no helper program, so starting one has to fail.
    setenv("KARVEL_PROGRAM_DIR", home.Root().c_str(), 1);
    SetCursor(arrow);
    CBusyIndicator indicator;
    indicator.Begin();
    EXPECT_EQ(GetCursor(), wait);
    indicator.End(1);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_TRUE(HelperChildren().empty());
}

TEST_F(BusyIndicatorTest, TheWindowShowsTheProcessingTextsAndIgnoresEscapeAndEnter) {
    const std::string out = home.Root() + "/shown.txt";
    const std::string command = Helper() + " --describe < " + WriteTemplate() + " > " + out;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::istringstream lines(Content(out));
    std::string line;
    const std::vector<std::string> expected = {
        "window 1 Processing",
        "control 1005 animation 1 1 ",
        "control -1 static 1 1 Processing data...\\nPlease wait",
        "control 1 defbutton 0 0 OK",
        "control 2 button 0 1 Cancel",
    };
    for (const std::string& text : expected) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line, text);
    }
    // 16 frames at 7 per second, and the clip has moved on while the window was up.
    int frames = 0, interval = 0, current = 0;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(std::sscanf(line.c_str(), "animation %d %d %d", &frames, &interval, &current), 3) << line;
    EXPECT_EQ(frames, 16);
    // 1000 ms / 7 frames is 142.86, cut to whole milliseconds.
    EXPECT_EQ(interval, 142);
    EXPECT_GT(current, 0);
}

TEST_F(BusyIndicatorTest, TheHelperEndsWhenItsOwnerDies) {
    // The writer of the pipe ends without closing anything itself, as a dying program would.
    const std::string command =
        "timeout 20 sh -c '(cat " + WriteTemplate() + "; sleep 0.3) | " + Helper() + "'";
    // The sleep holds the pipe open for 0.3 s after the template is sent. The pipeline's status is
    // that of the helper, its last command; if the helper stayed, timeout would end it and return
    // 124 instead of 0.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BusyAnimationTest, SixteenDistinctFramesOnOneBackground) {
    const AnimationClip clip = BusyAnimationClip();
    ASSERT_EQ(clip.frames.size(), 16u);
    EXPECT_EQ(clip.width, 32);
    EXPECT_EQ(clip.height, 32);
    // One second in microseconds divided by 7, rounded down.
    EXPECT_EQ(clip.microsecondsPerFrame, 142857);
    for (std::size_t i = 0; i < clip.frames.size(); ++i) {
        ASSERT_EQ(clip.frames[i].size(), 32u * 32u * 3u);
        // Compares the first pixel, three bytes, which belongs to the background.
        EXPECT_TRUE(std::equal(clip.frames[i].begin(), clip.frames[i].begin() + 3, clip.frames[0].begin()));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(clip.frames[i], clip.frames[j]) << i << " " << j;
    }
}

} // namespace
