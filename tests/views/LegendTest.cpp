/*
 * Follows a legend from its text to pixels: the text is split into lines with flags, the lines are
 * measured to size the box, the box is anchored to a frame and clipped, and the lines are painted.
 * The fixture hands the legend a pointer to its text, so a test sets the text after Init and the
 * legend reads it then. Only one test calls ParseText; the others rely on GetExtent,
 * GetLegendFrame and Draw to work from the current text themselves.
 */
#include "karvel/views/Legend.h"

#include "Canvas.h"
#include "karvel/views/PrgFontSelection.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class LegendTest : public ::testing::Test {
protected:
    // The box's top-left corner is to sit on the frame's top-right corner.
    LegendTest() : canvas(300, 200) { legend.Init(canvas.Font(), &text, eTopRight, eTopLeft); }

    CSize Extent(const char* s) {
        // The legend's font has to be selected while measuring, or the sizes would be those of
        // another font.
        CPrgFontSelection font(canvas.DC(), canvas.Font());
        return canvas.DC()->GetTextExtent(s, int(std::strlen(s)));
    }

    // 1 mm at 96 pixels per inch.
    static constexpr int kMargin = 4;

    Canvas canvas;
    CString text;
    CLegend legend;
};

TEST_F(LegendTest, LineCodesAreRemovedAndGiveFlags) {
    // A code counts only as the first character of a line, so the V of "xV" stays. L gives flag 0,
    // the same as a line without a code.
    text = "VTitle\n\nBbold\nCcentre\nLleft\nRright\nplain\nxV";
    legend.ParseText();
    const char* lines[] = {"Title", "bold", "centre", "left", "right", "plain", "xV"};
    const int flags[] = {4, 16, 1, 0, 2, 0, 0};
    ASSERT_EQ(legend.GetLines().GetSize(), 7) << "empty lines are skipped";
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(legend.GetLines()[i], lines[i]);
        EXPECT_EQ(legend.GetLineFlags()[i], flags[i]);
    }
}

TEST_F(LegendTest, AnEmptyTextGivesTheMarginsOnly) {
    EXPECT_EQ(legend.GetExtent(canvas.DC()), CSize(2 * kMargin, 2 * kMargin));
    CLegend bare;
    EXPECT_EQ(CRect(bare.GetLegendFrame(canvas.DC(), nullptr)), CRect()) << "no font, no box";
}

TEST_F(LegendTest, TheBoxHoldsTheWidestLineAndIsAnchoredInTheFrame) {
    text = "Lshort\nthe longest line\nmid";
    // The code letter is not part of the measured text, and the box takes the widest line, not the
    // first or last one.
    const CSize widest = Extent("the longest line");
    const int rows = 3 * widest.cy;
    EXPECT_EQ(legend.GetExtent(canvas.DC()), CSize(widest.cx + 2 * kMargin, rows + 2 * kMargin));
    const RECT frame{10, 20, 110, 120};
    const CRect box = legend.GetLegendFrame(canvas.DC(), &frame);
    EXPECT_EQ(box.TopLeft(), CPoint(110, 20)) << "top-left of the box on the frame's top-right";
    legend.SetFrame(canvas.DC(), &frame, nullptr);
    EXPECT_EQ(legend.GetBox(), box);
    // The box is cut to its overlap with the clip rectangle; its anchored corner at (110, 20)
    // doesn't move.
    const RECT clip{0, 0, 150, 60};
    legend.SetFrame(canvas.DC(), &frame, &clip);
    EXPECT_EQ(legend.GetBox(), CRect(110, 20, 150, 60));
}

TEST_F(LegendTest, DrawsLabelsAndValuesInTwoColoursAndCentresVLines) {
    text = "VAB\nDepth:\t12";
    const CSize label = Extent("Depth:");
    const CSize digits = Extent("12");
    const int innerWidth = 100;
    // Two rows of text plus a margin on every side, with a known inner width of 100 for the
    // centring.
    const RECT box{20, 10, 20 + innerWidth + 2 * kMargin, 10 + 2 * label.cy + 2 * kMargin};
    legend.SetBox(&box);
    legend.SetColour(RGB(0, 0, 255));
    EXPECT_EQ(legend.Draw(canvas.DC()), 1);
    EXPECT_EQ(canvas.DC()->GetPixel(20, 10), RGB(0, 0, 255)) << "the box in the legend colour";
    const int innerLeft = 20 + kMargin, top = 10 + kMargin;
    // Row 1: "AB" centred in the inner width.
    const CRect row1(innerLeft, top, innerLeft + innerWidth, top + label.cy);
    const int ab = Extent("AB").cx;
    const int abLeft = innerLeft + (innerWidth - ab) / 2;
    EXPECT_TRUE(canvas.IsWhite(CRect(innerLeft, top, abLeft, top + label.cy)));
    EXPECT_FALSE(canvas.IsWhite(CRect(abLeft, top, abLeft + ab, top + label.cy)));
    EXPECT_TRUE(canvas.IsWhite(CRect(abLeft + ab, top, row1.right, top + label.cy)));
    // Row 2: the label in blue from the inner left, the value in grey right after it.
    const int y2 = top + label.cy;
    // Each pixel that isn't white must have the colour of its side of the boundary. The third flag
    // catches a colour that runs over from label to value, or any blended shade.
    bool blue = false, grey = false, otherColour = false;
    for (int y = y2; y < y2 + label.cy; ++y)
        for (int x = innerLeft; x < innerLeft + label.cx + digits.cx; ++x) {
            const COLORREF c = canvas.DC()->GetPixel(x, y);
            if (c == RGB(255, 255, 255))
                continue;
            // The conditional picks which flag to set, and the assignment goes to that flag.
            if (x < innerLeft + label.cx)
                (c == RGB(0, 0, 255) ? blue : otherColour) = true;
            else
                (c == CLegend::kValueColour ? grey : otherColour) = true;
        }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(grey);
    EXPECT_FALSE(otherColour);
}

TEST_F(LegendTest, ATooSmallBoxDrawsNothing) {
    text = "Depth";
    // Two margins wide, so no inner width remains although there is height to spare. Not even the
    // box outline may appear.
    const RECT box{20, 10, 20 + 2 * kMargin, 200};
    legend.SetBox(&box);
    legend.Draw(canvas.DC());
    EXPECT_TRUE(canvas.IsWhite(CRect(0, 0, 300, 200)));
}

} // namespace
