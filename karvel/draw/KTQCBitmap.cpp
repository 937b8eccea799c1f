/*
 * Owns one GDI+ bitmap, together with the window DC that Create takes for it, and fills, saves and
 * draws that bitmap. Pixels arrive through SetColumn, CopyFromDC or a whole bitmap given to
 * SetBitmap, and leave through Save or DrawBitmap. Failures come back as negative numbers, those
 * of GDI+ in the form Failed gives them. The quality settings are static, so all holders share
 * them, and GDI+ must be started before any of this is used.
 */
#include "karvel/draw/KTQCBitmap.h"

#include "platform/gui/WinGdi.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <string>

using namespace Gdiplus;

CompositingQuality KTQCBitmap::s_compositingQuality = CompositingQualityDefault;
InterpolationMode KTQCBitmap::s_interpolationMode = InterpolationModeDefault;

namespace {

// InvalidParameter, status 2, becomes -202, which keeps GDI+ errors apart from the small codes
// such as -1.
int Failed(Status status) {
    return -(200 + int(status));
}

// Program texts are UTF-8; the imaging interface takes wide strings.
std::wstring Wide(const char* text) {
    std::wstring out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    while (*s) {
        std::uint32_t c = *s++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Strips the length bits from the lead byte: for the pair C3 A9, 0xC3 & 0x1F is 3, and the
        // loop makes 3 << 6 | 0x29 = 0xE9.
        if (more)
            c &= 0x3F >> more;
        // A byte that is no continuation ends the loop, the closing NUL included, so a cut-off
        // sequence is not read past its end.
        for (; more > 0 && (*s & 0xC0) == 0x80; --more)
            c = c << 6 | (*s++ & 0x3F);
        out += wchar_t(c);
    }
    return out;
}

} // namespace

KTQCBitmap::KTQCBitmap() {
    // Constructing a holder resets the shared settings, so values chosen earlier are lost for the
    // other holders as well.
    s_compositingQuality = CompositingQualityDefault;
    s_interpolationMode = InterpolationModeDefault;
}

KTQCBitmap::KTQCBitmap(int width, int height, HWND window) {
    Create(width, height, window);
    s_compositingQuality = CompositingQualityDefault;
    s_interpolationMode = InterpolationModeDefault;
}

KTQCBitmap::~KTQCBitmap() {
    Release();
}

void KTQCBitmap::Release() {
    delete m_bitmap;
    m_bitmap = nullptr;
    if (m_dc)
        ::ReleaseDC(m_window, m_dc);
    m_dc = nullptr;
}

void KTQCBitmap::SetBitmap(Bitmap* bitmap) {
    // The holder takes ownership and deletes the bitmap it had. Being handed its own bitmap must
    // change nothing, or it would keep a deleted one.
    if (bitmap == m_bitmap)
        return;
    delete m_bitmap;
    m_bitmap = bitmap;
}

int KTQCBitmap::Create(int width, int height, HWND window) {
    // This must come before m_window changes, because the old DC has to be released with the
    // window it was taken from.
    Release();
    m_window = window;
    m_dc = ::GetDC(window);
    // The new bitmap takes its resolution from this graphics object, and so from the window's DC.
    Graphics graphics(m_dc);
    auto bitmap = std::make_unique<Bitmap>(width, height, &graphics);
    // A bitmap that could not be made is not kept: the holder stays empty.
    if (bitmap->GetLastStatus() != Ok)
        return Failed(bitmap->GetLastStatus());
    m_bitmap = bitmap.release();
    const Rect all(0, 0, width, height);
    BitmapData data;
    const Status status = m_bitmap->LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (status != Ok)
        return Failed(status);
    // All four bytes at 0xFF make opaque white. Rows are stepped by Stride, which need not equal
    // the width times 4.
    for (UINT y = 0; y < data.Height; ++y)
        std::memset(static_cast<BYTE*>(data.Scan0) + std::size_t(y) * data.Stride, 0xFF,
                    std::size_t(data.Width) * 4);
    m_bitmap->UnlockBits(&data);
    return 0;
}

int KTQCBitmap::SetColumn(int x, int height, const COLORREF* colours) {
    // A holder without a bitmap has no column to write.
    if (!m_bitmap || x >= int(m_bitmap->GetWidth()) || height > int(m_bitmap->GetHeight()))
        return -225;
    // A column shorter than the bitmap is still written, from the top down, and -226 tells the
    // caller that the rest was left as it was.
    const int result = height != int(m_bitmap->GetHeight()) ? -226 : 0;
    const Rect column(x, 0, 1, height);
    BitmapData data;
    const Status status = m_bitmap->LockBits(&column, ImageLockModeWrite, PixelFormat32bppARGB, &data);
    if (status != Ok)
        return Failed(status);
    for (int i = 0; i < height; ++i) {
        BYTE* pixel = static_cast<BYTE*>(data.Scan0) + std::size_t(i) * data.Stride;
        // In memory a 32-bit ARGB pixel runs blue, green, red, alpha, while COLORREF has red in
        // its lowest byte, so the channels are placed one by one.
        pixel[0] = GetBValue(colours[i]);
        pixel[1] = GetGValue(colours[i]);
        pixel[2] = GetRValue(colours[i]);
        pixel[3] = 255;
    }
    m_bitmap->UnlockBits(&data);
    return result;
}

int KTQCBitmap::CopyFromDC(const CRect* rect, CDC* dc) {
    if (!rect || rect->IsRectEmpty() || rect->IsRectNull() || !m_bitmap || !dc)
        return -1;
    Graphics graphics(m_bitmap);
    HDC target = graphics.GetHDC();
    ::BitBlt(target, 0, 0, rect->Width(), rect->Height(), dc->GetSafeHdc(), 0, 0, SRCCOPY);
    // GDI+ cannot use the graphics object while its HDC is out, so the handle goes back before the
    // object is destroyed.
    graphics.ReleaseHDC(target);
    return 0;
}

int KTQCBitmap::Save(const char* fileName, const char* mimeType, const EncoderParameters* params) {
    if (!fileName || !mimeType)
        return Failed(InvalidParameter);
    const std::wstring mime = Wide(mimeType);
    const std::wstring file = Wide(fileName);
    CLSID clsid;
    const int index = GetEncoderClsid(mime.c_str(), &clsid);
    if (index < 0)
        return index;
    if (!m_bitmap)
        return Failed(InvalidParameter);
    const Status status = m_bitmap->Save(file.c_str(), &clsid, params);
    // Success returns the encoder's index, which may be 0 or more; callers must test for a
    // negative result, not for nonzero.
    return status == Ok ? index : Failed(status);
}

int KTQCBitmap::GetEncoderClsid(const wchar_t* mimeType, CLSID* clsid) {
    UINT count = 0, size = 0;
    GetImageEncodersSize(&count, &size);
    if (size == 0)
        return -240;
    // The size is in bytes and exceeds count structures, since the strings they point to, MimeType
    // among them, lie in the same buffer. It must therefore live until the comparison is done.
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (!buffer)
        return -9999;
    auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.get());
    GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(encoders[i].MimeType, mimeType) == 0) {
            *clsid = encoders[i].Clsid;
            return int(i);
        }
    }
    return -241;
}

Rect KTQCBitmap::FitRect(unsigned width, unsigned height, Rect& dest) {
    // An image or a rectangle without area cannot be scaled into shape: nothing is drawn.
    if (width == 0 || height == 0 || dest.Width <= 0 || dest.Height <= 0) {
        // The empty result sits in the middle: X 10 and Width 40 give X 30. A negative width or
        // height counts as 0.
        dest = Rect(dest.X + std::max(dest.Width, 0) / 2, dest.Y + std::max(dest.Height, 0) / 2, 0, 0);
        return dest;
    }
    const float W = float(dest.Width), H = float(dest.Height);
    float w = float(width), h = float(height);
    // Both sides change by the same factor, which keeps the proportions. A 100 x 50 image in a 200
    // x 200 rectangle at 0,0 grows in 70 steps to about 200.7 x 100.3, just too wide; the second
    // pass shrinks it once to 198.7 x 99.3. The result is 198 x 99 at 0,50.
    for (int phase = 0; phase < 2; ++phase) {
        if (W > w && H > h) {
            while (W >= w && H >= h) {
                w *= 1.01f;
                h *= 1.01f;
            }
        } else {
            while (w > W || h > H) {
                w *= 0.99f;
                h *= 0.99f;
            }
        }
    }
    dest = Rect(int(float(dest.X) + (W - w) / 2), int(float(dest.Y) + (H - h) / 2), int(w), int(h));
    return dest;
}

int KTQCBitmap::DrawBitmap(Rect dest, int scale, HDC hdc, int prescale, double XOffset, double YOffset,
                           float angle, double XScale, double YScale, CRect SrcRect) {
    if (!m_bitmap)
        return Failed(InvalidParameter);
    // Without a DC from the caller, the drawing goes to the window DC taken in Create.
    Graphics graphics(hdc ? hdc : m_dc);
    if (graphics.GetLastStatus() != Ok)
        return Failed(graphics.GetLastStatus());
    graphics.SetPageUnit(UnitPixel);
    const int width = int(m_bitmap->GetWidth()), height = int(m_bitmap->GetHeight());
    Rect target = dest;
    // Only scale 1 keeps the proportions; other values stretch the image over the whole rectangle.
    if (scale == 1)
        target = FitRect(unsigned(width), unsigned(height), target);
    // Source copy replaces the pixels underneath, alpha included, instead of blending with them.
    Status status = graphics.SetCompositingMode(CompositingModeSourceCopy);
    if (status == Ok)
        status = graphics.SetCompositingQuality(s_compositingQuality);
    if (status == Ok)
        status = graphics.SetInterpolationMode(s_interpolationMode);
    if (status != Ok)
        return Failed(status);
    ImageAttributes attributes;
    // Mirroring the image at its borders keeps interpolation from mixing in transparent pixels
    // from outside, which would show as pale edges.
    attributes.SetWrapMode(WrapModeTileFlipXY);

    // Resamples into a bitmap of the target's size first, then draws that one to one. This path
    // returns early, so the offsets, angle, scales and SrcRect have no effect on it.
    if (hdc && prescale != 0) {
        Bitmap scaled(target.Width, target.Height, PixelFormat32bppARGB);
        scaled.SetResolution(m_bitmap->GetHorizontalResolution(), m_bitmap->GetVerticalResolution());
        Graphics scaling(&scaled);
        scaling.DrawImage(m_bitmap, Rect(0, 0, target.Width, target.Height), 0, 0, width, height, UnitPixel,
                          &attributes);
        graphics.DrawImage(&scaled, target, 0, 0, target.Width, target.Height, UnitPixel, &attributes);
        return 0;
    }
    // An XScale of 0 switches off the whole transform, offset and angle included. Appending
    // applies the steps in the order written, so the offset is scaled too: x = 5 with offset 10
    // and scale 2 lands at 30 before the rotation.
    if (XScale != 0) {
        graphics.TranslateTransform(REAL(XOffset), REAL(YOffset), MatrixOrderAppend);
        graphics.ScaleTransform(REAL(XScale), REAL(YScale), MatrixOrderAppend);
        graphics.RotateTransform(angle, MatrixOrderAppend);
    }
    if (SrcRect.IsRectEmpty()) {
        // Very wide images override the shared interpolation mode, but only for this graphics
        // object.
        if (width > 16384)
            graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        status = graphics.DrawImage(m_bitmap, target, 0, 0, width, height, UnitPixel, &attributes);
    } else {
        status = graphics.DrawImage(m_bitmap, target, SrcRect.left, SrcRect.top, SrcRect.Width(),
                                    SrcRect.Height(), UnitPixel, &attributes);
    }
    return status == Ok ? 0 : Failed(status);
}

int KTQCBitmap::DrawBitmap(const RECT* dest, int scale, HDC hdc, int prescale, double XOffset, double YOffset,
                           float angle, double XScale, double YScale, CRect SrcRect) {
    // RECT holds edges where Rect wants a size: left 10 and right 50 give a width of 40.
    const Rect rect(dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top);
    return DrawBitmap(rect, scale, hdc, prescale, XOffset, YOffset, angle, XScale, YScale, SrcRect);
}
