#include "karvel/data/QSFFocusList.h"
#include "karvel/data/QsfGprLines.h"

#include "GeneratedProject.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFont.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

using Lines = CQsfGprLines;

constexpr int kWidth = 220;
constexpr int kHeight = 200;
constexpr POINT kOrigin{50, 60}; // device position of the logical origin
constexpr double kScale = 20;    // logical units per metre
constexpr COLORREF kBackground = 0x808080;
constexpr COLORREF kLineColour = 0x00A000;
constexpr COLORREF kFocusColour = 0x0000FF;
constexpr COLORREF kNavy = 0x800000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLabelGrey = 0xAAAAAA;
// 2 mm at 96 pixels per inch: 8 pixels; rectangles reach 4 beyond a line, marks are 4 wide.
constexpr int kHalfMark = 4;

// The small generated grid drawn at 20 pixels per metre into a grey memory bitmap: X lines
// (indices 0 to 2) at y = 0, 40 (recorded backwards) and 80 (two recordings), Y lines (3, 4)
// at x = 0 and 40, each from 0 to 100; every recording has two fiducials.
class LineDrawing : public ::testing::Test {
protected:
    explicit LineDrawing(const SurveyGen::SurveyOptions& options = SurveyFolder::smallOptions(),
                         const std::function<void(std::string&)>& edit = {})
        : project(options, edit) {
        GuiApplication::Ensure();
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, kWidth, kHeight, kBackground);
        dc.SetViewportOrg(kOrigin.x, kOrigin.y);
        lines.SetLinePen(kLineColour, nullptr, nullptr);
        focus.SetDocument(nullptr, &project.files);
    }

    int Draw(int selection, const KTQ::SMeasure* markSize = nullptr) {
        return lines.DrawLines(project.block(), &dc, KTQ::SMeasure(kScale, KTQ::eMeter), 0, &device, markSize,
                               selection);
    }
    // Pixels of that colour in a logical rectangle (right and bottom excluded).
    int Count(COLORREF colour, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += dc.GetPixel(x, y) == colour;
        return n;
    }
    int CountAll(COLORREF colour) {
        return Count(colour, -kOrigin.x, -kOrigin.y, kWidth - kOrigin.x, kHeight - kOrigin.y);
    }

    GeneratedProject project;
    CDC dc;
    CBitmap bitmap;
    CFocusEntryList focus;
    Lines lines;
    SDeviceLines device;
};

// Each line of the grid keeps a pair and a rectangle, whichever lines are drawn; the lines left
// out have no point and a rectangle that holds nothing.
TEST_F(LineDrawing, EveryLineKeepsItsPairAndRectangle) {
    const struct {
        int selection;
        bool xDrawn, yDrawn;
    } cases[] = {{Lines::eXLinesOnly, true, false},
                 {Lines::eYLinesOnly, false, true},
                 {Lines::eBothLines, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        dc.FillSolidRect(-kOrigin.x, -kOrigin.y, kWidth, kHeight, kBackground);
        ASSERT_EQ(Draw(c.selection), 1);
        ASSERT_EQ(lines.GetLineCount(), 5);
        ASSERT_EQ(device.rects.GetSize(), 5);
        ASSERT_EQ(device.pairs.GetSize(), 5);
        const SDeviceLines& logical = lines.linesData.deviceLines;
        int next = 0;
        for (int i = 0; i < 5; ++i) {
            const bool drawn = i < 3 ? c.xDrawn : c.yDrawn;
            const POINT pair = logical.pairs[i];
            EXPECT_EQ(pair.x, next) << i;
            EXPECT_EQ(pair.y - pair.x + 1, drawn ? (i == 2 ? 4 : 2) : 0) << i;
            next = pair.y + 1;
            EXPECT_EQ(device.pairs[i].x, pair.x) << i;
            EXPECT_EQ(device.rects[i].IsRectEmpty(), !drawn) << i;
        }
        EXPECT_EQ(logical.points.GetSize(), next);
        EXPECT_EQ(lines.linesData.positions.GetSize(), next);
        EXPECT_EQ(lines.linesData.addresses.GetSize(), next);
        EXPECT_EQ(device.points.GetSize(), next);
        // Between the crossings: on X line 0 and on Y line 3.
        EXPECT_EQ(dc.GetPixel(20, 0) == kLineColour, c.xDrawn);
        EXPECT_EQ(dc.GetPixel(0, 20) == kLineColour, c.yDrawn);
    }
}

TEST_F(LineDrawing, CollectionHoldsAddressesAndLogicalPoints) {
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    const SDeviceLines& logical = lines.linesData.deviceLines;
    // X line 1 is recorded from 5 m back to 0 m: its points keep the recording's order.
    const POINT line1 = logical.pairs[1];
    EXPECT_EQ(logical.points[line1.x].x, 100);
    EXPECT_EQ(logical.points[line1.y].x, 0);
    EXPECT_EQ(logical.points[line1.y].y, 40);
    // Rectangles have y pointing up and reach half a mark beyond the line.
    const CRect& r = logical.rects[3];
    EXPECT_EQ(r, CRect(-kHalfMark, 100 + kHalfMark, kHalfMark, -kHalfMark));
    EXPECT_EQ(device.rects[3], CRect(kOrigin.x - kHalfMark, kOrigin.y - kHalfMark, kOrigin.x + kHalfMark,
                                     kOrigin.y + 100 + kHalfMark));
    EXPECT_EQ(device.points[line1.x].x, kOrigin.x + 100);
    EXPECT_EQ(device.points[line1.x].y, kOrigin.y + 40);

    const struct {
        int line, offset, file;
    } cases[] = {{0, 0, 0}, {2, 1, 0}, {2, 2, 1}, {2, 3, 1}, {4, 1, 0}};
    for (const auto& c : cases) {
        const Lines::SQsfDataBlockElementAddress a = lines.GetElementAddress(c.line, c.offset);
        EXPECT_EQ(a.grid, 0);
        EXPECT_EQ(a.line, c.line);
        EXPECT_EQ(a.file, c.file) << c.line << " " << c.offset;
        const Lines::SQsfDataBlockElementAddress b =
            lines.GetElementAddressAt(logical.pairs[c.line].x + c.offset);
        EXPECT_EQ(b.line, a.line);
        EXPECT_EQ(b.file, a.file);
    }
    EXPECT_THROW(lines.GetElementAddress(5, 0), std::out_of_range);
    EXPECT_THROW(lines.GetElementAddress(4, 2), std::out_of_range);
    EXPECT_THROW(lines.GetElementAddressAt(-1), std::out_of_range);
    EXPECT_THROW(lines.GetElementAddressAt(logical.points.GetSize()), std::out_of_range);
}

TEST_F(LineDrawing, FocusLineTakesTheFocusPen) {
    focus.SetPen(kFocusColour, nullptr, nullptr);
    focus.AddFocusEntry(0, 4, nullptr, false);
    lines.focusList = &focus;
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    EXPECT_EQ(dc.GetPixel(40, 20), kFocusColour);
    EXPECT_EQ(dc.GetPixel(0, 20), kLineColour);
    EXPECT_EQ(dc.GetPixel(20, 80), kLineColour);

    // A focus pen drawing nothing leaves the selected line out, and only it.
    const int none = PS_NULL;
    focus.SetPen(kFocusColour, &none, nullptr);
    dc.FillSolidRect(-kOrigin.x, -kOrigin.y, kWidth, kHeight, kBackground);
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    EXPECT_EQ(dc.GetPixel(40, 20), kBackground);
    EXPECT_EQ(CountAll(kFocusColour), 0);
    EXPECT_EQ(dc.GetPixel(0, 20), kLineColour);
}

// Without lines to draw, the fiducials are still marked: a navy square in a white rim.
TEST_F(LineDrawing, NullPenStillMarksTheFiducials) {
    const int none = PS_NULL;
    lines.SetLinePen(kLineColour, &none, nullptr);
    lines.SetFiducialDisplay(true, false, nullptr);
    CPen* penBefore = dc.GetCurrentPen();
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    EXPECT_EQ(dc.GetCurrentPen(), penBefore);
    EXPECT_EQ(CountAll(kLineColour), 0);
    // Two fiducials per recording: six recordings.
    ASSERT_EQ(lines.linesData.fids.GetSize(), 12);
    for (int i = 0; i < lines.linesData.fids.GetSize(); ++i) {
        const POINT p = lines.linesData.fids[i]->point;
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(Count(kNavy, p.x - kHalfMark, p.y - kHalfMark, p.x + kHalfMark, p.y + kHalfMark), 16);
        EXPECT_EQ(dc.GetPixel(p.x + kHalfMark - 1, p.y), kWhite);
        EXPECT_EQ(dc.GetPixel(p.x + kHalfMark, p.y), kBackground);
    }
    // XLINE00's first fiducial: 1.625 m along the line at its y.
    EXPECT_EQ(lines.linesData.fids[0]->point.x, 33);
    EXPECT_EQ(lines.linesData.fids[0]->point.y, 0);
    EXPECT_STREQ(lines.linesData.fids[0]->text.GetString(), "XLINE00 F1");
    // On a Y line the fiducial lies at the line's x.
    EXPECT_EQ(lines.linesData.fids[11]->point.x, 40);
}

TEST_F(LineDrawing, ArrowsOnlyWithAMarkSize) {
    // Around the end of X line 0 at (100, 0), off the line itself.
    const auto arrowInk = [&] {
        return Count(kLineColour, 80, 2, 100, 10) + Count(kLineColour, 80, -10, 100, -1);
    };
    ASSERT_EQ(Draw(Lines::eXLinesOnly), 1);
    EXPECT_EQ(arrowInk(), 0);
    const KTQ::SMeasure mark(0.4, KTQ::eCentimeter); // 15 pixels: rectangles reach 8 beyond
    ASSERT_EQ(Draw(Lines::eXLinesOnly, &mark), 1);
    EXPECT_GT(arrowInk(), 10);
    EXPECT_EQ(device.rects[0].left, kOrigin.x - 8);
}

// The device copy is what the view picks from: a line left out of the drawing is never picked,
// also where its empty rectangle would lie.
TEST_F(LineDrawing, LinesLeftOutCannotBePicked) {
    ASSERT_EQ(Draw(Lines::eYLinesOnly), 1);
    const POINT nearOrigin{kOrigin.x + 2, kOrigin.y - 3};
    EXPECT_EQ(Lines::HitTest(nearOrigin, device), (std::pair<int, int>{3, 4}));
    ASSERT_EQ(Draw(Lines::eXLinesOnly), 1);
    EXPECT_EQ(Lines::HitTest(POINT{kOrigin.x + 40, kOrigin.y + 20}, device).first, -1);
    EXPECT_EQ(Lines::HitTest(POINT{kOrigin.x + 40, kOrigin.y + 2}, device), (std::pair<int, int>{0, 4}));
}

TEST_F(LineDrawing, NothingWithoutBlockOrLines) {
    EXPECT_EQ(lines.DrawLines(nullptr, &dc, KTQ::SMeasure(kScale, KTQ::eMeter), 0, &device, nullptr, 2), 0);
    EXPECT_EQ(
        lines.DrawLines(project.block(), &dc, KTQ::SMeasure(kScale, KTQ::eMeter), 3, &device, nullptr, 2), 1);
    EXPECT_EQ(lines.GetLineCount(), 0);
    EXPECT_EQ(device.rects.GetSize(), 0);
    EXPECT_EQ(CountAll(kBackground), kWidth * kHeight);
}

// X lines from 0 to 100, 80 apart, each with one fiducial; texts in a font of the program.
class FiducialText : public LineDrawing {
protected:
    explicit FiducialText(double position, int xLines = 1)
        : LineDrawing(Options(xLines), [position, xLines](std::string& p) {
              for (int i = 0; i < xLines; ++i)
                  EditLine(p, "XLINE0" + std::to_string(i), "</File>",
                           "<Fiducial position=\"" + std::to_string(position) +
                               "\" text=\"A long fiducial text\"/></File>");
          }) {
        LOGFONTA lf{};
        lf.lfHeight = -12;
        std::strncpy(lf.lfFaceName, "Liberation Sans", LF_FACESIZE - 1);
        font.CreateFontIndirect(&lf);
        lines.SetFiducialDisplay(false, true, &font);
    }
    static SurveyGen::SurveyOptions Options(int xLines) {
        SurveyGen::SurveyOptions options = PlainGrid(xLines, 0, 4, 4);
        options.fiducials = 0;
        return options;
    }
    // Logical columns holding grey text pixels: the first and one past the last.
    std::pair<int, int> TextColumns() {
        int first = kWidth, end = -kWidth;
        for (int y = -kOrigin.y; y < kHeight - kOrigin.y; ++y)
            for (int x = -kOrigin.x; x < kWidth - kOrigin.x; ++x)
                if (dc.GetPixel(x, y) == kLabelGrey) {
                    first = std::min(first, x);
                    end = std::max(end, x + 1);
                }
        return {first, end};
    }
    int TextHeight() {
        CFont* old = dc.SelectObject(&font);
        const int cy = dc.GetTextExtent("A long fiducial text").cy;
        dc.SelectObject(old);
        return cy;
    }
    CFont font;
};

// The plan view's mapping: y pointing up, the logical origin at device (50, 150).
class FiducialsYUp : public FiducialText {
protected:
    FiducialsYUp() : FiducialText(2.5, 2) {
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowExt(1000, -1000);
        dc.SetViewportExt(1000, 1000);
        dc.SetViewportOrg(50, 150);
    }
};

// A text goes above its fiducial while it stays below the highest line end, else below it.
TEST_F(FiducialsYUp, TextsStayBetweenTheLowestAndHighestLineEnds) {
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    const int cy = TextHeight();
    int above = 0, below = 0, elsewhere = 0;
    for (int y = -50; y <= 150; ++y) {
        bool grey = false;
        for (int x = -50; x < kWidth - 50 && !grey; ++x)
            grey = dc.GetPixel(x, y) == kLabelGrey;
        if (!grey)
            continue;
        if (y >= 8 && y <= 8 + cy)
            ++above;
        else if (y >= 72 - cy && y <= 72)
            ++below;
        else
            ++elsewhere;
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(lines.linesData.deviceLines.rects[1],
              CRect(-kHalfMark, 80 + kHalfMark, 100 + kHalfMark, 80 - kHalfMark));
    EXPECT_EQ(device.rects[1], CRect(50 - kHalfMark, 70 - kHalfMark, 150 + kHalfMark, 70 + kHalfMark));
}

class FiducialBeyondTheEnd : public FiducialText {
protected:
    FiducialBeyondTheEnd() : FiducialText(5.5) {}
};
class FiducialNearTheStart : public FiducialText {
protected:
    FiducialNearTheStart() : FiducialText(0.1) {}
};

// Centred on the fiducial, the text would reach past the line's end.
TEST_F(FiducialBeyondTheEnd, TextEndsAtTheRightmostLineEnd) {
    const COLORREF textBefore = dc.GetTextColor();
    const UINT alignBefore = dc.GetTextAlign();
    CFont* fontBefore = dc.GetCurrentFont();
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    const int width = [&] {
        CFont* old = dc.SelectObject(&font);
        const int cx = dc.GetTextExtent("A long fiducial text").cx;
        dc.SelectObject(old);
        return cx;
    }();
    const auto [first, end] = TextColumns();
    EXPECT_GE(first, 100 - width);
    EXPECT_LE(end, 100);
    EXPECT_GT(end, 100 - 4);
    // No mark without marks asked for; the device context as it was.
    EXPECT_EQ(CountAll(kNavy), 0);
    EXPECT_EQ(dc.GetTextColor(), textBefore);
    EXPECT_EQ(dc.GetTextAlign(), alignBefore);
    EXPECT_EQ(dc.GetCurrentFont(), fontBefore);
}

// Centred on the fiducial, the text would start before the line.
TEST_F(FiducialNearTheStart, TextStartsAtTheLeftmostLineEnd) {
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    const auto [first, end] = TextColumns();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 4);
    EXPECT_GT(end, first);
}

TEST_F(FiducialNearTheStart, NoTextWithoutAFont) {
    lines.SetFiducialDisplay(false, true, nullptr);
    ASSERT_EQ(Draw(Lines::eBothLines), 1);
    EXPECT_EQ(CountAll(kLabelGrey), 0);
}

// Device rectangles of a wide horizontal line A through (100, 50) and two vertical lines, B
// through (100, 100) and C through (130, 100), each 8 wide across its line.
TEST(LinePicking, NearestLineAcrossWinsAndTiesGoToTheEarlier) {
    const CRect a(0, 46, 200, 54), b(96, 0, 104, 200), c(126, 0, 134, 200);
    const struct {
        const char* what;
        std::vector<CRect> rects;
        POINT point;
        std::pair<int, int> hit;
    } cases[] = {
        {"on A alone", {a, b}, {150, 50}, {0, 0}},
        {"outside every rectangle", {a, b}, {150, 60}, {-1, -1}},
        {"right edge excluded", {a}, {200, 50}, {-1, -1}},
        {"bottom edge excluded", {a}, {150, 54}, {-1, -1}},
        {"left and top edges included", {a}, {0, 46}, {0, 16}},
        {"crossing, nearer A", {a, b}, {98, 51}, {0, 1}},
        {"crossing, nearer C", {a, c}, {131, 47}, {1, 1}},
        {"both centres: A first", {a, b}, {100, 50}, {0, 0}},
        {"both centres: B first", {b, a}, {100, 50}, {0, 0}},
        {"equal offsets: B first", {b, a}, {99, 51}, {0, 1}},
        {"on A right of its centre, 3 off C", {a, c}, {127, 50}, {0, 0}},
        {"on A left of its centre, 3 off B", {a, b}, {97, 50}, {0, 0}},
    };
    for (const auto& k : cases) {
        SDeviceLines lines;
        for (const CRect& r : k.rects)
            lines.rects.Add(r);
        EXPECT_EQ(CQsfGprLines::HitTest(k.point, lines), k.hit) << k.what;
    }
}

} // namespace
