/*
 * Drives an OpenPlanView over the fixture's document through commands, keys and update hints, and
 * checks what comes out: window pixels, the slice picture, the selection, captions, the info text,
 * message boxes and scroll ranges. Selecting and drawing are separate steps: SelectSlice changes
 * the selection, and OnUpdate with kHintSlice then brings the picture up to date. Several tests
 * plant the small CellImage through ReplaceImage and use its width of 6 to tell whether the view
 * has rendered since. Settings live in the document, so tests edit them in place and then send a
 * hint or rebuild the text.
 */
#include "PlanViewFixture.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/ViewCommands.h"

#include "platform/gui/CDC.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using PlanViewTest = PlanViewFixture;

// Six columns by four rows, every cell its own colour; the north-east cell (last column, last
// row, for row 0 is the smallest y) is pure red.
constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr COLORREF kNorthEast = RGB(255, 0, 0);

// Red grows by 30 per column and green by 50 per row, both far beyond the tolerance of Near, so a
// picture that is mirrored or shifted by one cell cannot pass. Cell (0, 0) is (20, 40, 200) and
// cell (4, 2) is (140, 140, 200).
COLORREF CellColour(int column, int row) {
    if (column == kColumns - 1 && row == kRows - 1)
        return kNorthEast;
    return RGB(20 + 30 * column, 40 + 50 * row, 200);
}

// Returns a new image as a raw pointer; the tests hand it straight to ReplaceImage and do not
// delete it. It is filled one column at a time, with row 0, the southern one, first in the array.
KTQCBitmap* CellImage() {
    auto* image = new KTQCBitmap;
    EXPECT_EQ(image->Create(kColumns, kRows, nullptr), 0);
    for (int column = 0; column < kColumns; ++column) {
        COLORREF colours[kRows];
        for (int row = 0; row < kRows; ++row)
            colours[row] = CellColour(column, row);
        EXPECT_EQ(image->SetColumn(column, kRows, colours), 0);
    }
    return image;
}

// Within a few units per channel: the magnified image is smoothed between cell centres.
bool Near(COLORREF a, COLORREF b) {
    // The limit is inclusive and holds for each channel on its own. The channel values are
    // promoted to int before the subtraction, so a negative difference reaches std::abs intact.
    const int tolerance = 6;
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Paints twice: first the bare slice, to compare cell colours and orientation, then with the
// survey lines on, to find their colour where the line geometry says they run. Sample points are
// computed in world coordinates and converted by WorldToDevice, so the test holds for whatever
// scale the view chose.
TEST_F(PlanViewTest, TheSliceIsDrawnNorthUpUnderTheSurveyLines) {
    OpenPlanView* plan = MakeView(800, 600);
    plan->OnViewShowlegend();
    plan->ReplaceImage(CellImage());
    const KTQ::SRectMeasure d = doc->GetProcessParams()->DataLimit;
    // The picture is stretched over the whole data limit, so a cell is a sixth of its width and a
    // quarter of its height. In world coordinates top is the larger y, hence top minus bottom.
    const double cellX = (d.right - d.left) / kColumns;
    const double cellY = (d.top - d.bottom) / kRows;

    // The cells, the survey lines and their fiducials switched off.
    plan->OnViewShowlines();
    Paint(plan);
    CDC* dc = plan->GetDC();
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
            // The half steps aim at the cell's centre, where smoothing towards the neighbours
            // changes the colour least. Row 0 is counted up from d.bottom, as in CellImage.
            const CPoint at =
                WorldToDevice(plan, d.left + (column + 0.5) * cellX, d.bottom + (row + 0.5) * cellY);
            const COLORREF shown = dc->GetPixel(at.x, at.y);
            EXPECT_TRUE(Near(shown, CellColour(column, row))) << std::hex << shown;
        }
    const CPoint northEast = WorldToDevice(plan, d.right - cellX / 2, d.top - cellY / 2);
    const CPoint southWest = WorldToDevice(plan, d.left + cellX / 2, d.bottom + cellY / 2);
    EXPECT_GT(northEast.x, southWest.x);
    // Device y grows downward, so the northern point must have the smaller one.
    EXPECT_LT(northEast.y, southWest.y) << "north is up";
    plan->ReleaseDC(dc);

    // Every X line is drawn along its y and every Y line along its x, over the slice.
    plan->OnViewShowlines();
    // In a fresh view this switches the fiducials off, as FiducialsOffHideTheirTextsToo shows, so
    // that no mark or text covers a sampled pixel.
    plan->ToggleFid();
    Paint(plan);
    dc = plan->GetDC();
    const auto* block = doc->m_QsfGprDataFiles.GetDataBlock();
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        KTQ::CQsfDataBlockInterface::SLineInfo info;
        ASSERT_NE(block->GetLineInfo(&info, line, -1, 0, 1), 0);
        // The type decides how the coordinates are read. An X line runs from x [0] to x [1] at y
        // [2]; a Y line stands at x [0] and runs from y [2] to y [3].
        const bool xLine = info.type == eXLine;
        // A point 30 % along the line stays clear of its ends: a line from 0 to 10 is sampled at
        // 3.
        const double along = 0.3;
        const double x = xLine ? info.coordinates[0] + along * (info.coordinates[1] - info.coordinates[0])
                               : info.coordinates[0];
        const double y = xLine ? info.coordinates[2]
                               : info.coordinates[2] + along * (info.coordinates[3] - info.coordinates[2]);
        const CPoint at = WorldToDevice(plan, x, y);
        const COLORREF colour = dc->GetPixel(at.x, at.y);
        // The line that has the focus is drawn in a colour of its own, so either colour proves
        // that a line is there.
        EXPECT_TRUE(colour == kLinesColour || colour == kFocusColour) << std::hex << colour;
        // Six pixels across the line's direction, above an X line and to the right of a Y line. A
        // different colour there shows that the hit was a thin line and not a filled area.
        const CPoint beside = xLine ? CPoint(at.x, at.y - 6) : CPoint(at.x + 6, at.y);
        EXPECT_NE(dc->GetPixel(beside.x, beside.y), colour) << "the slice beside the line";
    }
    plan->ReleaseDC(dc);
}

// The factor is a whole number, at least 1, held down by two caps: 16384 pixels on a side and 2^26
// pixels in all. For 1000 x 1000 into 40000 the side would allow 16, but 8 x 8 million pixels is
// the last square below 67.1 million. For 10 x 5000 the height decides: 3 x 5000 fits and 4 x 5000
// does not.
TEST(SliceMagnificationTest, ReachesTheTargetWithinTheCaps) {
    struct Case {
        const char* name;
        int width, height, target, factor;
    };
    const Case cases[] = {
        {"1000 wide into 5000", 1000, 100, 5000, 5},
        {"a target narrower than the image", 1000, 100, 900, 1},
        {"the target's width reached exactly", 250, 250, 1000, 4},
        {"a side stops at 16384", 1000, 100, 40000, 16},
        {"2^26 pixels in all", 1000, 1000, 40000, 8},
        {"a tall image stops on its height", 10, 5000, 1000, 3},
        {"an image larger than the caps stays as it is", 20000, 10, 40000, 1},
        {"an image without pixels", 0, 0, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SliceMagnification(c.width, c.height, c.target), c.factor);
    }
}

TEST_F(PlanViewTest, DeepZoomDrawsWithinTheCaps) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    // Forty steps take the scale past 10000, where a picture magnified to the full zoom would be
    // far larger than the caps tested above.
    for (int i = 0; i < 40; ++i)
        plan->OnZoomZoomin();
    Paint(plan);
    CDC* dc = plan->GetDC();
    EXPECT_GT(plan->GetScale().value, 10000.0);
    const CRect& data = plan->GetDataRect();
    // White is what an undrawn window would show, so any other colour at the centre means that the
    // slice was painted.
    EXPECT_NE(dc->GetPixel(data.CenterPoint().x, data.CenterPoint().y), RGB(255, 255, 255))
        << "the slice still fills the view";
    plan->ReleaseDC(dc);
}

// Separates the three effects of a selection: the view's own index changes at once, the document's
// selection is written when the second argument is true, and the picture changes at the slice
// hint, if the index differs from the one drawn.
TEST_F(PlanViewTest, SelectSliceClampsAndTheSliceHintDrawsOnlyAChange) {
    OpenPlanView* plan = MakeView();
    const int count = int(doc->GetLineManager()->m_sliceList.GetSize());
    plan->SelectSlice(count + 3, false);
    EXPECT_EQ(plan->GetSliceSelection().slice, count - 1) << "past the end: the last slice";
    EXPECT_DOUBLE_EQ(plan->GetSliceSelection().timeRange.y,
                     doc->GetLineManager()->m_sliceList[count - 1].timeRange.y);
    plan->OnUpdate(nullptr, kHintSlice, nullptr); // as the document follows every selection
    ASSERT_NE(plan->GetSliceImage(), nullptr);

    // From here on the planted picture is the witness: as long as its width is 6, nothing has been
    // rendered.
    plan->ReplaceImage(CellImage());
    plan->SelectSlice(count - 1, false);
    plan->OnUpdate(nullptr, kHintSlice, nullptr);
    EXPECT_EQ(plan->GetSliceImage()->GetBitmap()->GetWidth(), unsigned(kColumns))
        << "the same index draws nothing";
    // An impossible index is put into the document so that the write is visible even though the
    // view's own index stays the same.
    doc->GetSelection()->m_slice.slice = -5;
    plan->SelectSlice(count - 1, true);
    EXPECT_EQ(doc->GetSelection()->m_slice.slice, count - 1) << "but the document is told";
    EXPECT_EQ(plan->GetSliceImage()->GetBitmap()->GetWidth(), unsigned(kColumns));

    // Slice 1 has to differ from the last one, or the hint would find nothing to draw; the survey
    // therefore needs at least three slices.
    plan->SelectSlice(1, false);
    EXPECT_EQ(plan->GetSliceImage()->GetBitmap()->GetWidth(), unsigned(kColumns)) << "drawn at the hint";
    plan->OnUpdate(nullptr, kHintSlice, nullptr);
    ASSERT_NE(plan->GetSliceImage(), nullptr);
    EXPECT_NE(plan->GetSliceImage()->GetBitmap()->GetWidth(), unsigned(kColumns));
    // Kept from slice 1 to prove that selecting from an empty list leaves the old time range
    // alone, while the index becomes -1 and the picture goes.
    const double range = plan->GetSliceSelection().timeRange.x;
    doc->GetLineManager()->m_sliceList.RemoveAll();
    plan->SelectSlice(2, false);
    plan->OnUpdate(nullptr, kHintSlice, nullptr);
    EXPECT_EQ(plan->GetSliceSelection().slice, -1) << "no slices";
    EXPECT_EQ(plan->GetSliceImage(), nullptr);
    EXPECT_DOUBLE_EQ(plan->GetSliceSelection().timeRange.x, range) << "no range copied";
}

// Goes through the hints one by one: the focus hint is ignored, the settings hints always render,
// the slice hint renders when the slice changed or no picture exists, and the data rectangle hint
// refits the map unless the user has zoomed.
TEST_F(PlanViewTest, HintsRebuildFitOrAreIgnored) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    // True while the planted picture is still in place. It dereferences the slice image, so where
    // the picture might be gone a null check has to come first.
    auto replaced = [&] { return plan->GetSliceImage()->GetBitmap()->GetWidth() == unsigned(kColumns); };
    plan->ReplaceImage(CellImage());
    plan->OnUpdate(nullptr, CFocusEntryList::focusChangedHint, nullptr);
    EXPECT_TRUE(replaced()) << "7737 does nothing";
    for (LPARAM hint : {kHintViewSettings, kHintProcessParams}) {
        SCOPED_TRACE(hint);
        plan->ReplaceImage(CellImage());
        plan->OnUpdate(nullptr, hint, nullptr);
        ASSERT_NE(plan->GetSliceImage(), nullptr);
        EXPECT_FALSE(replaced()) << "rendered anew";
    }
    plan->ReplaceImage(CellImage());
    plan->OnUpdate(nullptr, kHintSlice, nullptr);
    EXPECT_TRUE(replaced()) << "the slice is the one shown";
    // Dropping the picture leaves the selected index as it was, so this shows that a missing
    // picture alone is reason enough to draw.
    plan->ReplaceImage(nullptr);
    plan->OnUpdate(nullptr, kHintSlice, nullptr);
    EXPECT_NE(plan->GetSliceImage(), nullptr) << "no picture yet: drawn";

    plan->OnZoomZoomin();
    // A copy, taken after zooming in, to compare with once the data limit has moved.
    const KTQ::SRectMeasure zoomed = plan->GetPlanMap().GetRequestedDimensions();
    // A reference into the document: each assignment to it moves the real data limit, and the view
    // hears of it through the hint that follows.
    KTQ::SRectMeasure& limit = doc->GetProcessParams()->DataLimit;
    doc->GetProcessParams()->DataLimitType = CQsfGprLines::User;
    // The arguments are left, top, right and bottom, so this is a square of 8 by 10 m with its
    // lower left corner at (-1, -1).
    limit = KTQ::SRectMeasure(-1.0, 9.0, 7.0, -1.0, KTQ::eMeter);
    plan->OnUpdate(nullptr, kHintDataRectMoved, nullptr);
    EXPECT_DOUBLE_EQ(plan->GetPlanMap().GetRequestedDimensions().left, zoomed.left) << "zoomed: kept";
    // Ends the zoomed state. The same hint that was just ignored must now fit the map to the new
    // rectangle.
    plan->OnZoomGrid();
    limit = KTQ::SRectMeasure(-2.0, 10.0, 8.0, -2.0, KTQ::eMeter);
    plan->OnUpdate(nullptr, kHintDataRectMoved, nullptr);
    const KTQ::SRectMeasure fitted = plan->GetPlanMap().GetRequestedDimensions();
    EXPECT_DOUBLE_EQ(fitted.left, -2.0);
    EXPECT_DOUBLE_EQ(fitted.top, 10.0);
}

// Every pixel of a slice picture, column by column.
std::vector<Gdiplus::ARGB> ImagePixels(KTQCBitmap* image) {
    // Stays empty for a null image or one without a bitmap, so a missing picture differs from
    // every picture that has pixels.
    std::vector<Gdiplus::ARGB> pixels;
    Gdiplus::Bitmap* bitmap = image ? image->GetBitmap() : nullptr;
    if (!bitmap)
        return pixels;
    for (INT x = 0; x < INT(bitmap->GetWidth()); ++x)
        for (INT y = 0; y < INT(bitmap->GetHeight()); ++y) {
            Gdiplus::ARGB colour = 0;
            bitmap->GetPixel(x, y, &colour);
            pixels.push_back(colour);
        }
    return pixels;
}

// Every pixel the window shows.
std::vector<COLORREF> WindowPixels(CWnd* window) {
    CRect client;
    window->GetClientRect(&client);
    // The device context is held just for the reading and released before the pixels are returned.
    // They are collected row by row over the client area, so two results compare position by
    // position while the window keeps its size.
    CDC* dc = window->GetDC();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            pixels.push_back(dc->GetPixel(x, y));
    window->ReleaseDC(dc);
    return pixels;
}

// Counts the builder's drawings around each action. The builder belongs to the document and its
// counter keeps running, so only differences between two readings are compared.
TEST_F(PlanViewTest, ASliceIsDrawnOncePerStepWithThePixelsOfItsOwnPicture) {
    CSlice* builder = doc->GetSlice();
    int drawn = builder->GetDrawCount();
    OpenPlanView* plan = MakeView();
    EXPECT_EQ(builder->GetDrawCount() - drawn, 1) << "the first activation";
    Paint(plan);
    const std::vector<COLORREF> first = WindowPixels(plan);
    // Page Down twice, Page Up, then Home. Each press must change the slice, for each is expected
    // to cost exactly one drawing, and Home must end on the slice the view opened with.
    for (const int key : {VK_NEXT, VK_NEXT, VK_PRIOR, VK_HOME}) {
        SCOPED_TRACE(key);
        drawn = builder->GetDrawCount();
        MSG msg{};
        msg.hwnd = plan->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = WPARAM(key);
        EXPECT_TRUE(plan->PreTranslateMessage(&msg));
        Paint(plan);
        // Checked before DrawSlice is called below, because that call uses the same builder; the
        // counter is read afresh at the start of the next round.
        EXPECT_EQ(builder->GetDrawCount() - drawn, 1);
        // The picture shown is the one the builder makes of that slice on its own.
        const int slice = plan->GetSliceSelection().slice;
        KTQCBitmap alone;
        ASSERT_TRUE(builder->DrawSlice(slice, &alone, plan->m_hWnd));
        EXPECT_EQ(ImagePixels(plan->GetSliceImage()), ImagePixels(&alone)) << "slice " << slice;
    }
    EXPECT_EQ(WindowPixels(plan), first) << "back on the first slice: the first picture";
    // Activating the view again selects the slice it shows: nothing is drawn anew.
    drawn = builder->GetDrawCount();
    plan->OnActivateView(TRUE, plan, nullptr);
    EXPECT_EQ(builder->GetDrawCount(), drawn);
}

TEST_F(PlanViewTest, FiducialsOffHideTheirTextsToo) {
    OpenPlanView* plan = MakeView();
    // The line hint comes first, so that the view knows the lines before the fiducials are asked
    // for. Without fiducials in the survey the flags below would prove nothing.
    plan->OnUpdate(nullptr, kHintLine, nullptr);
    ASSERT_TRUE(doc->CheckFiducialsPresent());
    Paint(plan);
    EXPECT_TRUE(doc->m_QsfGprLines.showFidMarks);
    EXPECT_TRUE(doc->m_QsfGprLines.showFidTexts);
    // Turns the marks off. The flags in m_QsfGprLines are read after the next paint, while the
    // view's own text switch and the stored setting must not follow the marks.
    plan->ToggleFid();
    Paint(plan);
    EXPECT_FALSE(doc->m_QsfGprLines.showFidMarks);
    EXPECT_FALSE(doc->m_QsfGprLines.showFidTexts);
    EXPECT_TRUE(plan->AreFiducialTextsShown()) << "the text switch keeps its value";
    EXPECT_TRUE(app.ini.ReadLogical("View", "FidTextVisible", false));
}

TEST_F(PlanViewTest, AFailedDrawingIsReportedOnce) {
    // Answers are queued before the box they are meant for. A problem reported by the script
    // becomes a test failure through the callback.
    ScriptedMessageBoxes boxes([](const std::string& problem) { ADD_FAILURE() << problem; });
    OpenPlanView* plan = MakeView();
    // An image without pixels cannot be magnified: its drawing fails.
    auto failing = [] {
        auto* image = new KTQCBitmap;
        image->SetBitmap(new Gdiplus::Bitmap(0, 1, Gdiplus::PixelFormat32bppARGB));
        return image;
    };
    plan->ReplaceImage(failing());
    boxes.Answer(IDOK);
    Paint(plan);
    // The second paint fails in the same way but must stay silent; only one answer was queued.
    Paint(plan);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "not on every repaint";
    EXPECT_EQ(boxes.Shown()[0].text, "Image failed to draw with the current resolution.");
    plan->ReplaceImage(CellImage());
    Paint(plan);
    plan->ReplaceImage(failing());
    boxes.Answer(IDOK);
    Paint(plan);
    EXPECT_EQ(boxes.Shown().size(), 2u) << "again after a drawing succeeded";
    // No paint runs between this selection and the next failing image, so it is the slice change,
    // and not a successful drawing, that permits the third box.
    plan->SelectSlice(plan->GetSliceSelection().slice + 1, false);
    plan->OnUpdate(nullptr, kHintSlice, nullptr); // as the document follows every selection
    plan->ReplaceImage(failing());
    boxes.Answer(IDOK);
    Paint(plan);
    EXPECT_EQ(boxes.Shown().size(), 3u) << "again after a slice change";
}

TEST_F(PlanViewTest, ATinyWindowKeepsTheLastLayout) {
    OpenPlanView* plan = MakeView();
    Paint(plan);
    const KTQ::SMeasure scale = plan->GetScale();
    const CRect cursorRect = plan->GetCursorObject()->GetDataRect();
    // The structure's size and mask are filled in before the call; GetScrollInfo relies on the
    // size to recognise the structure.
    SCROLLINFO before{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    frame.GetScrollInfo(SB_HORZ, &before, SIF_ALL);
    CDC* dc = plan->GetDC();
    const CRect tiny(0, 0, 30, 20);
    // The rectangle is passed in, so the real window keeps its size. At 30 x 20 SetupFrame
    // refuses, and a refusal has to leave the scale, the cursor's rectangle and the scroll range
    // exactly as the last good layout set them.
    EXPECT_FALSE(plan->SetupFrame(dc, &tiny));

    plan->ReleaseDC(dc);
    EXPECT_EQ(plan->GetScale().value, scale.value);
    EXPECT_EQ(plan->GetCursorObject()->GetDataRect(), cursorRect);
    SCROLLINFO after{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    frame.GetScrollInfo(SB_HORZ, &after, SIF_ALL);
    EXPECT_EQ(after.nPage, before.nPage);
    EXPECT_EQ(after.nMax, before.nMax);
}

// The info block's lines after the project name, for a data rectangle of 12 x 8 m.
TEST_F(PlanViewTest, InfoTextGoldens) {
    // A copy of all parameters, put back at the end. The rectangle and the resolution set here fix
    // the numbers in the text: 12 m / 0.05 m gives 240 and 8 m / 0.05 m gives 160.
    SProcessParams saved = *doc->GetProcessParams();
    doc->GetProcessParams()->DataLimitType = CQsfGprLines::User;
    doc->GetProcessParams()->DataLimit = KTQ::SRectMeasure(0.0, 8.0, 12.0, 0.0, KTQ::eMeter);
    doc->GetProcessParams()->SliceResolution = KTQ::SMeasure(0.05, KTQ::eMeter);
    // MAX_LENGTH from the settings file: 25 by default.
    SKVLSettings copy;
    // The settings go into a scratch copy that is not used again; the call matters for the maximum
    // length, which the document keeps for itself.
    doc->LoadViewDlgSettingsFromINI(&copy, &copy);
    ASSERT_EQ(doc->GetMaxLength(), 25);
    OpenPlanView* plan = MakeView();
    plan->SelectSlice(1, false);
    plan->BuildInfoText();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The expected day is taken in UTC, so the result does not depend on the time zone of the
    // machine.
    gmtime_r(&now, &utc);
    char today[32];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    const CProcessedGridLine::SSliceInfo slice = doc->GetLineManager()->m_sliceList[1];
    char sliceLine[80];
    std::snprintf(sliceLine, sizeof sliceLine, "Slice: \t%.3f-%.3f m\n", slice.depthRange.x,
                  slice.depthRange.y);
    CString collected;
    doc->GetCollectionDate(collected);
    // Tabs, blanks and line ends are part of the expectation. The slice range, the frequency and
    // both dates are filled in from the document and the clock; the rest is literal.
    const std::string expected = std::string("Vsurvey_grid_north_2009...\n\n") + sliceLine +
                                 "\tLines: \tMixed X and Y\n"
                                 "CVel: \t0.100 m/ns\n"
                                 "Freq: \t" +
                                 std::to_string(int(doc->GetLineManager()->GetGPRParam()->frequency)) +
                                 " MHz\n"
                                 "\t \nVSettings\n"
                                 "S%: \t100  \tC%: \t0\n"
                                 "LBgS: \ttotal\n"
                                 "DME: \ton,off,off\n"
                                 "AmpEq: \toff\n"
                                 "Interp lim: \t3.000 m\n"
                                 "LRes: \t[240 x 160]@ 0.050 m\n"
                                 "Palette: \tjet\n"
                                 "\t \nLCollected: \t" +
                                 collected.GetString() + "\nAnalyzed: \t" + today + "\n";
    EXPECT_EQ(std::string(plan->GetInfoText().GetString()), expected);
    EXPECT_EQ(std::string("survey_grid_north_2009...").size(), 25u) << "22 characters and three dots";

    // Variants, each a change of the settings above.
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* expectedPart;
        const char* absentPart;
    };
    // A reference, so the changes in the cases below act on the document's own parameters, which
    // BuildInfoText reads.
    SProcessParams& p = *doc->GetProcessParams();
    const Case cases[] = {
        {"slicing by time shows ns", [&] { p.SliceByTime = true; }, " ns\n", nullptr},
        {"no slice, no slice line", [&] { plan->SelectSlice(-1, false); }, "\tLines:", "Slice:"},
        {"local background subtraction",
         [&] {
             // The value is given in centimetres and printed in metres: 50 cm becomes 0.5 m.
             p.BackgroundSubtractionLocal = true;
             p.BgrSubLocalValue = KTQ::SMeasure(50.0, KTQ::eCentimeter);
         },
         "LBgS: \tlocal(0.5 m)\n", nullptr},
        {"no background line without dewow", [&] { p.Dewow = false; }, "DME: \toff,off,off\n", "LBgS"},
        {"user amplitude equalisation",
         [&] {
             p.AmplitudeEqualization = p.AmplitudeEqualizationUser = true;
             p.AmpEqStartGain = 1.5;
             // 2.25 is exact in binary and lies halfway between 2.2 and 2.3; with one decimal the
             // tie goes to the even digit, so the text says 2.2.
             p.AmplitudeAttenuation = 2.25;
             p.AmpEqMaxGain = 300;
         },
         "AmpEq: \tUser (S:1.50 A:2.2 M:300)\n", nullptr},
        {"X lines only", [&] { p.XY_Slice = 0; }, "\tLines: \tX only\n", nullptr},
        {"a palette without a dot has no name",
         [&] { SViewSettings::SetColourMapName(doc->GetViewSettings()->Slice_Colour_Map, "jet"); },
         "Palette: \t\n", nullptr},
    };
    // The starting point for every case, taken after the settings above were made and therefore
    // not the same as saved.
    const SProcessParams base = p;
    const SViewSettings baseView = *doc->GetViewSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p = base;
        *doc->GetViewSettings() = baseView;
        // One case deselects the slice, so slice 1 is selected again each time, and before the
        // change, which may itself alter the selection.
        plan->SelectSlice(1, false);
        c.change();
        plan->BuildInfoText();
        const std::string text = plan->GetInfoText().GetString();
        EXPECT_NE(text.find(c.expectedPart), std::string::npos) << text;
        // A null part means that the case has nothing to say about absence.
        if (c.absentPart) {
            EXPECT_EQ(text.find(c.absentPart), std::string::npos) << text;
        }
    }
    *doc->GetProcessParams() = saved;
}

// The captions are made from the current settings when asked for: after a change of unit or
// slicing no new selection is needed. GetCaption puts a blank between the unit and the range,
// GetSliceCaption does not.
TEST_F(PlanViewTest, CaptionsFollowTheSlicingAndTheDisplayUnit) {
    OpenPlanView* plan = MakeView();
    plan->SelectSlice(2, false);
    const CProcessedGridLine::SSliceInfo slice = doc->GetLineManager()->m_sliceList[2];
    char expected[80];
    std::snprintf(expected, sizeof expected, "Slice(m) %.3f-%.3f", slice.depthRange.x, slice.depthRange.y);
    EXPECT_STREQ(plan->GetCaption().GetString(), expected);
    std::snprintf(expected, sizeof expected, "Slice(m)%.3f-%.3f", slice.depthRange.x, slice.depthRange.y);
    EXPECT_STREQ(plan->GetSliceCaption().GetString(), expected);
    doc->GetViewSettings()->DisplayUnit = KTQ::eFoot;
    // A foot is 0.3048 m, so a depth of 1.524 m is shown as 5.000.
    std::snprintf(expected, sizeof expected, "Slice(ft) %.3f-%.3f", slice.depthRange.x / 0.3048,
                  slice.depthRange.y / 0.3048);
    EXPECT_STREQ(plan->GetCaption().GetString(), expected);
    // The display unit is still feet here. Slicing by time takes precedence: the range comes from
    // timeRange and is given in nanoseconds.
    doc->GetProcessParams()->SliceByTime = true;
    std::snprintf(expected, sizeof expected, "Slice(ns)%.3f-%.3f", slice.timeRange.x, slice.timeRange.y);
    EXPECT_STREQ(plan->GetSliceCaption().GetString(), expected);
    plan->SelectSlice(-1, false);
    EXPECT_TRUE(plan->GetCaption().IsEmpty());
    EXPECT_TRUE(plan->GetSliceCaption().IsEmpty());
}

} // namespace
