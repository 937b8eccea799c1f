#pragma once

#include "platform/win/CArray.h"
#include "platform/win/CRect.h"

// The survey lines as the plan view draws and picks them: one rectangle and one pair per line
// (x the index of the line's first point in points, y of its last; y = x - 1 for a line without
// points) and every line's points one after another.
struct SDeviceLines {
    CArray<CRect> rects;
    CArray<POINT> pairs;
    CArray<POINT> points;
};
