#pragma once
// A drawing surface over a bitmap or a device context. On a DC it works in the DC's logical
// coordinates (its mapping mode applies); on a bitmap in pixels.

#include "platform/gui/GdiTypes.h"
#include "platform/gui/GdiplusImageAttributes.h"
#include "platform/gui/GdiplusTypes.h"
#include "platform/gui/Raster.h"

#include <array>
#include <memory>

namespace Gdiplus {

class Bitmap;

class Graphics {
public:
    explicit Graphics(HDC dc);
    explicit Graphics(Bitmap* image);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();
    static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
    static Graphics* FromImage(Bitmap* image) { return new Graphics(image); }

    Status GetLastStatus() const { return m_status; }
    REAL GetDpiX() const;
    REAL GetDpiY() const;

    Status SetPageUnit(Unit unit);
    Status SetCompositingMode(CompositingMode mode);
    Status SetCompositingQuality(CompositingQuality quality);
    Status SetInterpolationMode(InterpolationMode mode);
    InterpolationMode GetInterpolationMode() const { return m_interpolation; }

    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL degrees, MatrixOrder order = MatrixOrderPrepend);
    Status ResetTransform();

    // Every pixel of the surface becomes the colour, whatever the transform.
    Status Clear(const Color& color);
    Status DrawImage(Bitmap* image, const Rect& dest);
    // Draws the source rectangle (in pixels) of the image into dest.
    Status DrawImage(Bitmap* image, const Rect& dest, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                     Unit srcUnit, const ImageAttributes* attributes = nullptr);

    // A DC on this surface, for GDI drawing and copying; valid until ReleaseHDC.
    HDC GetHDC();
    void ReleaseHDC(HDC dc);

private:
    // m11, m12, m21, m22, dx, dy: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    using Matrix = std::array<double, 6>;
    Status Combine(const Matrix& m, MatrixOrder order);

    std::shared_ptr<Raster> m_surface;
    Matrix m_base{1, 0, 0, 1, 0, 0};  // the DC's mapping
    Matrix m_world{1, 0, 0, 1, 0, 0}; // the world transform
    Status m_status = Ok;
    CompositingMode m_compositing = CompositingModeSourceOver;
    InterpolationMode m_interpolation = InterpolationModeBilinear;
    HDC m_hdc = nullptr;
    HBITMAP m_hdcBitmap = nullptr;
};

} // namespace Gdiplus
