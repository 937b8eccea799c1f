/*
 * Declares the GDI names that drawing code passes around: handles, the records that describe pens,
 * brushes and bitmaps, and the numeric constants. Pens, brushes, fonts and bitmaps share one
 * pointer type, so the compiler accepts one where another is meant; only the kind in the record
 * tells them apart at run time.
 */
#pragma once
// Handles, records and constants of the drawing interface.

#include "platform/win/WinTypes.h"

// Declared without a body, so code with only this header can pass the handle on but not look
// inside it.
struct HDC__;
using HDC = HDC__*;
struct GdiObject__;
using HGDIOBJ = GdiObject__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;

struct LOGPEN {
    UINT lopnStyle;
    // GDI takes the width from x and ignores y.
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    std::uintptr_t lbHatch;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

// Raster operations of pens and brushes.
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
// XOR undoes itself: drawing the same shape twice brings the old pixels back.
constexpr int R2_XORPEN = 7;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Text alignment: horizontal part (& 6) and vertical part (& 24).
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_LEFT = 0;
// Mask before comparing: TA_CENTER (6) contains this bit, and TA_LEFT is 0, so test (align & 6) ==
// TA_RIGHT, not align & TA_RIGHT. TA_BASELINE contains TA_BOTTOM in the same way.
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Mapping modes computed by our own code.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// The stock indexes are positions in the table of gdi::StockObject, so the two must change
// together.
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Device capabilities.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// Results of GetClipBox.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
