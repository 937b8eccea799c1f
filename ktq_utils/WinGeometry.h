#pragma once
// The Windows integer point and rectangle (32-bit signed fields, y grows downwards). The platform
// layer uses the same definitions, so whichever header comes first defines them once.
#include <cstdint>

#ifndef KARVEL_WIN_POINT_RECT_DEFINED
#define KARVEL_WIN_POINT_RECT_DEFINED
typedef struct tagPOINT {
    int32_t x;
    int32_t y;
} POINT;

typedef struct tagRECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} RECT;
#endif
