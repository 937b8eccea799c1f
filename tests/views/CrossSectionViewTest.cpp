/*
 * Tests the cross-section view over the small generated survey: how it builds and crops its image,
 * which line and settings it shows, and how commands, mouse and scroll bar change the visible
 * range, contrast, slice and velocity. The tests act on the view through window messages, update
 * hints, paints and direct calls, then read its state, the document's settings or pixels. The zoom
 * tests paint once first, because their mouse positions are taken from the data rectangle that the
 * layout gives. Zoom bands and pans are posted by the view, so the event queue is run before their
 * result is read.
 */
#include "karvel/views/KVLCrossSectionView.h"

#include "karvel/data/CrossSection.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/ViewCommands.h"

#include "CrossSectionViewFixture.h"
#include "ViewTestDoubles.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/DesktopProvider.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <set>
#include <string>

namespace {

using Line = CProcessedGridLine;

constexpr int kTraces = 41;
constexpr int kSamples = 128;
// Sample row at which the generated traces have time zero; the rows above it are cropped from the
// display.
constexpr int kTimeZero = 20;
constexpr double kFullLength = 5.0; // 41 traces 0.125 m apart

// Rows above time zero blue, ten rows from time zero on green, the rest black; the first trace
// also red.
Gdiplus::Bitmap* ColourCodedImage(int width, int height) {
    // The caller gets the bitmap and passes it on to UseImage, which gives it to the view.
    auto* bitmap = new Gdiplus::Bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Gdiplus::ARGB red = x == 0 ? 0xFF0000 : 0;
            // Ten rows, 20 to 29, so that the band at the top edge is thick enough to be hit after
            // scaling.
            const Gdiplus::ARGB green = y >= kTimeZero && y < kTimeZero + 10 ? 0x00FF00 : 0;
            const Gdiplus::ARGB blue = y < kTimeZero ? 0x0000FF : 0;
            bitmap->SetPixel(x, y, 0xFF000000 | red | green | blue);
        }
    return bitmap;
}

using CrossSectionViewTest = CrossSectionViewFixture;

// A first opening asks for the processing settings before the builders exist, while the view may
// already be activated and painted: the line is drawn on the first paint after they are made.
class CrossSectionOpeningTest : public CrossSectionViewFixture {
protected:
    // Opens nothing yet; the test calls Open itself to hold back the builders.
    CrossSectionOpeningTest() : CrossSectionViewFixture(false) {}
};

} // namespace

TEST(CrossSectionViewMagnify, FactorReachesTheWorkingWidthWithinTheSizeCap) {
    // The factor is the target width divided by the image width, rounded up: 500 / 300 gives 2 and
    // 1199 / 599 gives 3. The small data widths 100 and 120 take the default target of 1200, so
    // 300 pixels get 4. No side may be magnified past the cap: 128 rows times 128 make 16384,
    // while 129 would make 16512, and 1000 rows stop at 16. An image without width or height gives
    // 0.
    const struct {
        int width, height, dataWidth, factor;
    } cases[] = {
        {300, 128, 500, 2},  {300, 128, 100, 4},  {300, 128, 120, 4},   {1500, 128, 500, 1},
        {300, 128, 1200, 4}, {300, 128, 1199, 4}, {100, 128, 1199, 12}, {100, 128, 1200, 12},
        {599, 128, 1199, 3}, {600, 128, 1199, 2}, // 1199 is the target, 1200 is the default
        {2, 128, 500, 128},                       // 250 would make 32000 rows
        {2, 1000, 500, 16},  {20000, 10, 500, 1}, // a side beyond the cap keeps 1
        {0, 128, 500, 0},    {300, 0, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " in " +
                     std::to_string(c.dataWidth));
        EXPECT_EQ(CKVLCrossSectionView::MagnifyFactor(c.width, c.height, c.dataWidth), c.factor);
    }
}

TEST_F(CrossSectionViewTest, FirstPaintShowsTheWholeLineFromTimeZeroToTheDepthLimit) {
    TestCrossSectionView* view = MakeView();
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    const SLinePosition full = view->GetFullExtent();
    KTQ::SRectMeasure bounds;
    ASSERT_TRUE(doc.GetDataBounds(bounds));
    EXPECT_EQ(full.positionRange.x, bounds.left);
    EXPECT_EQ(full.positionRange.y, bounds.right);
    // The bounds come from the union of all lines, so they may reach beyond this one line at
    // either end.
    EXPECT_LE(bounds.left, 0.0);
    EXPECT_GE(bounds.right, kFullLength);
    EXPECT_EQ(full.top.unit, KTQ::eNanosecond);
    EXPECT_EQ(full.top.value, 0.0);
    // Top and bottom differ in unit: the top is time zero in ns, the bottom the depth limit in
    // metres as set. Code that compares them must convert first.
    EXPECT_EQ(full.bottom.value, 1.0);
    EXPECT_EQ(full.bottom.unit, KTQ::eMeter);
    EXPECT_EQ(view->Visible().x, full.positionRange.x);
    EXPECT_EQ(view->Visible().y, full.positionRange.y);
    ASSERT_NE(view->GetImage()->GetBitmap(), nullptr);
    // Before magnification the image has one column per trace and one row per sample, including
    // the rows above time zero.
    EXPECT_EQ(int(view->GetImage()->GetBitmap()->GetWidth()), kTraces);
    EXPECT_EQ(int(view->GetImage()->GetBitmap()->GetHeight()), kSamples);
    // The limits, in m/ns, to which a velocity dragged with the hyperbola tool is clamped.
    EXPECT_EQ(view->GetMinVelocity(), 0.06);
    EXPECT_EQ(view->GetMaxVelocity(), 0.18);
    const CRect data = view->GetDataRect();
    EXPECT_FALSE(data.IsRectEmpty());
}

// A fake image whose rows and columns carry colour codes, drawn as the view draws the
// builder's: the top of the data area is time zero, the first trace is on the left.
TEST_F(CrossSectionViewTest, TheTopDataRowIsTimeZeroAndTheFirstTraceIsOnTheLeft) {
    TestCrossSectionView* view = MakeView(600, 500);
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    const CRect data = view->GetDataRect();
    // The first paint has made the real image and the layout, so the fake one goes in afterwards.
    // MagnifyImage must follow, since the display image and the crop rows still belong to the old
    // one.
    view->UseImage(ColourCodedImage(kTraces, kSamples));
    ASSERT_TRUE(view->MagnifyImage());
    const int m = CKVLCrossSectionView::MagnifyFactor(kTraces, kSamples, data.Width());
    // Crop rows count in the magnified image: with a data width of 500, m is 500 / 41 rounded up,
    // 13, and the crop starts at row 260.
    EXPECT_EQ(view->GetCropRows().x, kTimeZero * m);
    Gdiplus::Bitmap* shown = view->GetDisplayImage()->GetBitmap();
    EXPECT_EQ(int(shown->GetWidth()), kTraces * m);
    dc = Paint(view);
    EndPaint(view, dc);
    CRect picture;
    ASSERT_TRUE(view->GetPictureRect(picture));
    const KTQ::S2DMeasure full = view->GetFullExtent().positionRange;
    // Position in metres to client column, linear over the full extent.
    const auto x = [&](double p) { return data.left + (p - full.x) / (full.y - full.x) * data.Width(); };
    EXPECT_EQ(picture.top, data.top);
    EXPECT_NEAR(picture.left, x(0.0), 1.0);
    // One trace step beyond the last trace.
    EXPECT_NEAR(picture.right, x(kFullLength + 0.125), 1.0);
    const int middle = (picture.left + picture.right) / 2;
    const COLORREF top = PixelAt(view, middle, data.top);
    // The limits lie at half the channel range, because scaling may mix neighbouring rows.
    EXPECT_GT(GetGValue(top), 127) << "time-zero colour at the top";
    EXPECT_LT(GetBValue(top), 128) << "nothing from before time zero";
    // One trace is about a fortieth of the picture's width, so a pixel or two in from the edge is
    // still the first or the last trace.
    const COLORREF left = PixelAt(view, picture.left + 1, data.top + 40);
    EXPECT_GT(GetRValue(left), 127) << "first trace on the left";
    const COLORREF right = PixelAt(view, picture.right - 2, data.top + 40);
    EXPECT_LT(GetRValue(right), 128);
}

// A first opening asks for the processing settings before the builders exist, while the view may
// already be activated and painted: the line is drawn on the first paint after they are made.
TEST_F(CrossSectionOpeningTest, AViewPaintedBeforeTheBuildersDrawsTheLineOnceTheyExist) {
    Open(survey.summary().projectPath, KTQ::SMeasure(1.0, KTQ::eMeter), false);
    TestCrossSectionView* view = MakeView();
    EndPaint(view, Paint(view));
    // The image object may be missing or merely empty; both count as not drawn.
    EXPECT_FALSE(view->GetImage() && view->GetImage()->GetBitmap());
    doc.CreateBuilders();
    // The test sends no hint in between: the paint itself must notice that the builders now exist.
    EndPaint(view, Paint(view));
    ASSERT_TRUE(view->GetImage() && view->GetImage()->GetBitmap());
    EXPECT_EQ(int(view->GetImage()->GetBitmap()->GetWidth()), kTraces);
}

TEST_F(CrossSectionViewTest, ACropWithoutHeightShowsNothing) {
    // A bottom 1 ns before time zero lies above the top, so no rows are left to crop. It is set
    // before the view exists, so that the first paint uses it.
    doc.GetViewSettings()->Depth_Limit = KTQ::SMeasure(-1.0, KTQ::eNanosecond);
    TestCrossSectionView* view = MakeView();
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    // The line is still rendered; only the picture for display stays empty, and the data area
    // shows its white background.
    ASSERT_NE(view->GetImage()->GetBitmap(), nullptr);
    EXPECT_EQ(view->GetDisplayImage()->GetBitmap(), nullptr);
    const CRect data = view->GetDataRect();
    EXPECT_EQ(PixelAt(view, data.CenterPoint().x, data.CenterPoint().y), RGB(255, 255, 255));
}

TEST_F(CrossSectionViewTest, InfoTextFollowsTheLevelsPairAndProcessing) {
    SKVLSettings& s = *static_cast<SKVLSettings*>(doc.GetProcessParams());
    s.CrossSection_Sensitivity = 40;
    s.CrossSection_Contrast = 20;
    s.Slice_Sensitivity = 70;
    s.Slice_Contrast = 60;
    s.BackgroundSubtraction = true;
    s.BackgroundSubtractionLocal = false;
    s.Dewow = true;
    s.Migration = false;
    s.Envelope = false;
    s.User_Gain = false;
    // The text prints the gain in another order than the record holds it: the second value, 2.25,
    // follows S, the first, 1.5, follows A, and 300 follows M. The flag true reads Auto.
    s.ActiveGain = SGainParams{1.5, 2.25, 300.0, true};
    TestCrossSectionView* view = MakeView();
    const std::string head = "VLine: \tXLINE00  \tVel: \t0.100 m/ns  ";
    const std::string tail = "  \tDME: \ton,off,off   \tGain: Auto (S:2.25 A:1.5 M:300) ";
    // eReduction and eSlice show the slice pair and slice palette, the other two the
    // cross-section's. Background subtraction is on throughout, yet in this table only eSlice and
    // eSecGain mention it.
    const struct {
        Line::EProcessLevel level;
        const char* pairAndBgs;
        const char* colourMap;
    } cases[] = {
        {Line::eAmpEq, "\tS%: \t40  \tC%: \t20  ", " CP:xs"},
        {Line::eReduction, "\tS%: \t70  \tC%: \t60  ", " CP:sl"},
        {Line::eSlice, "\tS%: \t70  \tC%: \t60  \tBgS: \ttotal", " CP:sl"},
        {Line::eSecGain, "\tS%: \t40  \tC%: \t20  \tBgS: \ttotal", " CP:xs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        view->SetProcessLevel(c.level);
        EXPECT_EQ(std::string(view->GetInfoText()), head + c.pairAndBgs + tail + c.colourMap);
    }
    s.BackgroundSubtractionLocal = true;
    // 250 cm appear as 2.5 m, in the display unit that Open sets.
    s.BgrSubLocalValue = KTQ::SMeasure(250.0, KTQ::eCentimeter);
    // The text shows the part of the file name before the point, xs for xs.cmp; a name without one
    // leaves nothing after CP.
    SViewSettings::SetColourMapName(s.CrossSection_Colour_Map, "plain");
    view->SetProcessLevel(Line::eBgrSub);
    EXPECT_EQ(std::string(view->GetInfoText()),
              head + "\tS%: \t40  \tC%: \t20  \tBgS: \tlocal(2.5 m)" + tail + " CP:")
        << "a colour map without a point";
}

TEST_F(CrossSectionViewTest, SlicingXLinesOnlyTurnsAYLineViewToTheCurrentXLine) {
    TestCrossSectionView* view = MakeView();
    view->ShowLine(2, 0, eYLine);
    EXPECT_EQ(view->ShownType(), eYLine);
    EXPECT_EQ(std::string(view->GetLineName()), "YLINE01");
    // With XY_Slice 0 only X lines are sliced. The view reacts to hint 101 by turning from the Y
    // line to the current X line, and it moves the document's line position along.
    doc.GetProcessParams()->XY_Slice = 0;
    doc.UpdateAllViews(nullptr, 101);
    EXPECT_EQ(view->ShownType(), eXLine);
    EXPECT_EQ(std::string(view->GetLineName()), "XLINE00");
    EXPECT_EQ(doc.GetLinePosition()->line, view->GetLineNumber(0, 0, eXLine)) << "the document follows";
    EXPECT_EQ(std::string(view->GetCaption()), "XLINE00 X Line");
}

TEST_F(CrossSectionViewTest, ShowLineOutsideTheTypesLinesOnlyChangesTheType) {
    TestCrossSectionView* view = MakeView();
    // The two Y lines are numbered 1 and 2, so 0 and 3 lie just outside. The type still changes,
    // and the view shows the first Y line.
    for (const int number : {0, 3}) {
        SCOPED_TRACE(number);
        view->ShowLine(number, 0, eYLine);
        EXPECT_EQ(view->ShownType(), eYLine);
        EXPECT_EQ(std::string(view->GetLineName()), "YLINE00");
    }
    view->ShowLine(3, 0, eXLine);
    EXPECT_EQ(std::string(view->GetLineName()), "XLINE02");
    // The range covers just the line shown: its number, 3, fills the first three places and its
    // type the last.
    int range[4] = {};
    EXPECT_EQ(view->GetPageRange(range, eXLine), eXLine);
    EXPECT_EQ(range[0], 3);
    EXPECT_EQ(range[1], 3);
    EXPECT_EQ(range[2], 3);
    EXPECT_EQ(range[3], eXLine);
}

// The hints that render anew show a changed contrast at once; the line hint that the view sent
// itself only repaints.
TEST_F(CrossSectionViewTest, OnlyTheSettingsHintsRenderAnew) {
    TestCrossSectionView* view = MakeView();
    // Reads the unmagnified image at trace 20, sample 60, below time zero, so the value changes
    // only when the line is rendered again.
    const auto pixel = [view] {
        Gdiplus::ARGB p = 0;
        view->GetImage()->GetBitmap()->GetPixel(20, 60, &p);
        return p;
    };
    const Gdiplus::ARGB before = pixel();
    // Written straight into the settings, so the image stays as it is until a hint makes the view
    // render.
    doc.GetViewSettings()->CrossSection_Contrast = 90;
    view->OnUpdate(view, 103, nullptr);
    EXPECT_EQ(pixel(), before) << "hint 103 from the view itself";
    view->OnUpdate(nullptr, 103, nullptr);
    EXPECT_EQ(pixel(), before) << "hint 103 from elsewhere";
    view->OnUpdate(nullptr, 100, nullptr);
    EXPECT_NE(pixel(), before) << "hint 100";
}

TEST_F(CrossSectionViewTest, ClosingTheLastCrossSectionViewEndsTheCalibration) {
    TestCrossSectionView* first = MakeView();
    TestCrossSectionView* second = MakeView();
    // The calibration belongs to the document and is shared by its cross-section views, so it ends
    // with the last of them.
    doc.OnToolHyperbolavelocitycalibration();
    ASSERT_NE(doc.GetHyperbolaCalibration(), nullptr);
    second->DestroyWindow();
    EXPECT_NE(doc.GetHyperbolaCalibration(), nullptr) << "another cross-section view is open";
    first->DestroyWindow();
    EXPECT_EQ(doc.GetHyperbolaCalibration(), nullptr);
}

class CrossSectionZoomTest : public CrossSectionViewFixture {
protected:
    // The first paint lays the view out and makes the full extent visible; the tests start from
    // there.
    CrossSectionZoomTest() {
        view = MakeView();
        CDC* dc = Paint(view);
        EndPaint(view, dc);
        data = view->GetDataRect();
        fullFrom = view->GetFullExtent().positionRange.x;
        fullTo = view->GetFullExtent().positionRange.y;
    }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // A band dragged from x0 to x1 in zoom-band mode, through the mouse moves of a drag,
    // delivered as the view posts it.
    void Band(int x0, int x1) {
        app.mouseMode = eMouseZoomBand;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, data.top + 10));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, data.top + 20));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, data.top + 30));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x1, data.top + 30));
        // The view posts the zoom instead of doing it in the button message; without this call the
        // range would still be the old one.
        RunPosted();
    }
    void RunPosted() { QCoreApplication::processEvents(); }
    // Where the user holds the scroll bar's thumb.
    void TrackThumb(int position) { view->m_hWnd->scroll[SB_HORZ].trackPos = position; }
    // The visible range so that one pixel of the data area is one centimetre.
    void CentimetrePixels(double from) { view->SetVisible(from, from + data.Width() * 0.01); }

    TestCrossSectionView* view = nullptr;
    CRect data;
    double fullFrom = 0.0;
    double fullTo = 0.0;
};

TEST_F(CrossSectionZoomTest, ZoomInKeepsTheMiddleHalfOrThreeCentimetres) {
    // A range of 0.2 m keeps its middle half, 0.1 m. At 0.1 m the view goes straight to the
    // minimum of 3 cm from the start, or to the last 3 cm where that would pass the end of the
    // line. The minimum is the float 0.03f, which differs from 0.03 by about 7e-10, more than the
    // tolerance of 1e-12, so the table widens the same float.
    const struct {
        const char* name;
        double from, to, expectedFrom, expectedTo;
    } cases[] = {
        {"0.10 m: 3 cm from the start", 1.0, 1.1, 1.0, 1.0 + double(0.03f)},
        {"0.2 m: the middle half", 1.0, 1.2, 1.05, 1.15},
        {"near the end: the last 3 cm", fullTo - 0.01, fullTo + 0.07, fullTo - double(0.03f), fullTo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetVisible(c.from, c.to);
        Command(ID_ZOOM_ZOOMIN);
        EXPECT_NEAR(view->Visible().x, c.expectedFrom, 1e-12);
        EXPECT_NEAR(view->Visible().y, c.expectedTo, 1e-12);
        EXPECT_TRUE(view->IsZoomed());
    }
}

TEST_F(CrossSectionZoomTest, ZoomOutDoublesAroundTheMiddleBeyondTheLine) {
    // Half the old span is added on both sides: 5 m would become 10 m, with 2.5 m beyond each end.
    const double span = fullTo - fullFrom;
    Command(ID_ZOOM_ZOOMOUT);
    EXPECT_NEAR(view->Visible().x, fullFrom - span / 2, 1e-12);
    EXPECT_NEAR(view->Visible().y, fullTo + span / 2, 1e-12);
    // This command goes back to the full extent, the state that counts as not zoomed.
    Command(ID_ZOOM_GRID);
    EXPECT_EQ(view->Visible().x, fullFrom);
    EXPECT_EQ(view->Visible().y, fullTo);
    EXPECT_FALSE(view->IsZoomed());
}

TEST_F(CrossSectionZoomTest, BandsZoomAlongTheLineOnlyAndAtLeastThreeCentimetres) {
    // With one centimetre per pixel, columns 100 and 120 from a start at 0 are 1.0 m and 1.2 m.
    // The two ends are put in order, and a band under 3 cm is widened from its lower end. In the
    // last case column 99 is 1 cm before the end of the line, so the minimum is laid against the
    // end.
    const struct {
        const char* name;
        double visibleFrom;
        int x0, x1;
        double expectedFrom, expectedTo;
    } cases[] = {
        {"a band 20 cm wide", 0.0, 100, 120, 1.0, 1.2},
        {"a band 20 cm wide dragged leftwards", 0.0, 120, 100, 1.0, 1.2},
        {"a band 2 cm wide becomes 3 cm", 0.0, 102, 100, 1.0, 1.0 + double(0.03f)},
        {"no width: 3 cm from the click", 0.0, 150, 150, 1.5, 1.5 + double(0.03f)},
        {"no width at the end: the last 3 cm", fullTo - 1.0, 99, 99, fullTo - double(0.03f), fullTo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own range, because the band before has changed it.
        CentimetrePixels(c.visibleFrom);
        Band(data.left + c.x0, data.left + c.x1);
        EXPECT_NEAR(view->Visible().x, c.expectedFrom, 1e-9);
        EXPECT_NEAR(view->Visible().y, c.expectedTo, 1e-9);
    }
}

TEST_F(CrossSectionZoomTest, APanDragMovesTheRangeWithTheMouse) {
    CentimetrePixels(1.0);
    app.mouseMode = eMousePanArmed;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(data.left + 200, data.top + 10));
    // 50 pixels to the left are 0.5 m, so the range moves on from 1.0 to 1.5 m. The 80 pixels
    // downwards have no effect.
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(data.left + 150, data.top + 90));
    RunPosted();
    EXPECT_NEAR(view->Visible().x, 1.5, 1e-9);
    EXPECT_NEAR(view->Visible().y, 1.5 + data.Width() * 0.01, 1e-9);
}

TEST_F(CrossSectionZoomTest, ScrollingPagesStopAtTheLineAndTheThumbMovesTheRange) {
    const double start = fullFrom;
    view->SetVisible(start + 0.5, start + 1.5);
    // SetVisible only writes the range; the paint brings the scroll bar up to it before the bar is
    // read.
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    const auto expectRange = [this](double from, double to) {
        EXPECT_NEAR(view->Visible().x, from, 1e-6);
        EXPECT_NEAR(view->Visible().y, to, 1e-6);
    };
    // The page in whole thousandths of a metre, as the bar holds it.
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    view->GetScrollInfo(SB_HORZ, &bar, SIF_ALL);
    const double page = bar.nPage / 1000.0;
    EXPECT_NEAR(page, 1.0, 1.5e-3);
    // A full page back would start half a metre before the line.
    view->SendMessage(WM_HSCROLL, SB_PAGELEFT);
    expectRange(start, start + page); // at the start: stops there and keeps the page width
    view->SendMessage(WM_HSCROLL, SB_PAGERIGHT);
    expectRange(start + page, start + 2 * page);
    view->SendMessage(WM_HSCROLL, SB_LEFT);
    expectRange(start, start + 2 * page); // the left edge keeps the end
    view->SendMessage(WM_HSCROLL, SB_RIGHT);
    expectRange(start, fullTo); // the right edge keeps the start

    view->SetVisible(start + 1.0, start + 2.0);
    dc = Paint(view);
    EndPaint(view, dc);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    view->GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    EXPECT_NEAR(double(info.nPage), 1000, 1);
    const KTQ::S2DMeasure before = view->Visible();
    // Bar positions are thousandths of a metre, so 500 is 0.5 m. The end moves by that much and
    // the start lies one page before it. The page is held in whole thousandths, so the expected
    // start is computed from nPage and not from the old start.
    TrackThumb(info.nPos + 500);
    view->SendMessage(WM_HSCROLL, SB_THUMBTRACK);
    expectRange(before.y + 0.5 - info.nPage / 1000.0, before.y + 0.5);
}

TEST_F(CrossSectionZoomTest, AThumbDragRightBeyondTheEndMovesTheRangeBackLeft) {
    view->SetVisible(fullTo - 0.5, fullTo + 0.5);
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    view->GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    // 200 positions are 0.2 m. Both ends go back by that amount, to 0.3 m beyond the end of the
    // line and 0.7 m before it, and the width stays 1 m.
    TrackThumb(info.nPos + 200);
    view->SendMessage(WM_HSCROLL, SB_THUMBTRACK);
    EXPECT_NEAR(view->Visible().y, fullTo + 0.3, 1e-6);
    EXPECT_NEAR(view->Visible().x, fullTo - 0.7, 1e-6);
}

TEST_F(CrossSectionZoomTest, ContrastAndSensitivityStepByTheLevelsPair) {
    // Supplies the state of the keys, so that Ctrl can be held without real input.
    HeldKeys keys;
    SViewSettings& s = *doc.GetViewSettings();
    // A plain step goes to the next multiple of 5: from 47 up to 50 or down to 45. With Ctrl it is
    // a step of 1.
    const struct {
        const char* name;
        UINT command;
        bool ctrl;
        int expected;
    } cases[] = {
        {"increase", ID_CONTRAST_INCREASE, false, 50},
        {"decrease", ID_CONTRAST_DECREASE, false, 45},
        {"increase with Ctrl", ID_CONTRAST_INCREASE, true, 48},
        {"decrease with Ctrl", ID_CONTRAST_DECREASE, true, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.CrossSection_Contrast = 47;
        keys.down.clear();
        if (c.ctrl)
            keys.down.insert(VK_CONTROL);
        Command(c.command);
        EXPECT_EQ(s.CrossSection_Contrast, c.expected);
        EXPECT_FALSE(doc.IsSettingsUnchanged());
    }
    keys.down.clear();
    s.CrossSection_Sensitivity = 98;
    Command(ID_SENSITIVITY_INCREASE);
    EXPECT_EQ(s.CrossSection_Sensitivity, 100) << "at most 100";
    // The same ui serves three updates. The second leaves it disabled, so the last check shows
    // that a handler also enables.
    RecordedUI ui;
    view->OnUpdateSensitivityIncrease(&ui);
    EXPECT_FALSE(ui.enabled);
    s.CrossSection_Contrast = 0;
    view->OnUpdateContrastDecrease(&ui);
    EXPECT_FALSE(ui.enabled);
    view->OnUpdateContrastIncrease(&ui);
    EXPECT_TRUE(ui.enabled);

    // At eSlice the contrast command works on the slice pair, while Apply Default further down
    // still resets the cross-section pair and leaves the slice contrast at 50.
    view->SetProcessLevel(Line::eSlice);
    s.Slice_Contrast = 47;
    Command(ID_CONTRAST_INCREASE);
    EXPECT_EQ(s.Slice_Contrast, 50) << "level 7 changes the slice pair";
    EXPECT_EQ(s.CrossSection_Contrast, 0);
    // Values away from the defaults, so that the reset can be seen.
    s.CrossSection_Contrast = 30;
    s.CrossSection_Sensitivity = 20;
    Command(ID_APPLY_DEFAULT);
    EXPECT_EQ(s.CrossSection_Contrast, 0) << "Apply Default resets the cross-section pair";
    EXPECT_EQ(s.CrossSection_Sensitivity, 100);
    EXPECT_EQ(s.Slice_Contrast, 50);
}

TEST_F(CrossSectionZoomTest, AClickPicksTheSliceAtTheClickedTimeWhenReleased) {
    const CCursor* cursor = view->GetCursorObject();
    ASSERT_NE(cursor, nullptr);
    const CProcessedLineMng* lines = doc.GetLineManager();
    ASSERT_GE(lines->m_sliceList.GetSize(), 3);
    const KTQ::S2DMeasure slice2 = lines->m_sliceList[2].timeRange;
    // The cursor's vertical range runs over the data rectangle in ns.
    KTQ::SMeasure bottom = view->GetLinePosition().bottom;
    view->GetCrossSectionScales()->ConvertToTime(bottom);
    // The row is the share of the bottom time, times the height: with a bottom of 20 ns and 300
    // rows, a slice centred at 12 ns is hit at row 180.
    const int y = data.top + int(((slice2.x + slice2.y) / 2) / bottom.value * data.Height());
    const CPoint at(data.left + 50, y);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(doc.GetCurrentSlice(true), 0) << "not before the release";
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(doc.GetCurrentSlice(true), 2);
}

TEST_F(CrossSectionZoomTest, WithTheCalibrationOnAPressMovesTheApexAndADraggedVelocityIsClamped) {
    doc.OnToolHyperbolavelocitycalibration();
    SHyperbolaParam* record = doc.GetHyperbolaCalibration();
    ASSERT_NE(record, nullptr);
    // The paint after switching the calibration on places the curve in the data area, so the apex
    // is read only afterwards.
    CDC* dc = Paint(view);
    EndPaint(view, dc);
    SHyperbolaTool& tool = view->GetHyperbolaTool();
    EXPECT_EQ(tool.shape.apex.x, data.CenterPoint().x) << "the apex starts in the middle";

    const CPoint apex(data.left + 200, data.top + 60);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(apex.x, apex.y));
    EXPECT_EQ(tool.shape.apex.x, apex.x) << "the press moves the apex";
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(apex.x, apex.y));
    EXPECT_EQ(doc.GetCurrentSlice(true), 0) << "no slice picked while calibrating";
    EXPECT_NE(std::string(main.general).find("Vel(m/ns):0.100"), std::string::npos) << main.general;
    // 39 characters are the length of this sentence; whatever follows it in the pane is not
    // compared.
    EXPECT_EQ(main.panes[0].substr(0, 39), "Calibrate velocity by fitting hyperbola");

    // A limb point level with the apex stands for a velocity without limit, one that drops to the
    // bottom within 5 pixels for a very low one. The record then holds the limits 0.18 and 0.06
    // m/ns.
    const struct {
        const char* name;
        int dx;     // of the dragged limb point from the apex
        bool level; // with the apex, else at the bottom of the data
        double stored;
    } drags[] = {
        {"a flat limb climbs above the maximum", 20, true, 0.18},
        {"a steep limb falls below the minimum", 5, false, 0.06},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        // Read anew in each round, because the drag before has moved the handle.
        const CPoint handle = tool.shape.lastHandle.CenterPoint();
        // Hovering over the handle switches the mouse mode, so the press that follows drags the
        // limb instead of moving the apex as above.
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(handle.x, handle.y));
        EXPECT_EQ(app.mouseMode, eMouseHyperbola) << "over a handle";
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
        const CPoint limb(tool.shape.apex.x + d.dx, d.level ? tool.shape.apex.y : data.bottom - 2);
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(limb.x, limb.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(limb.x, limb.y));
        EXPECT_NEAR(record->velocity, d.stored, 1e-12);
        // Reset, so that the next round's hover has to set the mode itself.
        app.mouseMode = eMouseNone;
    }
    // Back at the project's velocity, closing asks nothing.
    record->velocity = 0.1;
}
