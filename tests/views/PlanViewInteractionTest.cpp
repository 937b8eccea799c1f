/*
 * Drives a plan view as a user would, with mouse messages, scroll codes and commands, and checks
 * what becomes of the map, the document and the settings. The zoom, pan and scroll tests paint
 * first, read the requested world rectangle, act, and read it again. World y grows upwards while
 * window y grows downwards, hence the opposite signs in the vertical checks. The scroll bars
 * belong to the parent frame and count in thousandths of a metre, so their values are divided by
 * 1000 before they are compared with world coordinates.
 */
#include "PlanViewFixture.h"
#include "ViewTestDoubles.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/QSFFocusList.h"
#include "karvel/views/ViewCommands.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/DesktopProvider.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace {

using PlanViewInteractionTest = PlanViewFixture;

// Sides are passed in the order left, top, right, bottom; for a world rectangle top is the larger
// y. The tolerance absorbs rounding in the conversions between pixels and metres.
void ExpectRect(const KTQ::SRectMeasure& r, double left, double top, double right, double bottom) {
    EXPECT_NEAR(r.left, left, 1e-6);
    EXPECT_NEAR(r.top, top, 1e-6);
    EXPECT_NEAR(r.right, right, 1e-6);
    EXPECT_NEAR(r.bottom, bottom, 1e-6);
}

// Takes any window, but the tests pass the frame, since the view sets its parent's bars and not
// its own.
SCROLLINFO Bar(CWnd& window, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    window.GetScrollInfo(bar, &info, SIF_ALL);
    return info;
}

// The expected rectangle comes from the view's own DeviceToWorld, applied to the band's corners
// before the drag, so the test needs no knowledge of the scale.
TEST_F(PlanViewInteractionTest, AZoomBandZoomsToTheWorldUnderIt) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const CRect data = plan->GetDataRect();
    struct Case {
        const char* name;
        CPoint from, to;
        bool zooms;
    };
    // The first two rows are the same 50 by 30 pixel band drawn in opposite directions and must
    // give the same result. The third is 50 pixels high but 2 wide, which shows that one narrow
    // side is enough to refuse the zoom.
    const Case cases[] = {
        {"a band inside the data", data.TopLeft() + CPoint(10, 10), data.TopLeft() + CPoint(60, 40), true},
        {"drawn backwards", data.TopLeft() + CPoint(60, 40), data.TopLeft() + CPoint(10, 10), true},
        {"2 pixels wide zooms nothing", data.TopLeft() + CPoint(10, 10), data.TopLeft() + CPoint(12, 60),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Returns to the unzoomed view, so that a row does not start from the rectangle the
        // previous one left behind.
        plan->OnZoomGrid();
        Paint(plan);
        const KTQ::SRectMeasure before = plan->GetPlanMap().GetRequestedDimensions();
        CRect band(c.from, c.to);
        // The backwards row gives a rectangle whose left exceeds its right; normalizing swaps the
        // sides so that a is the upper left corner and b the lower right.
        band.NormalizeRect();
        // Both corners must be converted now: a successful zoom changes the mapping, and the same
        // pixels would then name other world points.
        const KTQ::S2DMeasure a = plan->DeviceToWorld(band.TopLeft());
        const KTQ::S2DMeasure b = plan->DeviceToWorld(band.BottomRight());
        plan->OnZoomSelect();
        Mouse(plan, WM_LBUTTONDOWN, c.from, MK_LBUTTON);
        Mouse(plan, WM_MOUSEMOVE, c.to, MK_LBUTTON);
        Mouse(plan, WM_LBUTTONUP, c.to);
        // Holds for the narrow band too: the view counts as zoomed although its rectangle stays as
        // it was.
        EXPECT_TRUE(plan->IsZoomed());
        // One band uses up the zoom mode; a second would need OnZoomSelect again.
        EXPECT_EQ(app.mouseMode, eMouseNone);
        const KTQ::SRectMeasure after = plan->GetPlanMap().GetRequestedDimensions();
        if (c.zooms)
            ExpectRect(after, a.x, a.y, b.x, b.y);
        else
            ExpectRect(after, before.left, before.top, before.right, before.bottom);
    }
}

// Checks the limit applied when a band starts outside the data: the left side moves to the data's
// edge, and the width becomes that of the view, not that of the 78 pixel band.
TEST_F(PlanViewInteractionTest, ABandLeftOfTheDataStartsAtItsEdgeAsWideAsTheView) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const KTQ::SRectMeasure d = doc->GetProcessParams()->DataLimit;
    // Panned so that the view begins 1 m left of the data.
    KTQ::SRectMeasure r = plan->GetPlanMap().GetRequestedDimensions();
    // Left and right move by the same amount, so the width, and with it the scale, is kept.
    r.left -= 1.0;
    r.right -= 1.0;
    plan->GetPlanMap().SetRequestedDimensions(r, nullptr, eTopLeft);
    Paint(plan);
    // Read after the repaint, so that the bar describes the panned view. The page is the visible
    // width: 4000 units would be 4 m.
    const double page = Bar(frame, SB_HORZ).nPage / 1000.0;
    const CRect data = plan->GetDataRect();
    plan->OnZoomSelect();
    // The press is 2 pixels into a view that begins 1 m left of the data, so the band starts
    // outside it.
    Mouse(plan, WM_LBUTTONDOWN, data.TopLeft() + CPoint(2, 10), MK_LBUTTON);
    Mouse(plan, WM_LBUTTONUP, data.TopLeft() + CPoint(80, 60));
    const KTQ::SRectMeasure after = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_NEAR(after.left, d.left, 1e-9);
    EXPECT_NEAR(after.right, d.left + page, 1e-9);
}

// Zooming in keeps 0.8 of each side and zooming out must undo exactly that: a width of 10 m would
// become 8 m and then 10 m again. An outward factor of 1.2 would give 9.6 m and fail.
TEST_F(PlanViewInteractionTest, ZoomInThenOutRestoresTheRectangle) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const KTQ::SRectMeasure before = plan->GetPlanMap().GetRequestedDimensions();
    plan->OnZoomZoomin();
    const KTQ::SRectMeasure in = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_NEAR(in.right - in.left, 0.8 * (before.right - before.left), 1e-9);
    // The sum of left and right is twice the centre, so equal sums mean that the centre did not
    // move.
    EXPECT_NEAR(in.left + in.right, before.left + before.right, 1e-9) << "about the same centre";
    EXPECT_TRUE(plan->IsZoomed());
    plan->OnZoomZoomout();
    const KTQ::SRectMeasure out = plan->GetPlanMap().GetRequestedDimensions();
    ExpectRect(out, before.left, before.top, before.right, before.bottom);
    plan->OnZoomGrid();
    EXPECT_FALSE(plan->IsZoomed());
}

// Follows the mouse mode through a whole drag: armed by the command, panning while the button is
// down, and armed again after the release, so that another drag can follow without a new command.
TEST_F(PlanViewInteractionTest, APanDragMovesTheWorldWithTheMouse) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const KTQ::SRectMeasure before = plan->GetPlanMap().GetRequestedDimensions();
    const double s = plan->GetScale().value;
    const CPoint start = plan->GetDataRect().CenterPoint();
    plan->OnViewPan();
    ASSERT_EQ(app.mouseMode, eMousePanArmed);
    Mouse(plan, WM_LBUTTONDOWN, start, MK_LBUTTON);
    EXPECT_EQ(app.mouseMode, eMousePanning);
    Mouse(plan, WM_MOUSEMOVE, start + CPoint(15, 5), MK_LBUTTON);
    Mouse(plan, WM_MOUSEMOVE, start + CPoint(30, 20), MK_LBUTTON);
    // The outline's offset is measured from the press, not added up over the moves: after (15, 5)
    // and (30, 20) it stands at (30, 20), not at (45, 25).
    EXPECT_EQ(plan->GetBandRect().TopLeft(), plan->GetDataRect().TopLeft() + CPoint(30, 20))
        << "the outline follows";
    Mouse(plan, WM_LBUTTONUP, start + CPoint(30, 20));
    EXPECT_EQ(app.mouseMode, eMousePanArmed);
    EXPECT_TRUE(plan->IsZoomed());
    // Dragged right and down: the view shows what lies left and above; past the data's edge all the same.
    const KTQ::SRectMeasure after = plan->GetPlanMap().GetRequestedDimensions();
    const double tolerance = 1.5 / s; // the data rectangle's edge lies within a pixel of the world's
    // Pixels divided by the scale give metres. At 50 pixels per metre, 30 pixels to the right
    // would lower left by 0.6 m and 20 pixels down would raise top by 0.4 m.
    EXPECT_NEAR(after.left, before.left - 30 / s, tolerance);
    EXPECT_NEAR(after.top, before.top + 20 / s, tolerance);
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 1e-9);
}

// Calls the scroll handlers directly and compares the rectangle with the data limits and the page
// sizes. The steps build on each other: the line step starts from the bottom position and the page
// step from the left end.
TEST_F(PlanViewInteractionTest, ScrollCodesMoveTheRequestedRectangle) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    // Two steps leave 0.8 * 0.8 = 0.64 of each side, so the view is smaller than before and has
    // room to scroll.
    plan->OnZoomZoomin();
    plan->OnZoomZoomin();
    Paint(plan);
    const KTQ::SRectMeasure d = doc->GetProcessParams()->DataLimit;
    const double vPage = Bar(frame, SB_VERT).nPage / 1000.0;
    const double hPage = Bar(frame, SB_HORZ).nPage / 1000.0;
    // A page of zero would make the checks below pass without showing that the height is kept.
    ASSERT_GT(vPage, 0.0);
    plan->OnVScroll(SB_TOP, 0, nullptr);
    KTQ::SRectMeasure r = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_NEAR(r.top, d.top, 1e-9);
    EXPECT_NEAR(r.bottom, d.top - vPage, 1e-9);
    // The bar's minimum stands for the largest y, as the bar counts downwards.
    EXPECT_EQ(Bar(frame, SB_VERT).nPos, Bar(frame, SB_VERT).nMin);
    plan->OnVScroll(SB_BOTTOM, 0, nullptr);
    r = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_NEAR(r.bottom, d.bottom, 1e-9);
    EXPECT_NEAR(r.top, d.bottom + vPage, 1e-9);
    plan->OnVScroll(SB_LINEUP, 0, nullptr);
    // One line step is 0.01 m, ten units of the bar.
    EXPECT_NEAR(plan->GetPlanMap().GetRequestedDimensions().top, d.bottom + vPage + 0.01, 1e-9)
        << "up is larger y";
    plan->OnHScroll(SB_LEFT, 0, nullptr);
    r = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_NEAR(r.left, d.left, 1e-9);
    EXPECT_NEAR(r.right, d.left + hPage, 1e-9);
    plan->OnHScroll(SB_PAGERIGHT, 0, nullptr);
    EXPECT_NEAR(plan->GetPlanMap().GetRequestedDimensions().left, d.left + hPage, 1e-9);
}

// Clicks one pixel outside the line's rectangle and then on its left edge, so the test fixes the
// exact border of the area that picks a line.
TEST_F(PlanViewInteractionTest, AClickWithinTheMarginPicksTheLine) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const auto* block = doc->m_QsfGprDataFiles.GetDataBlock();
    // The first Y line, clicked half-way between two X lines, where only its rectangle lies.
    int yLine = -1;
    KTQ::CQsfDataBlockInterface::SLineInfo info;
    // The survey has five lines, three X and two Y. The loop ends at the first Y line, and yLine
    // stays -1 if there is none, which the assertion below catches.
    for (int line = 0; line < 5 && yLine < 0; ++line)
        if (block->GetLineInfo(&info, line, -1, 0, 1) && info.type == eYLine)
            yLine = line;
    ASSERT_GE(yLine, 0);
    const SDeviceLines& lines = plan->GetDeviceLines();
    const CRect rect = lines.rects[yLine];
    // The X lines are 2 m apart, so y = 1.0 lies midway between two of them and no X line's
    // rectangle competes for the click.
    const int y = WorldToDevice(plan, info.coordinates[0], 1.0).y;
    const int lineX = WorldToDevice(plan, info.coordinates[0], 1.0).x;
    EXPECT_GT(lineX - rect.left, 1) << "a margin of about 1 mm";
    // Clears the selection, so that a line number found later can come only from the clicks below.
    doc->GetLinePosition()->line = -1;
    // The release alone is sent, without a press: picking happens when the button goes up.
    Mouse(plan, WM_LBUTTONUP, CPoint(rect.left - 1, y));
    EXPECT_EQ(doc->GetLinePosition()->line, -1) << "beside the margin: nothing";
    Mouse(plan, WM_LBUTTONUP, CPoint(rect.left, y));
    EXPECT_EQ(doc->GetLinePosition()->line, yLine);
    EXPECT_EQ(plan->GetLinePosition().lineType, eYLine);
    ASSERT_EQ(doc->m_FocusList.entries.GetSize(), 1);
    EXPECT_EQ(doc->m_FocusList.entries[0]->line, yLine);
}

// The steps go to round values and are not plain additions: without a key 37 goes to the next
// multiple of 5, 40 or 35; with Shift to a multiple of 10, 30; with Ctrl by one, to 38. Results
// stay within 0 to 100.
TEST_F(PlanViewInteractionTest, ContrastAndSensitivitySteps) {
    OpenPlanView* plan = MakeView();
    HeldKeys keys;
    SViewSettings& v = *doc->GetViewSettings();
    struct Case {
        const char* name;
        int start;
        UINT command;
        int key; // 0: none
        int expected;
    };
    const Case cases[] = {
        {"sensitivity 37 up", 37, ID_SENSITIVITY_INCREASE, 0, 40},
        {"sensitivity 37 down", 37, ID_SENSITIVITY_DECREASE, 0, 35},
        {"sensitivity 98 up stops at 100", 98, ID_SENSITIVITY_INCREASE, VK_SHIFT, 100},
        {"contrast 37 up with Ctrl", 37, ID_CONTRAST_INCREASE, VK_CONTROL, 38},
        {"contrast 37 down with Shift", 37, ID_CONTRAST_DECREASE, VK_SHIFT, 30},
        {"contrast 3 down stops at 0", 3, ID_CONTRAST_DECREASE, VK_SHIFT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Releases the key of the previous row; a Shift left held would turn the next row's step
        // into one of ten.
        keys.down.clear();
        if (c.key)
            keys.down.insert(c.key);
        // Picks which of the two settings the row starts from and is checked against, as the
        // commands for both share one table.
        const bool sensitivity = c.command == ID_SENSITIVITY_INCREASE || c.command == ID_SENSITIVITY_DECREASE;
        (sensitivity ? v.Slice_Sensitivity : v.Slice_Contrast) = c.start;
        plan->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(sensitivity ? v.Slice_Sensitivity : v.Slice_Contrast, c.expected);
    }
    keys.down.clear();
    struct Enabling {
        UINT command;
        int value;
        bool enabled;
    };
    // A command is greyed at the limit it moves towards and available one step before it: increase
    // at 100 is off, at 99 on.
    const Enabling enablings[] = {{ID_SENSITIVITY_INCREASE, 100, false}, {ID_SENSITIVITY_INCREASE, 99, true},
                                  {ID_SENSITIVITY_DECREASE, 0, false},   {ID_SENSITIVITY_DECREASE, 1, true},
                                  {ID_CONTRAST_INCREASE, 100, false},    {ID_CONTRAST_DECREASE, 0, false}};
    for (const Enabling& e : enablings) {
        SCOPED_TRACE(testing::Message() << e.command << " at " << e.value);
        const bool sensitivity = e.command == ID_SENSITIVITY_INCREASE || e.command == ID_SENSITIVITY_DECREASE;
        (sensitivity ? v.Slice_Sensitivity : v.Slice_Contrast) = e.value;
        RecordedUI ui;
        ui.m_nID = e.command;
        // Asks for the command's state by the route a menu uses; the handler enables or greys the
        // recording object instead of a real menu item.
        plan->OnCmdMsg(e.command, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(ui.enabled, e.enabled);
    }
}

// The defaults are sensitivity 100 and contrast 0. Starting from exactly these, the command must
// leave the document's settings marked unchanged; only the later contrast of 20 gives it something
// to reset.
TEST_F(PlanViewInteractionTest, ApplyDefaultSendsNothingWhenNothingChanges) {
    OpenPlanView* plan = MakeView();
    SViewSettings& v = *doc->GetViewSettings();
    v.Slice_Sensitivity = 100;
    v.Slice_Contrast = 0;
    plan->OnApplyDefault();
    EXPECT_TRUE(doc->IsSettingsUnchanged());
    v.Slice_Contrast = 20;
    plan->OnApplyDefault();
    EXPECT_EQ(v.Slice_Contrast, 0);
    EXPECT_FALSE(doc->IsSettingsUnchanged());
}

// Toggles each switch off and on again, and compares the view's state with the value stored under
// the View section after each step.
TEST_F(PlanViewInteractionTest, DisplaySwitchesAreWrittenToTheSettingsFile) {
    OpenPlanView* plan = MakeView();
    struct Case {
        const char* key;
        std::function<void()> toggle;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"Slice", [&] { plan->OnShowSlice(); }, [&] { return plan->IsSliceShown(); }},
        {"Lines", [&] { plan->OnViewShowlines(); }, [&] { return plan->AreLinesShown(); }},
        {"FidsVisible", [&] { plan->ToggleFid(); }, [&] { return plan->AreFiducialsShown(); }},
        {"FidTextVisible", [&] { plan->OnDisplayFiducialTxt(); },
         [&] { return plan->AreFiducialTextsShown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.shown()) << "Y by default";
        c.toggle();
        EXPECT_FALSE(c.shown());
        // The fallback "?" is neither N nor Y, so a key that was never written fails the check
        // instead of passing for a default.
        EXPECT_STREQ(app.ini.ReadIni("View", c.key, CString("?")).GetString(), "N");
        c.toggle();
        EXPECT_STREQ(app.ini.ReadIni("View", c.key, CString("?")).GetString(), "Y");
    }
}

// Checks the dependency between the switches: fiducial texts need fiducials, and fiducials need
// the lines.
TEST_F(PlanViewInteractionTest, FiducialCommandsFollowTheLinesAndTheFiducials) {
    OpenPlanView* plan = MakeView();
    plan->OnUpdate(nullptr, kHintLine, nullptr); // takes up the project's fiducials
    // Returns the pair (enabled, checked) for a command, with the check mark reduced to a bool so
    // that pairs compare directly.
    auto state = [&](UINT command) {
        RecordedUI ui;
        ui.m_nID = command;
        plan->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return std::make_pair(ui.enabled, ui.checked != 0);
    };
    EXPECT_EQ(state(ID_VIEW_SHOWFIDUCIALS), std::make_pair(true, true));
    EXPECT_EQ(state(ID_VIEW_SHOWFIDUCIALTEXT), std::make_pair(true, true));
    plan->ToggleFid();
    EXPECT_EQ(state(ID_VIEW_SHOWFIDUCIALS), std::make_pair(true, false));
    EXPECT_EQ(state(ID_VIEW_SHOWFIDUCIALTEXT), std::make_pair(false, false))
        << "greyed while fiducials are off";
    // Fiducials are switched on again first, so the greying seen next is due to the hidden lines
    // alone. The check mark goes too, although the fiducial switch is on.
    plan->ToggleFid();
    plan->OnViewShowlines();
    EXPECT_EQ(state(ID_VIEW_SHOWFIDUCIALS), std::make_pair(false, false))
        << "greyed while the lines are hidden";
}

// Once zoomed in, a pan inside the data scrolls the plan map by the distance dragged.
TEST_F(PlanViewInteractionTest, APanAfterZoomingInScrollsByTheDistanceDragged) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    // Shrinks the view to 0.64 of its width and height about the centre, so that data lies beyond
    // its edges and a short pan stays inside.
    plan->OnZoomZoomin();
    plan->OnZoomZoomin();
    Paint(plan);
    const KTQ::SRectMeasure before = plan->GetPlanMap().GetRequestedDimensions();
    const double s = plan->GetScale().value;
    const CPoint start = plan->GetDataRect().CenterPoint();
    plan->OnViewPan();
    Mouse(plan, WM_LBUTTONDOWN, start, MK_LBUTTON);
    Mouse(plan, WM_MOUSEMOVE, start + CPoint(-20, 10), MK_LBUTTON);
    Mouse(plan, WM_LBUTTONUP, start + CPoint(-20, 10));
    const KTQ::SRectMeasure after = plan->GetPlanMap().GetRequestedDimensions();
    // Dragged left and down: the view moves right and up over the data, to within a pixel; it
    // keeps its size to within a scroll unit.
    const double pixel = 1.0 / s;
    EXPECT_NEAR(after.left, before.left + 20 * pixel, pixel);
    EXPECT_NEAR(after.top, before.top + 10 * pixel, pixel);
    // Sizes are compared to 0.001 m, one scroll unit, because a pan inside the data goes through
    // the scroll positions.
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 1e-3);
    EXPECT_NEAR(after.top - after.bottom, before.top - before.bottom, 1e-3);
    EXPECT_EQ(app.mouseMode, eMousePanArmed);
}

// The thumb's messages name where it is, not how far it went since the last one: two of them
// before a repaint move the map once, to where the thumb is.
TEST_F(PlanViewInteractionTest, ThumbDragsMoveToTheThumbHoweverManyMessagesComeBeforeARepaint) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    plan->OnZoomZoomin();
    plan->OnZoomZoomin();
    Paint(plan);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCOPED_TRACE(bar == SB_HORZ ? "horizontal" : "vertical");
        const KTQ::SRectMeasure before = plan->GetPlanMap().GetRequestedDimensions();
        const int start = Bar(frame, bar).nPos;
        // Both positions count from the same start, as the map is not repainted between the two
        // messages.
        for (int track : {start + 300, start + 500}) {
            // Puts the position into the window's scroll record as well as into the message, so
            // the two sources agree whichever the handler reads.
            frame.m_hWnd->scroll[bar].trackPos = track;
            if (bar == SB_HORZ)
                plan->OnHScroll(SB_THUMBTRACK, UINT(track), nullptr);
            else
                plan->OnVScroll(SB_THUMBTRACK, UINT(track), nullptr);
        }
        const KTQ::SRectMeasure after = plan->GetPlanMap().GetRequestedDimensions();
        if (bar == SB_HORZ) {
            // The last thumb position is 500 units from the start, or 0.5 m. Adding up both
            // messages would give 300 + 500 units, or 0.8 m.
            EXPECT_NEAR(after.right, before.right + 0.5, 1e-9);
            EXPECT_NEAR(after.right - after.left, before.right - before.left, 1e-3) << "a scroll unit";
        } else {
            EXPECT_NEAR(after.top, before.top - 0.5, 1e-9) << "down the bar is towards smaller y";
            EXPECT_NEAR(after.top - after.bottom, before.top - before.bottom, 1e-3) << "a scroll unit";
        }
        // The bar's own position is compared after the repaint, which also leaves the view settled
        // before the other bar takes its turn.
        Paint(plan);
        EXPECT_EQ(Bar(frame, bar).nPos, start + 500) << "the bar shows where the map is";
    }
}

// Starts at slice 1, so that there is a neighbour on both sides, then runs into each end and turns
// the wheel once more.
TEST_F(PlanViewInteractionTest, TheMouseWheelStepsThroughTheSlicesAndStopsAtTheEnds) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const int last = doc->GetLineManager()->m_sliceList.GetSize() - 1;
    ASSERT_GE(last, 2);
    const CPoint over = plan->GetDataRect().CenterPoint();
    // Sends one wheel message and returns the slice then current. The 16-bit cast keeps a negative
    // turn inside its word: one notch towards the user is -120, or 0xFF88, which becomes
    // 0xFF880000 after the shift.
    auto wheel = [&](int notches) {
        // The turn in the high word, 120 a notch; towards the user is negative.
        const WPARAM turn = WPARAM(std::uint16_t(short(notches * 120))) << 16;
        plan->SendMessage(WM_MOUSEWHEEL, turn, MAKELPARAM(over.x, over.y));
        return doc->GetCurrentSlice(false);
    };
    doc->SelectSlice(plan, 1);
    EXPECT_EQ(wheel(-1), 2) << "towards the user: deeper";
    EXPECT_EQ(wheel(1), 1);
    EXPECT_EQ(wheel(1), 0);
    EXPECT_EQ(wheel(1), 0) << "the first slice stays";
    doc->SelectSlice(plan, last);
    EXPECT_EQ(wheel(-1), last) << "the last slice stays";
    // The view's own selection must agree with the document's slice number, not just the latter
    // stay put.
    EXPECT_EQ(plan->GetSliceSelection().slice, last);
}

// Leaving the window takes back the cross-hair and a band being dragged, and empties the panes.
TEST_F(PlanViewInteractionTest, LeavingTheWindowLeavesNoCrossOrBandOnTheScreen) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const CRect data = plan->GetDataRect();
    CRect client;
    plan->GetClientRect(&client);
    // Copies the whole client area pixel by pixel from a window DC, so two shots are equal only if
    // nothing at all is left on the screen.
    auto shot = [&] {
        std::vector<COLORREF> pixels;
        CDC* dc = plan->GetDC();
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                pixels.push_back(dc->GetPixel(x, y));
        plan->ReleaseDC(dc);
        return pixels;
    };
    // The painted view before any mouse message is the reference for all later shots.
    const std::vector<COLORREF> shown = shot();
    const CPoint inside = data.CenterPoint();
    Mouse(plan, WM_MOUSEMOVE, inside);
    // Without this check the comparison after the leave would also pass if no cross-hair had been
    // drawn in the first place.
    ASSERT_NE(shot(), shown) << "the cross-hair is drawn";
    plan->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(shot(), shown) << "the cross-hair is taken back";

    // The second round repeats the leave in the middle of a drag, when the band has to be removed
    // together with the cross-hair.
    plan->OnZoomSelect();
    Mouse(plan, WM_LBUTTONDOWN, inside, MK_LBUTTON);
    Mouse(plan, WM_MOUSEMOVE, inside + CPoint(40, 30), MK_LBUTTON);
    ASSERT_NE(shot(), shown) << "the band and the cross are drawn";
    plan->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(shot(), shown) << "neither band nor cross is left";
    // The release arrives after the leave and must not complete the zoom; the 40 by 30 pixel band
    // would otherwise be large enough for one.
    Mouse(plan, WM_LBUTTONUP, inside + CPoint(40, 30));
    EXPECT_FALSE(plan->IsZoomed()) << "the band ended with the leaving";
}

} // namespace
