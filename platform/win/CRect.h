/*
 * Adds constructors, tests and edge arithmetic to the plain RECT without adding data. Most
 * variants reduce to one routine: deflating is inflating by negated amounts, and moving goes
 * through OffsetRect. Edges are stored as given, so code that needs left <= right must call
 * NormalizeRect first.
 */
#pragma once
// The framework's rectangle. Right and bottom lie outside it, as on the original platform.

#include "platform/win/CPoint.h"
#include "platform/win/CSize.h"
#include "platform/win/WinTypes.h"

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    constexpr CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative while left lies beyond right.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: 0 and 5 give 2, -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty when it has no area (width or height not positive).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: 5, 5, 5, 5 is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Left and top count as inside, right and bottom do not, so a point on the shared edge of two
    // neighbours belongs to one of them only.
    constexpr bool PtInRect(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool EqualRect(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }

    void SetRect(int l, int t, int r, int b);
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // src is dereferenced without a test and must not be null.
    void CopyRect(const RECT* src) { *this = *src; }
    void NormalizeRect();
    void InflateRect(int dx, int dy);
    void InflateRect(int l, int t, int r, int b);
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // Both sides move, so the width shrinks by twice dx: 0 to 10 deflated by 2 is 2 to 8.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void OffsetRect(int dx, int dy);
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Shifts by the distance still to go, which keeps width and height.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    // Both return whether the result is non-empty; an empty result is set to all zeros.
    bool IntersectRect(const RECT& a, const RECT& b);
    bool UnionRect(const RECT& a, const RECT& b);

    // Lets the object be passed where a RECT pointer is expected; writes through that pointer
    // change this rectangle.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    constexpr bool operator==(const RECT& o) const { return EqualRect(o); }
    constexpr bool operator!=(const RECT& o) const { return !EqualRect(o); }
};
