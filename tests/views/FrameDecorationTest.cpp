/*
 * Checks frame decoration geometry on plain numbers: where a position lies on a rectangle, how
 * much of a data rectangle Place gives up to a decoration, and which box a text is estimated to
 * cover. Block supplies a known extent and position and paints nothing, so the expected bands
 * follow from simple sums. Canvas supplies the device context, whose mapping and text alignment
 * also feed the results and are changed where a test needs it.
 */
#include "karvel/views/FrameDecoration.h"

#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

// A decoration of a fixed size.
class Block : public CFrameDecoration {
public:
    // m_position is inherited, so it can't stand in the initializer list and is set in the body.
    Block(EScreenPosition position, CSize size) : m_size(size) { m_position = position; }
    int Draw(CDC*) override { return 0; }
    CSize GetExtent(CDC*) override { return m_size; }

private:
    CSize m_size;
};

TEST(ScreenPositionTest, AnchorPointsAndMirrors) {
    // Both sides are 21 long, so the midpoints fall on halves and show the rounding: (10 + 31) / 2
    // = 20.5 becomes 21 and (20 + 41) / 2 = 30.5 becomes 31.
    const RECT r{10, 20, 31, 41};
    struct Case {
        EScreenPosition position;
        POINT anchor;
        EScreenPosition mirror;
    };
    const Case cases[] = {
        {eTopLeft, {10, 20}, eBottomRight}, {eTopRight, {31, 20}, eBottomLeft}, {eTop, {21, 20}, eBottom},
        {eBottomLeft, {10, 41}, eTopRight}, {eBottomRight, {31, 41}, eTopLeft}, {eBottom, {21, 41}, eTop},
        {eLeft, {10, 31}, eRight},          {eRight, {31, 31}, eLeft},          {eCentre, {21, 31}, eCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        const POINT p = GetAnchorPoint(c.position, &r);
        EXPECT_EQ(p.x, c.anchor.x);
        EXPECT_EQ(p.y, c.anchor.y);
        EXPECT_EQ(MirrorPosition(c.position), c.mirror);
    }
    EXPECT_EQ(MirrorPosition(EScreenPosition(16)), eCentre);
}

TEST(FrameDecorationPlaceTest, ReservesBandsAndSaysWhetherTheDecorationFits) {
    Canvas canvas(10, 10);
    const CRect frame(0, 0, 200, 100);
    struct Case {
        const char* name;
        EScreenPosition position;
        CSize size;
        CRect data;
        BOOL reset;
        int result;
        CRect after;
    };
    // The result is 0 when the data keeps its size, 1 when a band was taken and the decoration
    // fits, 2 when it is longer than the data along its edge (250 against a width of 200), and -1
    // when the data is used up (left 250 beyond right 200).
    const Case cases[] = {
        {"top band", eTop, {50, 20}, {0, 0, 200, 100}, FALSE, 1, {0, 20, 200, 100}},
        {"top band, data already far enough", eTop, {50, 20}, {0, 30, 200, 100}, FALSE, 0, {0, 30, 200, 100}},
        {"top band, reset to the frame first", eTop, {50, 20}, {0, 30, 200, 100}, TRUE, 1, {0, 20, 200, 100}},
        {"bottom band longer than the data", eBottom, {250, 20}, {0, 0, 200, 100}, FALSE, 2, {0, 0, 200, 80}},
        {"left band", eLeft, {30, 120}, {0, 0, 200, 100}, FALSE, 2, {30, 0, 200, 100}},
        {"right band", eRight, {30, 60}, {0, 0, 200, 100}, FALSE, 1, {0, 0, 170, 100}},
        {"corner takes both bands", eTopRight, {30, 20}, {0, 0, 200, 100}, FALSE, 1, {0, 20, 170, 100}},
        {"centre takes none", eCentre, {30, 20}, {0, 0, 200, 100}, FALSE, 0, {0, 0, 200, 100}},
        {"band eats the data", eLeft, {250, 20}, {0, 0, 200, 100}, FALSE, -1, {250, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block block(c.position, c.size);
        CRect data = c.data;
        EXPECT_EQ(block.Place(&data, &frame, canvas.DC(), c.reset), c.result);
        EXPECT_EQ(data, c.after);
    }
}

TEST(FrameDecorationPlaceTest, WorksInDeviceUnitsUnderAnUpwardMapping) {
    Canvas canvas(200, 100);
    CDC* dc = canvas.DC();
    dc->SetMapMode(MM_ISOTROPIC);
    // The extents count only after the mapping mode is set, and an isotropic mode needs the window
    // extent before the viewport extent. Logical y = 100 lands on device row 0 and y = 0 on row
    // 100.
    dc->SetWindowExt(200, -100);
    dc->SetViewportExt(200, 100);
    dc->SetViewportOrg(0, 100);
    // Logical y grows upward: the frame's top edge is y = 100.
    const CRect frame(0, 100, 200, 0);
    CRect data = frame;
    Block block(eTop, CSize(50, 20));
    EXPECT_EQ(block.Place(&data, &frame, dc, FALSE), 1);
    EXPECT_EQ(data, CRect(0, 80, 200, 0)) << "the band comes off the top of the screen";
}

TEST(FrameDecorationTextTest, EstimatesCoverTheTextAroundThePoint) {
    Canvas canvas(10, 10);
    CDC* dc = canvas.DC();
    const CSize size = dc->GetTextExtent("12345", 5);
    const POINT at{100, 50};
    struct Case {
        UINT align;
        RECT expected;
    };
    // The right half of a centred text is the width less the truncated left half, so an odd width
    // loses no pixel: 35 splits into 17 and 18.
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {100, 50, 100 + size.cx, 50 + size.cy}},
        {TA_RIGHT | TA_BOTTOM, {100 - size.cx, 50 - size.cy, 100, 50}},
        {TA_CENTER | TA_BASELINE,
         {100 - size.cx / 2, 50 - 3 * size.cy / 4, 100 + size.cx - size.cx / 2,
          50 + size.cy - 3 * size.cy / 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const CRect r = CFrameDecoration::GetTextPosEstimate(dc, at, "12345", nullptr, &c.align);
        EXPECT_EQ(r, CRect(c.expected));
    }
    dc->SetTextAlign(TA_RIGHT | TA_BASELINE);
    const RECT padding{1, 2, 3, 4};
    // Without an alignment pointer the one set on the DC counts. Padding widens the box outwards,
    // so the right edge is 100 + 3.
    const CRect padded = CFrameDecoration::GetTextPosEstimate(dc, at, "12345", &padding, nullptr);
    EXPECT_EQ(padded,
              CRect(100 - size.cx - 1, 50 - 3 * size.cy / 4 - 2, 103, 50 + size.cy - 3 * size.cy / 4 + 4));
}

} // namespace
