/*
 * Measures distances between points, segments and rectangles and tests whether a segment touches a
 * rectangle. The y axis points down, so a rectangle's top is its smaller y. Distances to a
 * rectangle reduce to distances to its four edges, and the crossing test first sorts the end
 * points by out code and computes intersections only for what remains undecided.
 */
#include "ktq_utils/Geometry.h"

#include <algorithm>
#include <cmath>

namespace KTQ {

namespace {

// Separate bits, so that a corner region is the sum of two codes (below left is 5) and codes can
// be compared with a bitwise and.
constexpr int OutBelow = 4;
constexpr int OutAbove = 8;
constexpr int OutLeft = 1;
constexpr int OutRight = 2;

// x where the segment meets the horizontal line at y, in single precision.
float CrossingX(const POINT& p1, const POINT& p2, double y) {
    // Coordinates are widened to double before subtracting, as a 32-bit difference could overflow.
    // The divisor is not zero for the calls below: p1 lies beyond the line at y and p2 does not.
    return static_cast<float>(p1.x + double(p2.x - double(p1.x)) * (y - p1.y) / (double(p2.y) - p1.y));
}

float CrossingY(const POINT& p1, const POINT& p2, double x) {
    return static_cast<float>(p1.y + double(p2.y - double(p1.y)) * (x - p1.x) / (double(p2.x) - p1.x));
}

bool Within(float v, int32_t low, int32_t high) {
    return low <= v && v <= high;
}

} // namespace

double CalcDistance(POINT a, POINT b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    if (a.x == b.x)
        return std::fabs(dy);
    if (a.y == b.y)
        return std::fabs(dx);
    // Differences along one axis returned earlier, so the root is taken for slanted pairs only.
    return std::sqrt(dx * dx + dy * dy);
}

double DistanceToLine(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Position of the perpendicular foot along the segment, 0 at the start and 1 at the end.
    // Outside that range the nearer end point counts: for (0,0)-(10,0) and the point (15,3), u is
    // 1.5 and the distance is measured to (10,0).
    const float u = static_cast<float>(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy));
    double nearX = x1 + u * dx;
    double nearY = y1 + u * dy;
    if (u < 0) {
        nearX = x1;
        nearY = y1;
    } else if (u > 1) {
        nearX = x2;
        nearY = y2;
    }
    return std::hypot(px - nearX, py - nearY);
}

double DistanceToLine(POINT point, POINT start, POINT end) {
    return DistanceToLine(point.x, point.y, start.x, start.y, end.x, end.y);
}

double DistanceToRect(POINT point, const RECT& rect) {
    // Without this test an inside point would get its distance to the border instead of 0.
    if (PointInRect(point, rect))
        return 0.0;
    const double px = point.x;
    const double py = point.y;
    return std::min({DistanceToLine(px, py, rect.left, rect.top, rect.right, rect.top),
                     DistanceToLine(px, py, rect.right, rect.top, rect.right, rect.bottom),
                     DistanceToLine(px, py, rect.left, rect.bottom, rect.right, rect.bottom),
                     DistanceToLine(px, py, rect.left, rect.top, rect.left, rect.bottom)});
}

double DistanceToRect(POINT point, POINT topLeft, POINT bottomRight) {
    return DistanceToRect(point, RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

bool PointInRect(const POINT& point, const RECT& rect) {
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

int CompOutCode(const POINT& point, const RECT& rect) {
    int code = 0;
    if (point.y > rect.bottom)
        code = OutBelow;
    else if (point.y < rect.top)
        code = OutAbove;
    if (point.x > rect.right)
        code += OutRight;
    else if (point.x < rect.left)
        code += OutLeft;
    return code;
}

bool LineCrossesRect(POINT p1, POINT p2, const RECT& rect) {
    const int code1 = CompOutCode(p1, rect);
    const int code2 = CompOutCode(p2, rect);
    // Code 0 means inside or on an edge, so that end point already touches the rectangle.
    if (code1 == 0 || code2 == 0)
        return true;
    // A shared bit puts both ends beyond the same edge, where no part of the segment can reach the
    // rectangle.
    if (code1 & code2)
        return false;
    // The segment enters through an edge on whose outer side p1 lies; a corner region faces two
    // edges, so both are tried.
    if ((code1 & OutAbove) && Within(CrossingX(p1, p2, rect.top), rect.left, rect.right))
        return true;
    if ((code1 & OutBelow) && Within(CrossingX(p1, p2, rect.bottom), rect.left, rect.right))
        return true;
    // Left and right exclude each other, so this result is final. With a rectangle from 0 to 10
    // both ways, (-5,5)-(5,20) meets x = 0 at y = 12.5 and misses.
    if (code1 & OutLeft)
        return Within(CrossingY(p1, p2, rect.left), rect.top, rect.bottom);
    if (code1 & OutRight)
        return Within(CrossingY(p1, p2, rect.right), rect.top, rect.bottom);
    return false;
}

} // namespace KTQ
