/*
 * Gives the plain SIZE constructors, comparison and arithmetic, component by component and with no
 * data added. Negative extents are allowed and come out of subtraction and negation.
 */
#pragma once
// The framework's extent: a SIZE with arithmetic.

#include "platform/win/WinTypes.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cxIn, int cyIn) : SIZE{cxIn, cyIn} {}
    // Implicit, so a plain SIZE can be passed wherever a CSize is wanted.
    constexpr CSize(SIZE s) : SIZE(s) {}

    constexpr bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    constexpr bool operator!=(const SIZE& o) const { return !(*this == o); }
    constexpr CSize operator+(const SIZE& o) const { return CSize(cx + o.cx, cy + o.cy); }
    constexpr CSize operator-(const SIZE& o) const { return CSize(cx - o.cx, cy - o.cy); }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    CSize& operator+=(const SIZE& o) {
        cx += o.cx;
        cy += o.cy;
        return *this;
    }
    CSize& operator-=(const SIZE& o) {
        cx -= o.cx;
        cy -= o.cy;
        return *this;
    }
};
