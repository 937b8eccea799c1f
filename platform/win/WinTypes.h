/*
 * Defines Win32 names on top of fixed-width types, with constexpr helpers that pack and unpack
 * colours and 16-bit halves. LONG and DWORD stay 32 bits wide here, whereas long has 64 on 64-bit
 * Linux. The assertions at the end stop the build if a checked record's size changes.
 */
#pragma once
// Win32 value types with the widths the program's stored and compared records rely on.

#include <cstddef>
#include <cstdint>

#include "ktq_utils/WinGeometry.h"

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using INT = int;
using UINT = unsigned int;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using CHAR = char;
using TCHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPCTSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LSTATUS = LONG;
using HANDLE = void*;
using COLORREF = DWORD;

// Left undefined here, it only makes HWND a pointer type of its own, which a HANDLE does not
// convert to implicitly.
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr int MAX_PATH = 260;

constexpr COLORREF RGB(int r, int g, int b) {
    // Each part keeps its low 8 bits, red lowest: RGB(255, 128, 0) is 0x000080FF.
    return static_cast<COLORREF>(static_cast<BYTE>(r)) | static_cast<COLORREF>(static_cast<BYTE>(g)) << 8 |
           static_cast<COLORREF>(static_cast<BYTE>(b)) << 16;
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

constexpr WORD LOWORD(DWORD v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(DWORD v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    // Widened before the shift, because a WORD would be promoted to a signed int: MAKELONG(2, 1)
    // is 0x00010002.
    return static_cast<DWORD>(lo) | static_cast<DWORD>(hi) << 16;
}

// POINT and RECT come from the measures library, which converts measures into them.
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr int LF_FACESIZE = 32;

// One raw font description; stored as exactly these 60 bytes.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Five LONGs, eight BYTEs and 32 characters make 20 + 8 + 32 = 60 without padding.
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;
using LPLOGFONTA = LOGFONTA*;

static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(WORD) == 2);
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16);
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored as 60 bytes");
