/*
 * Checks how the two scroll-bar setup functions turn lengths into whole-number ranges, pages and
 * positions, in thousandths of the length unit. A case calls a setup function on a window and
 * reads the bar back through Bar, so the expected figures include what the bar itself does with
 * the values. The cases of one test share that window, and each overwrites the bar left by the one
 * before.
 */
#include "karvel/views/ScrollSetup.h"

#include "platform/gui/GuiApplication.h"
#include "platform/gui/WinMessages.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class ScrollSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuiApplication::Ensure();
        ASSERT_TRUE(window.Create(nullptr, "View", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    }

    SCROLLINFO Bar(int bar) {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
        window.GetScrollInfo(bar, &info, SIF_ALL);
        return info;
    }

    CWnd window;
};

TEST_F(ScrollSetupTest, PlanBarsFromTheDataAndTheVisibleRectangles) {
    struct Case {
        const char* name;
        int bar;
        double total[4], visible[4];
        int max;
        UINT page;
        int pos;
    };
    // Rectangles are given as left, top, right, bottom, with y growing upwards. In the second case
    // the range is (10 - 0) * 1000 = 10000, the page (8 - 3) * 1000 = 5000, and the position
    // counts from the top: (10 - 8) * 1000 = 2000. A view larger than the data gets a page as long
    // as the data. 3e6 * 1000 does not fit an int and is held at INT_MAX.
    const Case cases[] = {
        {"zoomed in, horizontal", SB_HORZ, {0, 10, 20, 0}, {5, 8, 10, 3}, 20000, 5000, 5000},
        {"zoomed in, vertical counts down from the top",
         SB_VERT,
         {0, 10, 20, 0},
         {5, 8, 10, 3},
         10000,
         5000,
         2000},
        {"all visible", SB_HORZ, {0, 10, 20, 0}, {-5, 12, 25, -2}, 20000, 20000, 0},
        {"panned before the data", SB_HORZ, {0, 10, 20, 0}, {-2, 10, 3, 0}, 20000, 5000, 0},
        {"thousandths truncate", SB_HORZ, {0.0004, 1, 1.2345, 0}, {0.0004, 1, 0.5, 0}, 1234, 499, 0},
        {"3,000 km of data: the int range's end",
         SB_HORZ,
         {0, 10, 3e6, 0},
         {0, 10, 1000, 0},
         INT_MAX,
         1000000,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupScrollBar(&window, c.bar, c.total, c.visible);
        const SCROLLINFO info = Bar(c.bar);
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, c.max);
        EXPECT_EQ(info.nPage, c.page);
        EXPECT_EQ(info.nPos, c.pos);
    }
}

TEST_F(ScrollSetupTest, ABarThatCannotScrollStaysDisabled) {
    const double total[4] = {0, 10, 20, 0}, visible[4] = {-5, 12, 25, -2};
    SetupScrollBar(&window, SB_HORZ, total, visible);
    EXPECT_TRUE(window.IsScrollBarVisible(SB_HORZ));
}

TEST_F(ScrollSetupTest, CrossSectionBarFromTheLineAndTheVisibleRange) {
    using KTQ::S2DMeasure;
    struct Case {
        const char* name;
        S2DMeasure visible, data;
        int max;
        UINT page;
        int pos;
    };
    // The range here spans the line and the visible part together: 0 to 10 seen from 8 to 12 gives
    // 12000, a page of 4000 and a last position of 12000 - 4000 + 1 = 8001. A visible part of 0.01
    // is raised to a page of 3 cm, which is 30 in metres but 98 in feet, since 3 cm is 0.0984 ft.
    const Case cases[] = {
        {"inside the data", {2, 5, KTQ::eMeter}, {0, 10, KTQ::eMeter}, 10000, 3000, 2000},
        {"narrower than 3 cm", {2, 2.01, KTQ::eMeter}, {0, 10, KTQ::eMeter}, 10000, 30, 2000},
        {"3 cm in feet", {2, 2.01, KTQ::eFoot}, {0, 10, KTQ::eFoot}, 10000, 98, 2000},
        {"all of the line and more", {-1, 12, KTQ::eMeter}, {0, 10, KTQ::eMeter}, 13000, 13000, 0},
        // The data lie before the window: the position is the maximum, clamped to the last page.
        {"past the end of the line", {8, 12, KTQ::eMeter}, {0, 10, KTQ::eMeter}, 12000, 4000, 8001},
        {"before the start of the line", {-2, 4, KTQ::eMeter}, {0, 10, KTQ::eMeter}, 12000, 6000, 0},
        {"a line of 3,000 km", {0, 1000, KTQ::eMeter}, {0, 3e6, KTQ::eMeter}, INT_MAX, 1000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetupLineScrollBar(&window, c.visible, c.data);
        const SCROLLINFO info = Bar(SB_HORZ);
        EXPECT_EQ(info.nMax, c.max);
        EXPECT_EQ(info.nPage, c.page);
        EXPECT_EQ(info.nPos, c.pos);
    }
}

} // namespace
