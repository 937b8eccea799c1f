/*
 * Defines the plain values that bitmaps, drawing surfaces and encoders exchange. Calls report
 * through Status, and colours travel as single ARGB words, which Color packs. Some enumerations
 * are used as numbers: range checks compare with their first and last members and RotateFlip reads
 * bits from its type, so order and values must stay as they are.
 */
#pragma once
// Value types, enumerations and codec records of the bitmap and imaging interface.

#include "platform/win/WinTypes.h"

using WCHAR = wchar_t;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using CLSID = GUID;

// Lies in the global namespace beside GUID, so that argument-dependent lookup also finds it from
// inside Gdiplus.
inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

namespace Gdiplus {

enum Status {
    // Zero, so a Status used as a condition is true on failure.
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
};

using ARGB = DWORD;
using REAL = float;
using PixelFormat = INT;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

// A colour with its alpha, as 0xAARRGGBB.
class Color {
public:
    Color() = default;
    // Each byte is widened before the shift, since a BYTE would become a signed int and 255 << 24
    // does not fit one. (255, 0, 128, 64) gives 0xFF008040.
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(ARGB(a) << 24 | ARGB(r) << 16 | ARGB(g) << 8 | ARGB(b)) {}
    Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
    ARGB GetValue() const { return m_argb; }

private:
    // Opaque black, not transparent, when no colour is given.
    ARGB m_argb = 0xFF000000;
};

enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

// Holds a size, not a far corner: X + Width is the first column outside.
struct Rect {
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    bool Equals(const Rect& o) const {
        return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height;
    }

    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

// Filled by LockBits and owns nothing. Pixel (x, y) of the locked area is at Scan0 + y * Stride +
// x * 4 bytes.
struct BitmapData {
    UINT Width;
    UINT Height;
    INT Stride;
    // The member has the name of its type, so the type is written with its namespace.
    Gdiplus::PixelFormat PixelFormat;
    void* Scan0;
    std::uintptr_t Reserved;
};

// Each value is the number of clockwise quarter turns, plus 4 for a left to right mirror
// afterwards.
enum RotateFlipType {
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    // The remaining names repeat values above. A half turn sends (x, y) to (w-1-x, h-1-y) and the
    // mirror then gives (x, h-1-y), which is a top to bottom flip.
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
};

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

enum CompositingQuality {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4,
};

enum InterpolationMode {
    // Below the range that SetInterpolationMode accepts, so it is refused there.
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};

enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

struct EncoderParameters {
    UINT Count;
    // Declared with one element; by GDI+ convention a list with a larger Count is allocated with
    // room for the rest behind it.
    EncoderParameter Parameter[1];
};

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

// The installed image encoders: their number and the bytes GetImageEncoders needs.
Status GetImageEncodersSize(UINT* count, UINT* size);
// Call GetImageEncodersSize first and pass its two results here, with a buffer of size bytes and
// not merely count records.
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);

} // namespace Gdiplus
