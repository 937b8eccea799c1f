/*
 * Draws bitmaps with QPainter onto a raster shared with a bitmap or a device context. The
 * constructors choose the surface, and when they fail m_surface stays null and m_status says why.
 * The transform calls only build up m_world; DrawImage joins it with m_base, the mapping of the
 * DC, at the moment of drawing. GetHDC lends out a memory DC on the same raster, which ReleaseHDC
 * or the destructor takes back.
 */
#include "platform/gui/GdiplusGraphics.h"

#include "platform/gui/DeviceContextRecord.h"
#include "platform/gui/GdiplusBitmap.h"
#include "platform/gui/WinGdi.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// The QImage wraps the raster's memory without copying, so painting on it changes the raster,
// which must outlive it.
QImage ImageOf(Raster& raster) {
    return QImage(raster.Bits(), raster.Width(), raster.Height(), raster.Stride(), QImage::Format_ARGB32);
}

// a then b.
std::array<double, 6> Multiply(const std::array<double, 6>& a, const std::array<double, 6>& b) {
    // The unwritten third column is 0, 0, 1, so a's offset passes through b before b's own is
    // added. A move by 10 followed by a scale of 2 gives an offset of 20.
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],        a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3], a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
}

} // namespace

Graphics::Graphics(HDC dc) {
    if (!dc || !dc->Surface()) {
        m_status = InvalidParameter;
        return;
    }
    // Keep the pixels alive for as long as this surface draws on them.
    m_surface = dc->memory ? dc->state.bitmap->bitmap : dc->windowStore;
    // The mapping is read once, here; changing it on the DC later does not move what this object
    // draws.
    const CoordinateMapping& map = dc->state.mapping;
    const double sx = double(map.ViewportExt().cx) / map.WindowExt().cx;
    const double sy = double(map.ViewportExt().cy) / map.WindowExt().cy;
    // Gives x' = (x - window origin) * sx + viewport origin. With sx 0.5, window origin 10 and
    // viewport origin 50 the offset is 45, so x = 10 lands on 50.
    m_base = {sx,
              0,
              0,
              sy,
              map.ViewportOrg().x - map.WindowOrg().x * sx,
              map.ViewportOrg().y - map.WindowOrg().y * sy};
}

Graphics::Graphics(Bitmap* image) {
    if (!image || image->GetLastStatus() != Ok) {
        m_status = InvalidParameter;
        return;
    }
    // Sharing the raster keeps the pixels alive even if the Bitmap goes first. m_base stays the
    // identity, so units are pixels.
    m_surface = image->Pixels();
}

Graphics::~Graphics() {
    // Takes back a DC that is still lent out; with none, the call returns at once.
    ReleaseHDC(m_hdc);
}

REAL Graphics::GetDpiX() const {
    return m_surface ? m_surface->DpiX() : 96.0f;
}

REAL Graphics::GetDpiY() const {
    return m_surface ? m_surface->DpiY() : 96.0f;
}

Status Graphics::Clear(const Color& color) {
    if (!m_surface)
        return InvalidParameter;
    m_surface->Fill(color.GetValue());
    return Ok;
}

// The unit is checked but not stored.
Status Graphics::SetPageUnit(Unit unit) {
    // Pixels are what every caller works in; the world unit means the same here.
    return unit == UnitPixel || unit == UnitWorld ? Ok : NotImplemented;
}

Status Graphics::SetCompositingMode(CompositingMode mode) {
    if (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy)
        return InvalidParameter;
    m_compositing = mode;
    return Ok;
}

Status Graphics::SetCompositingQuality(CompositingQuality quality) {
    // Compositing here is exact at every quality.
    return quality < CompositingQualityDefault || quality > CompositingQualityAssumeLinear ? InvalidParameter
                                                                                           : Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode mode) {
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    m_interpolation = mode;
    return Ok;
}

// Prepend lets the new step act on points before the earlier ones, append after them. Following a
// move by 10, a scale of 2 takes x = 1 to 12 when prepended and to 22 when appended.
Status Graphics::Combine(const Matrix& m, MatrixOrder order) {
    m_world = order == MatrixOrderAppend ? Multiply(m_world, m) : Multiply(m, m_world);
    return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) {
    return Combine({1, 0, 0, 1, dx, dy}, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) {
    return Combine({sx, 0, 0, sy, 0, 0}, order);
}

Status Graphics::RotateTransform(REAL degrees, MatrixOrder order) {
    const double r = degrees * std::numbers::pi / 180.0;
    // At 90 degrees (1, 0) goes to (0, 1), which is clockwise where y grows downwards.
    return Combine({std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0}, order);
}

Status Graphics::ResetTransform() {
    // Only the world transform is reset; the DC's mapping in m_base still applies.
    m_world = {1, 0, 0, 1, 0, 0};
    return Ok;
}

Status Graphics::DrawImage(Bitmap* image, const Rect& dest) {
    if (!image)
        return InvalidParameter;
    return DrawImage(image, dest, 0, 0, INT(image->GetWidth()), INT(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Bitmap* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                           Unit srcUnit, const ImageAttributes* /*attributes*/) {
    // This must come first: an Ok status is what guarantees that m_surface, used below, is not
    // null.
    if (m_status != Ok)
        return m_status;
    if (!image || image->GetLastStatus() != Ok || srcUnit != UnitPixel || srcWidth <= 0 || srcHeight <= 0)
        return InvalidParameter;
    // Having nothing to draw counts as success.
    if (m_surface->IsEmpty() || dest.Width == 0 || dest.Height == 0)
        return Ok;
    // Drawing a bitmap onto itself reads a copy.
    const Raster source = *image->Pixels();
    Raster& target = *m_surface;
    QImage targetImage = ImageOf(target);
    const QImage sourceImage(source.Bits(), source.Width(), source.Height(), source.Stride(),
                             QImage::Format_ARGB32);
    // World first, then the DC's mapping, so the caller's transforms work in logical units.
    const Matrix m = Multiply(m_world, m_base);
    // Declared after both images, so it is destroyed, and painting ends, before they are.
    QPainter painter(&targetImage);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Only nearest-neighbour drawing copies pixels unchanged; every other mode smooths.
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          m_interpolation != InterpolationModeNearestNeighbor);
    painter.setCompositionMode(m_compositing == CompositingModeSourceCopy
                                   ? QPainter::CompositionMode_Source
                                   : QPainter::CompositionMode_SourceOver);
    painter.setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
    painter.drawImage(QRectF(dest.X, dest.Y, dest.Width, dest.Height), sourceImage,
                      QRectF(srcX, srcY, srcWidth, srcHeight));
    return Ok;
}

// One DC at a time: a second call before ReleaseHDC returns null.
HDC Graphics::GetHDC() {
    if (m_status != Ok || m_hdc)
        return nullptr;
    m_hdc = ::CreateCompatibleDC(nullptr);
    m_hdcBitmap = new GdiObject__(GdiObject__::Kind::Bitmap);
    // The bitmap record shares the raster, so GDI drawing on this DC lands directly on the
    // surface.
    m_hdcBitmap->bitmap = m_surface;
    m_hdc->state.bitmap = m_hdcBitmap;
    return m_hdc;
}

// A handle other than the one lent out is ignored. The DC goes before the bitmap record it points
// at, and both members are cleared so that GetHDC can be called again.
void Graphics::ReleaseHDC(HDC dc) {
    if (!dc || dc != m_hdc)
        return;
    ::DeleteDC(m_hdc);
    m_hdc = nullptr;
    delete m_hdcBitmap;
    m_hdcBitmap = nullptr;
}

} // namespace Gdiplus
