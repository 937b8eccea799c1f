/*
 * Draws through CDC onto a white 80 by 60 memory bitmap and reads the pixels back to check the GDI
 * rules for edges, pens, raster operations, mapping modes, text and fonts. The fixture prepares
 * the bitmap afresh for each test. Snapshot serves comparisons of the whole picture before and
 * after, Inked the bounds of what was drawn. Both read with GetPixel, which takes logical
 * coordinates, so a test that changes the mapping has to return to MM_TEXT and a zero origin
 * before it looks.
 */
#include "platform/gui/CBitmap.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CPen.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuiApplication::Ensure();
        // A memory DC has no useful drawing surface until a bitmap is selected, hence the order of
        // these steps. The assertions keep the test body from running if one fails.
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 80, 60));
        dc.SelectObject(&bitmap);
        // White is the colour that Inked takes for untouched.
        dc.FillSolidRect(0, 0, 80, 60, RGB(255, 255, 255));
    }

    // Row by row, 4800 colours; comparing two of these vectors compares every pixel.
    std::vector<COLORREF> Snapshot() {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                pixels.push_back(dc.GetPixel(x, y));
        return pixels;
    }

    // The smallest rectangle holding every pixel that is not white.
    CRect Inked() {
        // Starts inside out, which counts as empty, and is returned like this when nothing was
        // drawn. The first coloured pixel replaces it, since both operands of the union are then
        // that pixel. Right and bottom are exclusive: a single pixel at (5, 6) gives (5, 6, 6, 7).
        CRect box(80, 60, -1, -1);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255))
                    box.UnionRect(box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : box,
                                  CRect(x, y, x + 1, y + 1));
        return box;
    }

    // A negative height asks for the em height, a positive one for the height of the whole
    // character cell. The structure is zeroed and at most LF_FACESIZE - 1 characters are copied,
    // so the face name stays terminated even if it is cut.
    static LOGFONTA Font(const char* face, LONG height) {
        LOGFONTA lf{};
        lf.lfHeight = height;
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        return lf;
    }

    CDC dc;
    CBitmap bitmap;
};

TEST_F(DrawingTest, XorDrawnTwiceRestoresEveryPixel) {
    // A busy background: colour blocks and text.
    for (int i = 0; i < 8; ++i)
        dc.FillSolidRect(i * 10, 0, 10, 60, RGB(i * 30, 255 - i * 30, (i * 70) % 256));
    CFont font;
    const LOGFONTA lf = Font("Arial", -14);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.TextOut(3, 20, "Depth 1.25 m");
    // Taken while the DC still draws in the normal copy mode; this picture is what each pair of
    // XOR drawings has to bring back.
    const std::vector<COLORREF> before = Snapshot();

    CPen thin(PS_SOLID, 0, RGB(255, 255, 255)), wide(PS_SOLID, 3, RGB(255, 255, 255)),
        dotted(PS_DOT, 1, RGB(255, 0, 0));
    CBrush fill(RGB(0, 255, 0));
    // The outline crosses itself, so some pixels are met by two segments. Polyline gets all five
    // points to close the shape, Polygon only four because it adds the closing edge itself.
    const POINT zigzag[] = {{2, 2}, {40, 50}, {40, 10}, {70, 55}, {2, 2}};
    // Selected objects stay in the DC from one drawing to the next, so each entry selects the pen
    // and brush it depends on. The last one expects text to follow the raster operation as well.
    const std::function<void()> drawings[] = {
        [&] {
            dc.SelectObject(&thin), dc.MoveTo(0, 30), dc.LineTo(79, 30), dc.MoveTo(40, 0), dc.LineTo(40, 59);
        },
        [&] { dc.SelectObject(&wide), dc.Polyline(zigzag, 5); },
        [&] { dc.SelectObject(&dotted), dc.SelectStockObject(HOLLOW_BRUSH), dc.Rectangle(5, 5, 60, 40); },
        [&] { dc.SelectObject(&thin), dc.SelectObject(&fill), dc.Ellipse(10, 10, 70, 50); },
        [&] { dc.SelectObject(&thin), dc.SelectObject(&fill), dc.Polygon(zigzag, 4); },
        [&] { dc.SetBkMode(OPAQUE), dc.SetTextColor(RGB(0, 0, 255)), dc.TextOut(10, 40, "XOR text"); },
    };
    // Combines pen and destination by exclusive or, and (d ^ p) ^ p is d again for any colour
    // below.
    dc.SetROP2(R2_XORPEN);
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        drawings[i]();
        // Without this check a drawing that paints nothing would pass as perfectly restored.
        EXPECT_NE(Snapshot(), before) << "drawing " << i << " changed nothing";
        drawings[i]();
        EXPECT_EQ(Snapshot(), before) << "drawing " << i;
    }
}

TEST_F(DrawingTest, LinesAndShapesLeaveOutTheirEndAndRightBottomEdges) {
    dc.MoveTo(0, 1);
    // Paints x from 0 to 9. The end point stays free but becomes the current position, so a
    // following LineTo starts on it and no pixel is drawn twice.
    dc.LineTo(10, 1);
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(9, 1), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(10, 1), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 1));

    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    // Covers x 20 to 29 and y 20 to 27: the black outline of the default pen lies on the outermost
    // pixels and the brush fills what is inside.
    dc.Rectangle(20, 20, 30, 28);
    EXPECT_EQ(dc.GetPixel(20, 20), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(29, 27), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(25, 24), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(30, 24), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(25, 28), RGB(255, 255, 255));
}

TEST_F(DrawingTest, NullPenDrawsNoOutline) {
    CPen none(PS_NULL, 1, RGB(0, 0, 0));
    dc.SelectObject(&none);
    const POINT line[] = {{0, 0}, {79, 59}};
    dc.Polyline(line, 2);
    // The inside-out start value of Inked, meaning that not one pixel was touched.
    EXPECT_EQ(Inked(), CRect(80, 60, -1, -1));
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&blue);
    dc.Rectangle(10, 10, 20, 20);
    // Without an outline the filled area is one unit smaller.
    EXPECT_EQ(Inked(), CRect(10, 10, 19, 19));
}

TEST_F(DrawingTest, SelectObjectReturnsThePreviousObject) {
    CPen red(PS_DOT, 1, RGB(255, 0, 0));
    // The first selection returns the default pen, a black one, which is kept so that it can be
    // put back.
    CPen* stock = dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    LOGPEN logPen{};
    ASSERT_GT(stock->GetLogPen(&logPen), 0);
    EXPECT_EQ(logPen.lopnColor, RGB(0, 0, 0));
    // Returns the very object selected before, and takes `red` out of the DC before it is
    // destroyed.
    EXPECT_EQ(dc.SelectObject(stock), &red);
    ASSERT_GT(red.GetLogPen(&logPen), 0);
    EXPECT_EQ(logPen.lopnStyle, UINT(PS_DOT));
}

TEST_F(DrawingTest, SaveAndRestoreBringBackTheState) {
    // The returned level names this state for RestoreDC.
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetROP2(R2_XORPEN);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    // -1 asks for the most recently saved state. The restore above has used up the only one, so
    // this must fail.
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST_F(DrawingTest, FillSolidRectFillsExactlyAndKeepsTheColourAsBackground) {
    dc.FillSolidRect(CRect(5, 6, 8, 9), RGB(10, 20, 30));
    EXPECT_EQ(Inked(), CRect(5, 6, 8, 9));
    // The last pixel inside, as 8 and 9 are exclusive.
    EXPECT_EQ(dc.GetPixel(7, 8), RGB(10, 20, 30));
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30));
}

TEST_F(DrawingTest, IsotropicLogicalUnitsReachTheRightPixels) {
    // Isotropic mode keeps both axes at one scale, the smaller of 80/101 and 60/51. The viewport
    // height therefore shrinks to 51 * 80 / 101, about 40. The window extent has to be set first,
    // because setting the viewport extent makes this adjustment.
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(101, -51);
    dc.SetViewportExt(80, 60);
    dc.SetViewportOrg(0, 40);
    dc.SetPixel(100, 50, RGB(255, 0, 0));
    const CSize ext = dc.GetViewportExt();
    EXPECT_EQ(ext, CSize(80, 40));
    // x is 100 * 80 / 101, about 79. y is 50 * 40 / -51, about -39, and the origin of 40 brings it
    // to 1; the negative window height makes y grow upwards.
    CPoint p(100, 50);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(79, 1));
    // Back to plain pixels, so that GetPixel addresses the device point and not a logical one.
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(79, 1), RGB(255, 0, 0));
}

// States on which sides of the reference point ink is expected for one alignment; centred text has
// it on both.
struct AlignCase {
    UINT align;
    bool leftOfRef, rightOfRef, aboveRef, belowRef;
};

TEST_F(DrawingTest, TextAlignmentPlacesTextAroundTheReferencePoint) {
    CFont font;
    const LOGFONTA lf = Font("MS Shell Dlg", -12);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const AlignCase cases[] = {
        {TA_LEFT | TA_TOP, false, true, false, true},       {TA_RIGHT | TA_TOP, true, false, false, true},
        {TA_CENTER | TA_TOP, true, true, false, true},      {TA_LEFT | TA_BOTTOM, false, true, true, false},
        {TA_RIGHT | TA_BASELINE, true, false, true, false},
    };
    for (const AlignCase& c : cases) {
        // Wipes the previous case, whose ink would otherwise widen the box.
        dc.FillSolidRect(0, 0, 80, 60, RGB(255, 255, 255));
        dc.SetTextAlign(c.align);
        dc.TextOut(40, 30, "Wg");
        const CRect ink = Inked();
        ASSERT_FALSE(ink.IsRectEmpty()) << c.align;
        EXPECT_EQ(ink.left < 40, c.leftOfRef) << c.align;
        // The right edge is exclusive, so 41 still means that the column of the reference point is
        // the last one inked. The same slack applies to the bottom edge at 31.
        EXPECT_EQ(ink.right > 41, c.rightOfRef) << c.align;
        EXPECT_EQ(ink.top < 30, c.aboveRef) << c.align;
        // A baseline lets descenders through; the vertical part is checked above the line.
        if ((c.align & TA_BASELINE) != TA_BASELINE) {
            // TA_BOTTOM gets here too. Its bit is part of TA_BASELINE, so the condition compares
            // with the full mask; testing for any common bit would skip the bottom case.
            EXPECT_EQ(ink.bottom > 31, c.belowRef) << c.align;
        }
    }
}

TEST_F(DrawingTest, WindowsFaceNamesGetMetricCompatibleFonts) {
    CFont shell, arial, bigger, cell;
    LOGFONTA lf = Font("MS Shell Dlg", -13);
    shell.CreateFontIndirect(&lf);
    lf = Font("Arial", -13);
    arial.CreateFontIndirect(&lf);
    lf = Font("Arial", -26);
    bigger.CreateFontIndirect(&lf);
    // Positive, so the 20 is the cell height that GetTextExtent should report, whereas -13 sets
    // the em and gives a cell of about 13 * 1.15 = 15.
    lf = Font("Arial", 20);
    cell.CreateFontIndirect(&lf);
    dc.SelectObject(&shell);
    const CSize shellSize = dc.GetTextExtent("Two-way time (ns)");
    dc.SelectObject(&arial);
    const CSize arialSize = dc.GetTextExtent("Two-way time (ns)");
    dc.SelectObject(&bigger);
    const CSize biggerSize = dc.GetTextExtent("Two-way time (ns)");
    dc.SelectObject(&cell);
    const CSize cellSize = dc.GetTextExtent("Two-way time (ns)");
    EXPECT_EQ(shellSize, arialSize);
    // Arial's cell is about 1.15 em high; its average width here about 0.5 em per character.
    EXPECT_NEAR(arialSize.cy, 15, 1);
    EXPECT_NEAR(biggerSize.cy, 2 * arialSize.cy, 2);
    EXPECT_NEAR(cellSize.cy, 20, 1);
    // The text has 17 characters, so about 17 * 0.5 * 13 = 110 pixels are expected at this size.
    EXPECT_GT(arialSize.cx, 80);
    EXPECT_LT(arialSize.cx, 130);
    // The lower-case name shows that the lookup ignores case.
    EXPECT_STREQ(CFont::InstalledFamily("ms shell dlg"), "Liberation Sans");
}

TEST_F(DrawingTest, BitBltCopiesBetweenDCs) {
    CDC other;
    CBitmap otherBitmap;
    other.CreateCompatibleDC(&dc);
    otherBitmap.CreateCompatibleBitmap(&dc, 10, 10);
    other.SelectObject(&otherBitmap);
    other.FillSolidRect(0, 0, 10, 10, RGB(0, 128, 0));
    other.SetPixel(2, 3, RGB(255, 0, 0));
    // Source (1, 1) lands on (30, 30), an offset of 29, so the red pixel at (2, 3) is expected at
    // (31, 32).
    EXPECT_TRUE(dc.BitBlt(30, 30, 5, 5, &other, 1, 1, SRCCOPY));
    EXPECT_EQ(Inked(), CRect(30, 30, 35, 35));
    EXPECT_EQ(dc.GetPixel(31, 32), RGB(255, 0, 0));
    CRect clip;
    // With no clip region set, the clip box is the whole selected bitmap.
    EXPECT_EQ(other.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 10, 10));
}

} // namespace

namespace {

TEST_F(DrawingTest, FocusRectangleIsDottedAndErasedByDrawingItAgain) {
    dc.FillSolidRect(0, 0, 80, 60, RGB(10, 20, 30));
    const std::vector<COLORREF> before = Snapshot();
    const CRect band(10, 10, 50, 40);
    dc.DrawFocusRect(band);
    // The rectangle inverts what lies under it: 255 - 10, 255 - 20 and 255 - 30. Inverting the
    // same pixels again is what erases it.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(245, 235, 225));
    EXPECT_EQ(dc.GetPixel(11, 10), RGB(10, 20, 30)) << "dotted";
    EXPECT_EQ(dc.GetPixel(49, 39), RGB(245, 235, 225)) << "right and bottom edges inside";
    EXPECT_EQ(dc.GetPixel(30, 25), RGB(10, 20, 30)) << "hollow";
    dc.DrawFocusRect(band);
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
