/*
 * Holds the rectangle operations that change edges or combine two rectangles. Apart from
 * NormalizeRect, and the empty results of the combining ones, none puts crossed edges right.
 */
#include "platform/win/CRect.h"

#include <algorithm>

void CRect::SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::InflateRect(int dx, int dy) {
    InflateRect(dx, dy, dx, dy);
}

// Positive amounts push each edge outwards, so the width grows by l + r. Negative ones shrink it
// and can make the edges cross.
void CRect::InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

void CRect::OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// The inputs are read before the result is stored, so a or b may be this rectangle.
bool CRect::IntersectRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() || rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    // Rectangles that merely touch end here: 0 to 10 and 10 to 20 give left 10 and right 10.
    if (IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    return true;
}

bool CRect::UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // An empty input is left out, otherwise its position would count: all zeros joined with 50 to
    // 60 would stretch to 0 to 60.
    if (ra.IsRectEmpty()) {
        *this = rb;
        return true;
    }
    if (rb.IsRectEmpty()) {
        *this = ra;
        return true;
    }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom));
    return true;
}
