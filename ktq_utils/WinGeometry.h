#pragma once
// The Windows integer point and rectangle (32-bit signed fields, y grows downwards); the platform
// layer takes its POINT and RECT from here.
#include <cstdint>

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
