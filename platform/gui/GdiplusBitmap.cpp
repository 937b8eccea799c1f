/*
 * Keeps an ARGB image in a shared Raster and lets callers lock, read, write, turn and save it. The
 * constructor settles m_status, and a refused size or format still gets an empty raster, so
 * m_raster is set either way and later calls fail on their bounds checks. LockBits hands out a
 * pointer straight into the raster; until UnlockBits, a second lock, RotateFlip and Save answer
 * WrongState. A Graphics made on the bitmap draws on the same raster.
 */
#include "platform/gui/GdiplusBitmap.h"

#include "platform/gui/GdiplusGraphics.h"
#include "platform/gui/ImageEncoders.h"

#include <cwchar>
#include <string>

namespace Gdiplus {

namespace {

// Pixels above this count are refused rather than allocated.
constexpr long long maxPixels = 1LL << 28;

// The product is taken in 64 bits, since 65536 x 65536 would overflow an int. 16384 x 16384 is
// exactly the limit and passes. The sign checks are needed too: two negative sizes would give a
// positive product.
bool SizeFits(INT width, INT height) {
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= maxPixels;
}

// Encodes each character by its range, with six bits in each trailing byte: U+00E9 becomes C3 A9
// and U+20AC becomes E2 82 AC. The text must not be null; Save checks that first.
std::string Utf8Of(const WCHAR* text) {
    std::string out;
    for (; *text; ++text) {
        const auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
    const bool fits = SizeFits(width, height) && format == PixelFormat32bppARGB;
    m_status = fits ? Ok : InvalidParameter;
    // A new bitmap is transparent black.
    m_raster = std::make_shared<Raster>(fits ? width : 0, fits ? height : 0, 0x00000000);
}

// Only the resolution comes from the target. A surface that failed to open still reports 96 dpi,
// so its status need not be checked here.
Bitmap::Bitmap(INT width, INT height, Graphics* target) : Bitmap(width, height) {
    if (target && m_status == Ok)
        m_raster->SetDpi(target->GetDpiX(), target->GetDpiY());
}

Status Bitmap::SetResolution(REAL x, REAL y) {
    if (x <= 0 || y <= 0)
        return InvalidParameter;
    m_raster->SetDpi(x, y);
    return Ok;
}

// A null rect locks the whole bitmap. The flags make no difference, because the caller works on
// the real pixels and not on a copy.
Status Bitmap::LockBits(const Rect* rect, UINT /*flags*/, PixelFormat format, BitmapData* data) {
    if (!data || format != PixelFormat32bppARGB)
        return InvalidParameter;
    if (m_locked)
        return WrongState;
    const Rect area = rect ? *rect : Rect(0, 0, INT(GetWidth()), INT(GetHeight()));
    if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 ||
        area.X + area.Width > INT(GetWidth()) || area.Y + area.Height > INT(GetHeight()))
        return InvalidParameter;
    // Our pixels already lie as this format wants them: the lock hands them out directly.
    data->Width = UINT(area.Width);
    data->Height = UINT(area.Height);
    // The stride is that of the whole raster even for a narrow rectangle, so callers must step
    // rows by Stride and not by Width * 4.
    data->Stride = m_raster->Stride();
    data->PixelFormat = PixelFormat32bppARGB;
    // A rectangle at (3, 2) starts two strides and 12 bytes into the pixels.
    data->Scan0 = m_raster->Bits() + std::size_t(area.Y) * m_raster->Stride() + std::size_t(area.X) * 4;
    data->Reserved = 0;
    m_locked = true;
    return Ok;
}

// Nothing is copied back, as writes already went into the raster; this only ends the lock.
Status Bitmap::UnlockBits(BitmapData* data) {
    if (!data)
        return InvalidParameter;
    if (!m_locked)
        return WrongState;
    m_locked = false;
    return Ok;
}

Status Bitmap::GetPixel(INT x, INT y, ARGB* colour) const {
    if (!colour || !m_raster->Contains(x, y))
        return InvalidParameter;
    *colour = m_raster->Pixel(x, y);
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, ARGB colour) {
    if (!m_raster->Contains(x, y))
        return InvalidParameter;
    m_raster->SetPixel(x, y, colour);
    return Ok;
}

// Relies on the numbering of RotateFlipType: the low two bits count the quarter turns and bit 4
// asks for the mirror. Rotate90FlipX is 5, so one turn and then a mirror.
Status Bitmap::RotateFlip(RotateFlipType type) {
    if (type < RotateNoneFlipNone || type > Rotate270FlipX)
        return InvalidParameter;
    if (m_locked)
        return WrongState;
    const Raster& from = *m_raster;
    const int w = from.Width(), h = from.Height();
    const int quarterTurns = type & 3;
    const bool mirror = (type & 4) != 0;
    const bool sideways = quarterTurns % 2 == 1;
    auto turned = std::make_shared<Raster>(sideways ? h : w, sideways ? w : h, 0);
    // A quarter turn swaps the axes, so the two resolutions swap with them.
    turned->SetDpi(sideways ? from.DpiY() : from.DpiX(), sideways ? from.DpiX() : from.DpiY());
    // Turn clockwise, then mirror left to right.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int tx = x, ty = y;
            switch (quarterTurns) {
            case 1:
                // For a 3 x 2 image, the top left pixel (0, 0) goes to (1, 0), the top right of
                // the 2 x 3 result.
                tx = h - 1 - y;
                ty = x;
                break;
            case 2:
                tx = w - 1 - x;
                ty = h - 1 - y;
                break;
            case 3:
                tx = y;
                ty = w - 1 - x;
                break;
            default:
                break;
            }
            if (mirror)
                tx = turned->Width() - 1 - tx;
            turned->SetPixel(tx, ty, from.Pixel(x, y));
        }
    }
    // The result is a new raster, so the pointers from an earlier lock do not reach it; that is
    // why a locked bitmap is refused above.
    m_raster = turned;
    return Ok;
}

Status Bitmap::Save(const WCHAR* fileName, const CLSID* clsid, const EncoderParameters* /*params*/) {
    if (!fileName || !clsid || m_raster->IsEmpty())
        return InvalidParameter;
    if (m_locked)
        return WrongState;
    return ImageEncoders::Write(*m_raster, Utf8Of(fileName), *clsid);
}

} // namespace Gdiplus
