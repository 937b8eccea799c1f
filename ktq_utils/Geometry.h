#pragma once
#include "ktq_utils/WinGeometry.h"
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

KTQ_UTILS_EXPORT double CalcDistance(POINT a, POINT b);
// Distance from (px, py) to the segment (x1, y1)-(x2, y2).
KTQ_UTILS_EXPORT double DistanceToLine(double px, double py, double x1, double y1, double x2, double y2);
KTQ_UTILS_EXPORT double DistanceToLine(POINT point, POINT start, POINT end);
KTQ_UTILS_EXPORT double DistanceToRect(POINT point, const RECT& rect);
KTQ_UTILS_EXPORT double DistanceToRect(POINT point, POINT topLeft, POINT bottomRight);
// All four edges belong to the rectangle.
KTQ_UTILS_EXPORT bool PointInRect(const POINT& point, const RECT& rect);
// Cohen-Sutherland out code: 8 above, 4 below, 1 left, 2 right.
KTQ_UTILS_EXPORT int CompOutCode(const POINT& point, const RECT& rect);
KTQ_UTILS_EXPORT bool LineCrossesRect(POINT p1, POINT p2, const RECT& rect);

} // namespace KTQ
