// What the cross-section view tells about the point under the mouse: the status texts and a
// measurement, over a real document.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/views/MeasureTool.h"
#include "karvel/views/ViewAppServices.h"

#include "CrossSectionViewFixture.h"

#include <cstdio>
#include <string>

namespace {

class CrossSectionReadoutTest : public CrossSectionViewFixture {
protected:
    // The view lays itself out while it paints, so the data rectangle is read after a first paint.
    CrossSectionReadoutTest() {
        view = MakeView();
        EndPaint(view, Paint(view));
        data = view->GetDataRect();
    }
    // Sends a client position; pass MK_LBUTTON in flags for a move with the button held, as in a
    // drag.
    void Move(CPoint point, UINT flags = 0) {
        view->SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
    }

    TestCrossSectionView* view = nullptr;
    CRect data;
};

// The numbers of "Line:…, Depth(m): …, Time(ns): …, Pos(m): …".
struct SReadout {
    std::string line;
    double depth = -1.0, time = -1.0, position = -1.0;
};

// The line name is set when all four fields were read, so an empty line marks a text that did not
// match. %63[^,] takes everything up to the first comma and leaves room for the terminator in
// line[64].
SReadout Read(const std::string& text) {
    SReadout r;
    char line[64] = {};
    if (std::sscanf(text.c_str(), "Line:%63[^,], Depth(m): %lf, Time(ns): %lf, Pos(m): %lf", line, &r.depth,
                    &r.time, &r.position) == 4)
        r.line = line;
    return r;
}

TEST_F(CrossSectionReadoutTest, TheStatusTextsNameTheLineAndThePointUnderTheMouse) {
    const double from = view->Visible().x, to = view->Visible().y;
    char expected[160];
    std::snprintf(expected, sizeof expected, "Line:XLINE00, Depth(m): 0.000, Time(ns): 0.000, Pos(m): %.3f",
                  from);
    Move(data.TopLeft());
    EXPECT_EQ(main.general, expected) << "the surface at the start of the visible range";

    Move(CPoint(data.right - 1, data.bottom - 1));
    const SReadout bottom = Read(main.general);
    // Metres per pixel: the last column lies up to one pixel short of the end of the range, hence
    // this tolerance.
    const double pixel = (to - from) / data.Width();
    EXPECT_EQ(bottom.line, "XLINE00");
    EXPECT_NEAR(bottom.position, to, pixel);
    EXPECT_NEAR(bottom.depth, 1.0, 2.0 / data.Height()) << "the depth limit at the bottom of the data";

    Move(data.TopLeft() + CPoint(data.Width() / 2, data.Height() / 2));
    const SReadout middle = Read(main.general);
    EXPECT_NEAR(middle.position, (from + to) / 2, 5e-4);
    // bottom.time belongs to row Height() - 1, not Height(). With 301 rows, row 150 is 150/300 of
    // the way, so half that time is expected.
    EXPECT_NEAR(middle.time, bottom.time * (data.Height() / 2) / (data.Height() - 1), 5e-3)
        << "time is linear";
    EXPECT_GT(middle.depth, 0.0);
    EXPECT_LT(middle.depth, bottom.depth);

    // A leftover text makes it visible that leaving the data also clears the GPS pane.
    main.gps = "GPS: stale";
    Move(CPoint(data.left - 1, data.top - 1));
    EXPECT_EQ(main.general, "") << "outside the data";
    EXPECT_EQ(main.gps, "");

    view->ShowLine(2, 0, eYLine);
    EndPaint(view, Paint(view));
    Move(data.TopLeft());
    EXPECT_EQ(Read(main.general).line, "YLINE01") << "the line shown";
}

TEST_F(CrossSectionReadoutTest, AMeasurementAlongTheLineReportsTheDistanceDragged) {
    // One pixel of the data area is one centimetre.
    view->SetVisible(1.0, 1.0 + data.Width() * 0.01);
    EndPaint(view, Paint(view));
    app.mouseMode = eMouseMeasure;
    const CPoint start = data.TopLeft() + CPoint(50, 20);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    EXPECT_EQ(main.panes[0], CMeasureTool::kCopyHint);
    // Both moves are measured from the press: 100 pixels, then 150, and 150 * 0.01 m gives 1.50 m.
    Move(start + CPoint(100, 0), MK_LBUTTON);
    Move(start + CPoint(150, 0), MK_LBUTTON);
    EXPECT_EQ(main.panes[0], "Distance=1.50 m");
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(start.x + 150, start.y));
    // Still following the mouse, the tool would now show 3.00 m.
    Move(start + CPoint(300, 0));
    EXPECT_EQ(main.panes[0], "Distance=1.50 m") << "the measurement ended with the button";
}

} // namespace
