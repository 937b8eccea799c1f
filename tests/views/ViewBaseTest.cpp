/*
 * Drives a view over the fixture's document with keys, commands and mouse messages, then reads the
 * outcome from the view, the document's selection and line position, the application's mouse mode,
 * the clipboard and the status panes. The mouse mode belongs to the application, so it is shared
 * by the views of a test. Sent messages act at once, while the messages a view posts to itself
 * wait until RunPosted. Every test closes its views with DestroyWindow before the fixture goes.
 */
#include "karvel/views/Cursor.h"
#include "karvel/views/MeasureTool.h"
#include "karvel/views/ViewCommands.h"

#include "ViewFixture.h"
#include "ViewTestDoubles.h"

#include "platform/gui/CCmdUI.h"
#include "platform/win/DesktopProvider.h"

#include <set>

namespace {

using ViewBaseTest = ViewFixture;

TEST_F(ViewBaseTest, SliceNavigationStaysInsideTheList) {
    struct Case {
        const char* name;
        int slices;
        int start; // -1: the view has no current slice
        int key;
        int selected; // -2: the document was not asked
    };
    const Case cases[] = {
        {"Page Down on the last slice keeps it", 4, 3, VK_NEXT, 3},
        {"Page Down without a slice takes the first", 4, -1, VK_NEXT, 0},
        {"Page Down moves down", 4, 1, VK_NEXT, 2},
        {"Page Up on the first slice keeps it", 4, 0, VK_PRIOR, 0},
        {"Page Up moves up", 4, 2, VK_PRIOR, 1},
        {"End without a slice does nothing", 4, -1, VK_END, -2},
        {"Home without a slice does nothing", 4, -1, VK_HOME, -2},
        {"End takes the last slice", 4, 1, VK_END, 3},
        {"Home takes the first slice", 4, 2, VK_HOME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSlices(c.slices);
        TestView* view = MakeView();
        // A negative index is ignored, so for a start of -1 the view keeps the state it was made
        // with, which is no current slice. That is why each case makes its own view: a reused one
        // would still hold the slice of the case before.
        view->SetCurrentSlice(c.start);
        ASSERT_EQ(view->ClampCurrentSlice(), c.start);
        // The marker -2 is no index the navigation can produce. If it survives the key press, the
        // selection was not written, which tells "does nothing" apart from "selects the same slice
        // again", as Page Down on the last slice does.
        doc.GetSelection()->m_slice.slice = -2;
        PressKey(view, c.key);
        EXPECT_EQ(doc.GetSelection()->m_slice.slice, c.selected);
        view->DestroyWindow();
    }
}

TEST_F(ViewBaseTest, CurrentSliceIsClampedToTheList) {
    TestView* view = MakeView();
    view->SetCurrentSlice(10);
    EXPECT_EQ(view->ClampCurrentSlice(), 3) << "past the end: the last slice";
    // Slice 3 of the fixture covers 3 * 5 = 15 to 20 ns. The same start is expected again after
    // the list is emptied: the index then becomes -1, but the time range last taken from a slice
    // is kept.
    EXPECT_DOUBLE_EQ(view->GetSliceSelection().timeRange.x, 15.0);
    view->SetCurrentSlice(-4);
    EXPECT_EQ(view->ClampCurrentSlice(), 3) << "a negative index is ignored";
    SetSlices(0);
    view->SetCurrentSlice(1);
    EXPECT_EQ(view->GetSliceSelection().slice, -1);
    EXPECT_DOUBLE_EQ(view->GetSliceSelection().timeRange.x, 15.0) << "the range stays";
    // A RecordedUI starts enabled, so a false afterwards proves that the handler switched the
    // command off.
    RecordedUI up, down;
    view->OnUpdateNavigationSliceup(&up);
    view->OnUpdateNavigationSlicedown(&down);
    EXPECT_FALSE(up.enabled);
    EXPECT_FALSE(down.enabled);
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, LineNavigationWrapsAndFollowsTheSlicedDirections) {
    TestView* view = MakeView();
    // Three X lines and two Y lines; lines of the grid are numbered X lines first.
    struct Case {
        const char* name;
        int xySlice;
        int key;
        int startIndex;
        int lineType;
        int expectedIndex; // -1: nothing happens
    };
    const Case cases[] = {
        {"Right on the last Y line wraps to the first", 2, VK_RIGHT, 1, eYLine, 0},
        {"Left on the first Y line wraps to the last", 2, VK_LEFT, 0, eYLine, 1},
        {"Down on the first X line wraps to the last", 2, VK_DOWN, 0, eXLine, 2},
        {"Up moves to the next X line", 2, VK_UP, 0, eXLine, 1},
        {"X lines only: no Y navigation", 0, VK_RIGHT, 0, eYLine, -1},
        {"Y lines only: no X navigation", 1, VK_UP, 0, eXLine, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.GetProcessParams()->XY_Slice = c.xySlice;
        const int first = c.lineType == eXLine ? 0 : 3;
        view->SetCurrentLine(first + c.startIndex, 0);
        // As with the slices, an impossible value marks the document's line, so an unchanged -5
        // shows that a key for a direction that is not sliced wrote nothing.
        doc.GetLinePosition()->line = -5;
        PressKey(view, c.key);
        if (c.expectedIndex < 0) {
            EXPECT_EQ(doc.GetLinePosition()->line, -5);
            RecordedUI ui;
            if (c.lineType == eYLine)
                view->OnUpdateNavigationLinerightleft(&ui);
            else
                view->OnUpdateNavigationLineupdown(&ui);
            EXPECT_FALSE(ui.enabled);
            continue;
        }
        EXPECT_EQ(view->GetLinePosition().lineType, c.lineType);
        EXPECT_EQ(view->GetLinePosition().indexOfType[c.lineType], c.expectedIndex);
        EXPECT_EQ(doc.GetLinePosition()->line, first + c.expectedIndex);
        EXPECT_EQ(doc.GetLinePosition()->lineSet, 0);
    }
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, AdjustStepMovesToTheNextMultiple) {
    HeldKeys keys;
    TestView* view = MakeView();
    struct Case {
        int value;
        int key; // 0: none
        bool increase;
        int step;
    };
    // Ctrl works in units of 1, Shift in tens and no key in fives. From 37, Shift goes up 3 to 40
    // or down 7 to 30. A value already on a multiple moves a whole unit, 40 to 45 without a key,
    // so the step is not 0 there and the value cannot get stuck. From 0 downwards the result is
    // -5, whose remainder by 5 is still 0.
    const Case cases[] = {{37, VK_CONTROL, true, 1}, {37, VK_SHIFT, true, 3}, {37, VK_SHIFT, false, 7},
                          {37, 0, true, 3},          {37, 0, false, 2},       {40, 0, true, 5},
                          {40, VK_SHIFT, false, 10}, {100, 0, true, 5},       {0, 0, false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " key " + std::to_string(c.key) +
                     (c.increase ? " up" : " down"));
        keys.down.clear();
        if (c.key)
            keys.down.insert(c.key);
        EXPECT_EQ(view->GetAdjustStep(c.value, c.increase), c.step);
        // The value moves to the next multiple of the key's unit, never past it.
        const int unit = c.key == VK_CONTROL ? 1 : c.key == VK_SHIFT ? 10 : 5;
        const int moved = c.increase ? c.value + c.step : c.value - c.step;
        EXPECT_EQ(moved % unit, 0) << moved;
        EXPECT_GT(c.step, 0);
        EXPECT_LE(c.step, unit);
    }
    keys.down = {VK_SHIFT, VK_CONTROL};
    EXPECT_EQ(view->GetAdjustStep(37, true), 1) << "Ctrl wins";
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, ToolModesFollowTheCommandsAndTheButtons) {
    TestView* view = MakeView();
    // The steps of this test build on each other: each starts in the mode the previous one left,
    // so their order matters. Pan stays armed after the button is released (2, 3, then 2 again),
    // whereas a zoom band is used up by one drag and returns the mode to 0.
    auto command = [view](UINT id) { view->SendMessage(WM_COMMAND, id); };
    command(ID_ZOOM_SELECT);
    EXPECT_EQ(app.mouseMode, 1);
    command(ID_VIEW_PAN);
    EXPECT_EQ(app.mouseMode, 2);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
    EXPECT_EQ(app.mouseMode, 3) << "panning while the button is held";
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(80, 90));
    EXPECT_EQ(app.mouseMode, 2);
    EXPECT_EQ(view->GetPanRect(), CRect(50, 60, 80, 90));
    command(ID_VIEW_PAN);
    EXPECT_EQ(app.mouseMode, 0) << "Pan again disarms it";
    command(ID_ZOOM_SELECT);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    EXPECT_EQ(app.mouseMode, 0);
    EXPECT_EQ(view->GetZoomBand(), CRect(40, 30, 100, 100)) << "normalised";
    command(ID_MEASURE);
    EXPECT_EQ(app.mouseMode, 4);
    command(ID_ZOOM_ZOOMIN);
    EXPECT_EQ(app.mouseMode, 0);
    EXPECT_TRUE(view->IsZoomed());
    command(ID_ZOOM_GRID);
    EXPECT_FALSE(view->IsZoomed());
    // The two button releases only posted their messages. They are delivered here, in the order of
    // the drags, and this has to happen while the view's window still exists.
    RunPosted();
    EXPECT_EQ(view->posted, (std::vector<UINT>{WM_KVL_PAN, WM_KVL_ZOOMBAND}));
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, ABandOrAPanEndsWithAMessageToTheViewItself) {
    TestView* view = MakeView();
    // Whatever the making of the view may have posted is delivered and dropped first, so that the
    // count of 1 below covers the click alone. A press and release at one point must still post
    // the message, although the band is empty.
    RunPosted();
    view->posted.clear();
    app.mouseMode = 1;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 70));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(70, 70));
    RunPosted();
    ASSERT_EQ(view->posted.size(), 1u);
    EXPECT_EQ(view->posted[0], WM_KVL_ZOOMBAND) << "not WM_COMMAND 1281, the document's load-error command";
    EXPECT_TRUE(view->GetZoomBand().IsRectEmpty()) << "released at the anchor: an empty band";
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, F8CopiesTheValuesShiftF8TheLabelsToo) {
    HeldKeys keys;
    TestView* view = MakeView();
    main.general = "X: 1.20 m, Y: 3.40 m, Amp: 120";
    main.gps = "GPS: N/A";
    // Each value is followed by a tab, the last one included, and the row ends with CR LF. The
    // short pane labels are written out in the heading row, Amp as Amplitude and Lat as Latitude.
    // A GPS pane reading N/A adds no columns. Shift stays held from its insertion to the end of
    // the test.
    PressKey(view, VK_F8);
    EXPECT_EQ(Clipboard(), "1.20 m\t3.40 m\t120\t\r\n");
    keys.down.insert(VK_SHIFT);
    PressKey(view, VK_F8);
    EXPECT_EQ(Clipboard(), "X\tY\tAmplitude\t\r\n1.20 m\t3.40 m\t120\t\r\n");
    main.gps = "Lat: 45.5, Long: -73.2";
    PressKey(view, VK_F8);
    EXPECT_EQ(Clipboard(),
              "X\tY\tAmplitude\tLatitude\tLongitude\t\r\n1.20 m\t3.40 m\t120\t45.5\t-73.2\t\r\n");
    main.general.clear();
    main.gps.clear();
    PressKey(view, VK_F8);
    EXPECT_EQ(Clipboard(), "X\tY\tAmplitude\tLatitude\tLongitude\t\r\n1.20 m\t3.40 m\t120\t45.5\t-73.2\t\r\n")
        << "empty panes copy nothing";
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, HidingTheScaleHidesTheGridInMemoryOnly) {
    TestView* view = MakeView();
    ASSERT_TRUE(view->IsScaleShown());
    view->SendMessage(WM_COMMAND, ID_VIEW_SHOWSCALEGRID);
    EXPECT_TRUE(view->IsScaleGridShown());
    // Hiding the scale takes the grid with it. When the scale returns, the grid's state is looked
    // up as a setting instead of being remembered; the test application hands out a null
    // INIAccess, so the default, shown, applies.
    view->SendMessage(WM_COMMAND, ID_VIEW_SHOWSCALE);
    EXPECT_FALSE(view->IsScaleShown());
    EXPECT_FALSE(view->IsScaleGridShown());
    RecordedUI grid;
    view->OnUpdateViewShowscalegrid(&grid);
    EXPECT_FALSE(grid.enabled) << "the grid command waits for the scale";
    view->SendMessage(WM_COMMAND, ID_VIEW_SHOWSCALE);
    EXPECT_TRUE(view->IsScaleShown());
    EXPECT_TRUE(view->IsScaleGridShown()) << "without a settings file the grid default is shown";
    view->DestroyWindow();
}

TEST_F(ViewBaseTest, AMeasurementEndsTheMeasureLineInTheOtherViewsOnly) {
    TestView* one = MakeView();
    TestView* two = MakeView();
    // Both views get the same unfinished line, so any difference after the command comes from
    // which of them sent it.
    for (TestView* v : {one, two}) {
        v->GetMeasureTool()->SetDragging(true);
        *v->GetMeasureTool()->GetEndPoint() = CPoint(30, 40);
    }
    app.mouseMode = 4;
    // Sent while the mode is already 4, the command switches measuring off. The other view's line
    // is ended and its end point's x set to -1, while the sender's drag is left alone.
    one->SendMessage(WM_COMMAND, ID_MEASURE);
    EXPECT_EQ(app.mouseMode, 0);
    EXPECT_TRUE(one->GetMeasureTool()->IsDragging()) << "not the sender";
    EXPECT_FALSE(two->GetMeasureTool()->IsDragging());
    EXPECT_EQ(two->GetMeasureTool()->GetEndPoint()->x, -1);
    EXPECT_EQ(main.panes[0], "");
    one->DestroyWindow();
    two->DestroyWindow();
}

} // namespace
