/*
 * Gives the plain POINT constructors, comparison and arithmetic while adding no data of its own. A
 * SIZE moves a point, and the difference of two points is a CSize.
 */
#pragma once
// The framework's point: a POINT with arithmetic.

#include "platform/win/CSize.h"
#include "platform/win/WinTypes.h"

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int xIn, int yIn) : POINT{xIn, yIn} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    // Explicit, so that an extent does not silently become a position.
    constexpr explicit CPoint(SIZE s) : POINT{s.cx, s.cy} {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void SetPoint(int xIn, int yIn) {
        x = xIn;
        y = yIn;
    }

    constexpr bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const POINT& o) const { return !(*this == o); }
    constexpr CPoint operator+(const SIZE& s) const { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(const SIZE& s) const { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(const POINT& p) const { return CPoint(x + p.x, y + p.y); }
    // The step from p to this point: (5, 7) - (2, 3) is the extent (3, 4).
    constexpr CSize operator-(const POINT& p) const { return CSize(x - p.x, y - p.y); }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    CPoint& operator+=(const SIZE& s) {
        Offset(s.cx, s.cy);
        return *this;
    }
    CPoint& operator-=(const SIZE& s) {
        Offset(-s.cx, -s.cy);
        return *this;
    }
    CPoint& operator+=(const POINT& p) {
        Offset(p.x, p.y);
        return *this;
    }
    // Moves this point by the negated coordinates and stays a point, unlike the binary minus
    // between points, which gives a CSize.
    CPoint& operator-=(const POINT& p) {
        Offset(-p.x, -p.y);
        return *this;
    }
};
