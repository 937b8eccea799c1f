#pragma once
// Our ARGB bitmap: 32 bits per pixel with alpha, locked for direct access with the bytes of each
// pixel in the order blue, green, red, alpha; turned and mirrored in place; saved by encoder.

#include "platform/gui/GdiplusTypes.h"
#include "platform/gui/Raster.h"

#include <memory>

namespace Gdiplus {

class Graphics;

class Bitmap {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    // A bitmap with the resolution of the drawing surface.
    Bitmap(INT width, INT height, Graphics* target);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Ok, or why the bitmap could not be made (then it has no pixels).
    Status GetLastStatus() const { return m_status; }
    UINT GetWidth() const { return UINT(m_raster->Width()); }
    UINT GetHeight() const { return UINT(m_raster->Height()); }
    PixelFormat GetPixelFormat() const { return PixelFormat32bppARGB; }
    REAL GetHorizontalResolution() const { return m_raster->DpiX(); }
    REAL GetVerticalResolution() const { return m_raster->DpiY(); }
    Status SetResolution(REAL x, REAL y);

    // One lock at a time, of a rectangle inside the bitmap, in 32-bpp ARGB.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);
    Status GetPixel(INT x, INT y, ARGB* colour) const;
    Status SetPixel(INT x, INT y, ARGB colour);
    Status RotateFlip(RotateFlipType type);
    // clsid: one of the installed encoders (GetImageEncoders); encoder parameters are not used.
    // Nothing is left on disk on failure.
    Status Save(const WCHAR* fileName, const CLSID* clsid, const EncoderParameters* params = nullptr);

    const std::shared_ptr<Raster>& Pixels() const { return m_raster; }

private:
    std::shared_ptr<Raster> m_raster;
    Status m_status = Ok;
    bool m_locked = false;
};

} // namespace Gdiplus
