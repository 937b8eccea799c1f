/*
 * Checks the crosshair and the measuring tool in a real window, by the pixels they change and the
 * status texts they leave. The fixture tests make a view, attach a cursor and then send points or
 * mouse messages, with display unit, scale and slices set beforehand where the expected text
 * depends on them. Both drawings are XORed onto the window, so an even number of identical strokes
 * has to bring back the first snapshot.
 */
#include "karvel/views/Cursor.h"
#include "karvel/views/MeasureTool.h"

#include "ViewFixture.h"

#include <vector>

namespace {

using CursorTest = ViewFixture;

// Pixels are stored row by row, so two snapshots of one rectangle are equal only if each pixel
// agrees. GetPixel returns CLR_INVALID outside the clipping region, so the rectangle has to lie in
// the visible window for the comparison to mean anything.
std::vector<COLORREF> Snapshot(CDC* dc, const CRect& r) {
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(dc->GetPixel(x, y));
    return pixels;
}

// The arguments go x, x, y, y rather than point by point: in the last case 4 - 1 = 3 and 5 - 1 = 4
// give 5.
TEST(Distance2DTest, ExactAlongAnAxis) {
    EXPECT_EQ(Distance2D(3.75, 1.25, 7.0, 7.0), 2.5);
    EXPECT_EQ(Distance2D(1.0, 1.0, -2.0, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(Distance2D(4.0, 1.0, 5.0, 1.0), 5.0);
}

TEST_F(CursorTest, TheCrossDrawnTwiceLeavesTheWindowAsItWas) {
    TestView* view = MakeView();
    CCursor* cursor = view->MakeCursor();
    CDC* dc = view->GetDC();
    for (int i = 0; i < 8; ++i)
        dc->FillSolidRect(i * 50, 0, 50, 300, RGB(i * 30, 255 - i * 30, (i * 70) % 256));
    const CRect all(0, 0, 400, 300);
    const std::vector<COLORREF> before = Snapshot(dc, all);
    cursor->Move(CPoint(120, 80), dc);
    EXPECT_NE(Snapshot(dc, all), before);
    // Column 120 falls in stripe 2 (100 to 149), coloured (60, 195, 140); row 200 is far from the
    // cross's centre, so this is its vertical line.
    EXPECT_EQ(dc->GetPixel(120, 200), RGB(255, 255, 255) ^ RGB(60, 195, 140)) << "XOR with white";
    // This move has to erase the cross at (120, 80) as well as draw the new one, or the single
    // Draw below could not restore the window.
    cursor->Move(CPoint(200, 150), dc);
    cursor->Move(CPoint(395, 150), dc); // outside the data: the cross stays
    cursor->Draw(dc);
    EXPECT_EQ(Snapshot(dc, all), before);
    view->ReleaseDC(dc);
    view->DestroyWindow();
}

TEST_F(CursorTest, StatusTextsOfThePlanAndLeavingTheWindow) {
    TestView* view = MakeView();
    view->MakeCursor();
    doc.GetViewSettings()->DisplayUnit = KTQ::eMeter;
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 250));
    EXPECT_EQ(main.general, "X(m): 1.200, Y(m): 2.500") << "no current slice";
    view->SetCurrentSlice(1);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 250));
    EXPECT_EQ(main.general, "Slice(m): 0.100-0.200,  X(m): 1.200, Y(m): 2.500");
    doc.GetProcessParams()->SliceByTime = true;
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 250));
    EXPECT_EQ(main.general, "Slice(ns): 5.000-10.000,  X(m): 1.200, Y(m): 2.500");
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(main.general, "") << "outside the data";
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(120, 250));
    // The pointer is first put back over the data and a GPS text planted, so both panes hold
    // something that leaving the window must clear.
    main.gps = "GPS: stale";
    view->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(main.general, "");
    EXPECT_EQ(main.gps, "");
    EXPECT_EQ(view->GetCursorObject()->PointToWorld(CPoint(5, 5)).unit, KTQ::eUnitNone);
    EXPECT_EQ(view->GetCursorObject()->PointToWorld(CPoint(5, 5)).x, -1.0);
    view->DestroyWindow();
}

TEST_F(CursorTest, AClickPicksTheFirstSliceThatHoldsItsTime) {
    TestView* view = MakeView(IDocView::EKind::crossSection);
    auto& slices = doc.GetLineManager()->m_sliceList;
    slices[0].timeRange = KTQ::S2DMeasure(0, 10, KTQ::eNanosecond);
    slices[1].timeRange = KTQ::S2DMeasure(5, 15, KTQ::eNanosecond);
    // 0 to 28 ns over the data rows 10 to 290: 10 pixels per ns.
    CCursor* cursor = view->MakeCursor(KTQ::S2DMeasure(0, 28, KTQ::eNanosecond));
    // Starts at an index that neither click can choose, so the 0 expected below must come from the
    // click.
    doc.GetSelection()->m_slice.slice = 2;
    cursor->SelectNewSlice(CPoint(100, 80)); // 7 ns: in both
    EXPECT_EQ(doc.GetSelection()->m_slice.slice, 0) << "the lower index";
    // Slice 0 spans 0 to 10 ns, hence rows 10 + 0 * 10 = 10 and 10 + 10 * 10 = 110; slice 1 starts
    // at 5 ns, row 60.
    EXPECT_EQ(cursor->GetSliceLineTop(), 10);
    EXPECT_EQ(cursor->GetSliceLineBottom(), 110);
    app.mouseMode = 4;
    cursor->SelectNewSlice(CPoint(100, 150)); // 14 ns, but a tool is active
    EXPECT_EQ(doc.GetSelection()->m_slice.slice, 0);
    EXPECT_FALSE(cursor->SelectSlice(slices.GetSize())) << "one past the last slice";
    EXPECT_TRUE(cursor->SelectSlice(1));
    EXPECT_EQ(cursor->GetSliceLineTop(), 60);
    EXPECT_EQ(view->ClampCurrentSlice(), 1);
    view->DestroyWindow();
}

TEST_F(CursorTest, MeasuredDistancesInTheDisplayUnit) {
    struct Case {
        KTQ::EUnitType unit;
        double worldPerPixel;
        const char* text;
    };
    const Case cases[] = {{KTQ::eFoot, 0.0617, "Distance=12.3 ft"},
                          {KTQ::eMeter, 0.01877, "Distance=3.75 m"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestView* view = MakeView();
        view->MakeCursor();
        // Scale and unit are set before the first Track, which fixes the start in world units. The
        // drag covers 200 pixels: 200 * 0.0617 = 12.34 shows as 12.3 ft, 200 * 0.01877 = 3.754 as
        // 3.75 m, so metres get one more decimal.
        view->worldPerPixel = c.worldPerPixel;
        doc.GetViewSettings()->DisplayUnit = c.unit;
        CMeasureTool* tool = view->GetMeasureTool();
        const CPoint start(50, 40), end(250, 40);
        tool->Track(view, &start, false);
        EXPECT_EQ(main.panes[0], CMeasureTool::kCopyHint) << "a click without a drag";
        tool->Track(view, &end, true);
        EXPECT_EQ(main.panes[0], c.text);
        EXPECT_EQ(*tool->GetEndPoint(), end);
        view->DestroyWindow();
    }
}

TEST_F(CursorTest, ChangingTheUnitDuringADragConvertsTheStartOnce) {
    TestView* view = MakeView();
    view->MakeCursor();
    doc.GetViewSettings()->DisplayUnit = KTQ::eMeter;
    CMeasureTool* tool = view->GetMeasureTool();
    const CPoint start(100, 100), end(100, 250);
    tool->Track(view, &start, false);
    doc.GetViewSettings()->DisplayUnit = KTQ::eFoot;
    // The start (1 m, 1 m) becomes (3.28 ft, 3.28 ft); the end is (1.0 ft, 2.5 ft) now.
    tool->Track(view, &end, true);
    // The differences are 2.28 and 0.78 ft, which gives 2.41; an unconverted start would give 1.5
    // ft.
    EXPECT_EQ(main.panes[0], "Distance=2.4 ft");
    view->DestroyWindow();
}

TEST_F(CursorTest, TheMeasureLineIsXorDrawnWithItsCircles) {
    TestView* view = MakeView();
    view->MakeCursor();
    CDC* dc = view->GetDC();
    dc->FillSolidRect(0, 0, 400, 300, RGB(10, 20, 30));
    const std::vector<COLORREF> before = Snapshot(dc, CRect(0, 0, 400, 300));
    CMeasureTool* tool = view->GetMeasureTool();
    const CPoint start(100, 100), end(200, 100);
    tool->Track(view, &start, false);
    EXPECT_EQ(Snapshot(dc, CRect(0, 0, 400, 300)), before) << "a click: both circles in one place cancel";
    tool->Track(view, &end, true);
    const COLORREF inverted = RGB(10, 20, 30) ^ RGB(255, 255, 255);
    EXPECT_EQ(dc->GetPixel(150, 100), inverted) << "the line";
    EXPECT_EQ(dc->GetPixel(100, 95), inverted) << "the circle around the start";
    EXPECT_EQ(dc->GetPixel(200, 104), inverted) << "the circle around the end";
    // Track with an unchanged end XORs the same line and circles once more, which removes them.
    tool->Track(view, &end, true);
    EXPECT_EQ(Snapshot(dc, CRect(0, 0, 400, 300)), before) << "drawn again: erased";
    view->ReleaseDC(dc);
    view->DestroyWindow();
}

} // namespace
