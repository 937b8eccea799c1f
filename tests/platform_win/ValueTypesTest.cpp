/*
 * Pins down the sizes, byte order and edge rules of the Windows and MFC value types: records,
 * colours, rectangles, points and arrays. Each test builds small values and compares results that
 * can be worked out by hand.
 */
#include "platform/win/Afx.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>

TEST(ValueTypes, WidthsAndLayoutOfStoredRecords) {
    EXPECT_EQ(sizeof(LONG), 4u);
    // Five 4-byte LONGs put lfItalic at 20, eight single bytes put lfFaceName at 28, and its 32
    // characters end the record at 60.
    EXPECT_EQ(sizeof(LOGFONTA), 60u);
    EXPECT_EQ(offsetof(LOGFONTA, lfItalic), 20u);
    EXPECT_EQ(offsetof(LOGFONTA, lfFaceName), 28u);
}

TEST(ValueTypes, ColourRefIsBlueGreenRed) {
    const COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red takes the lowest byte: 0x12 + (0x34 << 8) + (0x56 << 16).
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(RGB(255, 0, 0), 0xFFu);
}

TEST(CRect, PtInRectExcludesRightAndBottom) {
    const CRect r(10, 20, 30, 40);
    struct Case {
        POINT p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
    // With left equal to right no x can satisfy left <= x < right, not even the corner itself.
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 5)));
}

TEST(CRect, GeometryOperations) {
    CRect r(30, 40, 10, 20);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Size(), CSize(20, 20));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    r.DeflateRect(1, 1);
    EXPECT_EQ(r, CRect(11, 21, 29, 39));
    r.OffsetRect(CPoint(-11, -21));
    EXPECT_EQ(r.TopLeft(), CPoint(0, 0));

    CRect out;
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    // The two only touch at x = 10, which the half-open edges leave outside the first, so the
    // result is reset to a null rectangle.
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
    EXPECT_TRUE(out.IsRectNull());
    EXPECT_TRUE(out.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 7)));
    EXPECT_EQ(out, CRect(0, 0, 6, 7));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

TEST(CArray, IndexErrorsThrow) {
    CArray<int> a;
    EXPECT_EQ(a.Add(7), 0);
    EXPECT_EQ(a.Add(8), 1);
    EXPECT_EQ(a[1], 8);
    EXPECT_THROW(a[2], std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
    EXPECT_THROW(a.SetAt(5, 1), std::out_of_range);
    // Two items from index 1 would reach index 2, past the end of a two-item array.
    EXPECT_THROW(a.RemoveAt(1, 2), std::out_of_range);
    a.InsertAt(0, 6, 2);
    // The array holds 6, 6, 7, 8 here; storing at 5 grows it to 6, 6, 7, 8, 0, 9, with the gap
    // filled by zero.
    a.SetAtGrow(5, 9);
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[0], 6);
    EXPECT_EQ(a[3], 8);
    EXPECT_EQ(a[4], 0);
    a.RemoveAt(0, 3);
    EXPECT_EQ(a.GetUpperBound(), 2);
    CArray<int> b;
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 3);
}

TEST(CStringArray, HoldsTexts) {
    CStringArray names;
    names.Add("Grid 1");
    names.Add(CString("Grid 2"));
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_STREQ(names[1], "Grid 2");
    EXPECT_THROW(names.GetAt(2), std::out_of_range);
}
