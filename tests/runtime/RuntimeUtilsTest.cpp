/*
 * Checks small helpers for colours, paths, decimal rounding and modifier keys, mostly with tables
 * of inputs and results. Only the key test needs a provider, which answers in place of the
 * keyboard.
 */
#include "karvel/runtime/RuntimeUtils.h"

#include "platform/win/DesktopProvider.h"

#include <gtest/gtest.h>

TEST(RuntimeUtils, ColourFromString) {
    // Missing parts count as 0 and parts after the third are ignored. An empty part keeps its
    // place: "1,,3" gives 1, 0, 3.
    struct Case {
        const char* text;
        COLORREF expected;
    } cases[] = {
        {"255,0,0", RGB(255, 0, 0)},
        {"0,255", RGB(0, 255, 0)},
        {"", RGB(0, 0, 0)},
        {"10,20,30,40,50", RGB(10, 20, 30)},
        {" 192, 192 ,192", RGB(192, 192, 192)},
        {"1,,3", RGB(1, 0, 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourFromString(c.text), c.expected) << c.text;
}

TEST(RuntimeUtils, SplitPath) {
    // The cut is made after the last separator of either kind, which stays with the folder;
    // without one the folder is empty.
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\data\\survey.qsf", "C:\\data\\", "survey.qsf"},
        {"/home/u/data/survey.qsf", "/home/u/data/", "survey.qsf"},
        {"/home/u\\mixed/line1.DT1", "/home/u\\mixed/", "line1.DT1"},
        {"survey.qsf", "", "survey.qsf"},
        {"/survey.qsf", "/", "survey.qsf"},
    };
    for (const Case& c : cases) {
        CString folder, name;
        SplitPath(c.path, &folder, &name);
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
    }
    CString name;
    // A caller that wants only one part may pass null for the other.
    SplitPath("a/b", nullptr, &name);
    EXPECT_STREQ(name, "b");
}

TEST(RuntimeUtils, RoundingAtDecimals) {
    // Negative decimals round before the point: -2 turns 1234.5 into 1200 and 1300. 0.1 + 0.2 lies
    // slightly above 0.3, yet its ceiling must be 0.3 and not 0.4.
    struct Case {
        double value;
        int decimals;
        double floor, ceil;
    } cases[] = {
        {2.349, 2, 2.34, 2.35},    {2.341, 2, 2.34, 2.35},   {2.34, 2, 2.34, 2.34},
        {-2.341, 2, -2.35, -2.34}, {1234.5, -2, 1200, 1300}, {0.1 + 0.2, 1, 0.3, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FloorToDecimals(c.value, c.decimals), c.floor) << c.value;
        EXPECT_DOUBLE_EQ(CeilToDecimals(c.value, c.decimals), c.ceil) << c.value;
    }
}

namespace {

class Keys : public IDesktopProvider {
public:
    HWND ForegroundWindow() override { return nullptr; }
    bool IsWindow(HWND) override { return false; }
    HWND TopChild(HWND) override { return nullptr; }
    DWORD LastInputTick() override { return 0; }
    // The high bit, which makes the SHORT negative, means down. Other keys return 1, the toggle
    // bit, so a test for nonzero would be wrong.
    SHORT KeyState(int vk) override { return vk == down ? static_cast<SHORT>(0xFF80) : 1; }
    int down = 0;
};

} // namespace

TEST(RuntimeUtils, KeyStates) {
    Keys keys;
    DesktopProvider::Install(&keys);
    EXPECT_FALSE(IsCtrlKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    keys.down = VK_CONTROL;
    EXPECT_TRUE(IsCtrlKeyDown());
    EXPECT_FALSE(IsShiftKeyDown());
    keys.down = VK_SHIFT;
    EXPECT_TRUE(IsShiftKeyDown());
    DesktopProvider::Install(nullptr);
}
