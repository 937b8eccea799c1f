/*
 * Draws through a device context whose state (pen, brush, font, bitmap, colours, mapping, raster
 * operation) lives in the handle's record, so wrappers of one handle share it. Setters change that
 * state; drawing calls read it when they run, turn logical coordinates into device pixels and
 * paint on the Raster that Surface() returns. Lines and shapes go through Render, which applies
 * the raster operation, while solid fills and single pixels write to the raster directly. Text
 * takes the Render path too, except on a printer context, where it is queued. SaveDC and RestoreDC
 * stack copies of the whole state.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CPen.h"
#include "platform/gui/DeviceContextRecord.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/PrinterJob.h"
#include "platform/gui/WinGdi.h"
#include "platform/gui/WinPrint.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Puts the object into its slot of the DC's state; returns the wrapper of what was there.
template <typename Wrapper, typename Handle>
Wrapper* SelectInto(HDC dc, Handle DcState::*slot, Wrapper* object) {
    if (!dc || !object || !object->m_hObject)
        return nullptr;
    // Read before the slot is overwritten, so the caller can later select the returned object
    // back.
    Wrapper* previous = Wrapper::FromHandle(dc->state.*slot);
    dc->state.*slot = object->m_hObject;
    return previous;
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The image wraps the raster's own pixels without copying them, so painting on it changes the
// raster, and it must not outlive that buffer.
QImage ImageOf(Raster& raster) {
    return QImage(raster.Bits(), raster.Width(), raster.Height(), raster.Stride(), QImage::Format_ARGB32);
}

// Without antialiasing a pixel is either painted or untouched. Render's mask depends on that,
// since it takes a pixel with any alpha as fully covered.
void PlainPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Works on ARGB values. XOR and NOT leave the destination's alpha alone: white 0xFFFFFFFF XORed
// with 0x0000FF gives 0xFFFFFF00, and a second time gives white again.
std::uint32_t ApplyRop(int rop, std::uint32_t dest, std::uint32_t source) {
    switch (rop) {
    case R2_XORPEN:
        return dest ^ (source & 0x00FFFFFF);
    case R2_NOT:
        return dest ^ 0x00FFFFFF;
    case R2_BLACK:
        return 0xFF000000;
    case R2_WHITE:
        return 0xFFFFFFFF;
    default:
        return source | 0xFF000000;
    }
}

// Paints with the DC's raster operation. Copying paints straight onto the surface; every other
// operation paints a mask of the covered pixels first and applies itself once per pixel, so an
// XOR drawing repeated restores every pixel.
template <class Paint> void Render(HDC dc, QRect deviceBounds, Paint&& paint) {
    // deviceBounds must enclose everything paint touches, because the mask is cut to it; the
    // copying branch does not use it.
    Raster* surface = dc ? dc->Surface() : nullptr;
    if (!surface || surface->IsEmpty())
        return;
    const int rop = dc->state.rop2;
    if (rop == R2_NOP)
        return;
    QImage target = ImageOf(*surface);
    if (rop == R2_COPYPEN) {
        QPainter painter(&target);
        PlainPainting(painter);
        paint(painter);
        return;
    }
    // Limiting the mask to the surface keeps a huge shape from allocating a huge image, and keeps
    // the pixel loop below within the raster.
    const QRect area = deviceBounds.intersected(target.rect());
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, leftovers would count as covered.
    mask.fill(0);
    {
        // The inner scope ends this painter before the mask is read.
        QPainter painter(&mask);
        PlainPainting(painter);
        // Lets paint go on using surface coordinates: with area starting at (10, 20), device pixel
        // (12, 21) lands on mask pixel (2, 1).
        painter.translate(-area.topLeft());
        paint(painter);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const int sx = area.x() + x, sy = area.y() + y;
            surface->SetPixel(sx, sy, ApplyRop(rop, surface->Pixel(sx, sy), line[x]));
        }
    }
}

QPoint Device(HDC dc, int x, int y) {
    const POINT p = dc->state.mapping.ToDevice(POINT{x, y});
    return QPoint(p.x, p.y);
}

// Widths of 0 and 1 mean one pixel under any mapping. Wider pens scale with the x axis but stay at
// least one pixel: width 3 becomes 6 when the mapping doubles, and 1 when it shrinks tenfold.
int PenWidth(HDC dc) {
    const LOGPEN& pen = dc->state.pen->pen;
    if (pen.lopnWidth.x <= 1)
        return 1;
    return std::max(1, int(std::labs(dc->state.mapping.SizeToDevice(SIZE{pen.lopnWidth.x, 0}).cx)));
}

QPen PenOf(HDC dc) {
    const LOGPEN& pen = dc->state.pen->pen;
    if (pen.lopnStyle == UINT(PS_NULL))
        return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.lopnColor));
    const int width = PenWidth(dc);
    // The test uses the device width, so a dashed pen several units wide keeps its dashes if the
    // mapping brings it down to one pixel.
    if (width > 1) {
        // Wide pens are solid with round ends, as geometric pens are by default.
        result.setWidth(width);
        result.setCapStyle(Qt::RoundCap);
        result.setJoinStyle(Qt::RoundJoin);
        return result;
    }
    // Width 0 is Qt's cosmetic pen, one pixel wide under any painter transform. The flat cap
    // leaves out a line's end point, as GDI lines do.
    result.setWidth(0);
    result.setCapStyle(Qt::FlatCap);
    switch (pen.lopnStyle) {
    case PS_DASH:
        result.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        result.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        result.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        result.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    return result;
}

QBrush BrushOf(HDC dc) {
    const LOGBRUSH& brush = dc->state.brush->brush;
    if (brush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    return QBrush(ToQColor(brush.lbColor));
}

bool HasPen(HDC dc) {
    return dc->state.pen->pen.lopnStyle != UINT(PS_NULL);
}

// The margin makes room for the part of a stroke that falls outside the points; callers pass the
// pen width plus 2.
QRect BoundsOf(const QPolygon& points, int margin) {
    return points.boundingRect().adjusted(-margin, -margin, margin, margin);
}

QPolygon DevicePolygon(HDC dc, const POINT* points, int count) {
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << Device(dc, points[i].x, points[i].y);
    return polygon;
}

// The device rectangle of a shape whose right and bottom edges lie outside it, less one unit of
// width and height when no pen outlines it.
QRect ShapeRect(HDC dc, int left, int top, int right, int bottom) {
    // The corners are sorted because a mapping may flip an axis. From left 10 to right 20, mapped
    // one to one, the width is 9: a one-pixel outline covers one column more than that, 10 to 19,
    // while without a pen the fill covers 10 to 18.
    QPoint a = Device(dc, left, top), b = Device(dc, right, bottom);
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
    return QRect(l, t, r - l - 1, btm - t - 1);
}

// A rectangle or an ellipse in the current pen and brush; `draw` paints it into its device shape.
template <class Draw> void RenderShape(HDC dc, int left, int top, int right, int bottom, Draw&& draw) {
    const QRect shape = ShapeRect(dc, left, top, right, bottom);
    const QPen pen = PenOf(dc);
    const QBrush brush = BrushOf(dc);
    const int margin = PenWidth(dc) + 2;
    Render(dc, shape.adjusted(-margin, -margin, margin, margin), [&](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        draw(painter, shape);
    });
}

// Writes pixels straight to the raster, so the DC's raster operation has no effect on fills. After
// clipping, the loops need no bounds checks; QRect's right() and bottom() are the last column and
// row inside, hence the <=.
void FillDevice(Raster* surface, QRect area, std::uint32_t argb) {
    if (!surface)
        return;
    area = area.intersected(QRect(0, 0, surface->Width(), surface->Height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            surface->SetPixel(x, y, argb);
}

// Keeps the full width, unlike ShapeRect: 10 to 20 gives ten columns, 10 to 19. Sorting the
// corners keeps width and height from going negative under a flipped axis.
QRect DeviceRect(HDC dc, LPCRECT rect) {
    const QPoint a = Device(dc, rect->left, rect->top), b = Device(dc, rect->right, rect->bottom);
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
    return QRect(l, t, r - l, btm - t);
}

QFont FontOf(HDC dc) {
    // Qt needs its application object before fonts can be used.
    GuiApplication::Ensure();
    const LOGFONTA& lf = dc->state.font->font;
    QFont font(QString::fromUtf8(CFont::InstalledFamily(lf.lfFaceName)));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    // Weight 0 means normal, and the clamp keeps other values within the range QFont accepts.
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight == 0 ? int(FW_NORMAL) : int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    const LONG logical = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    // Flipped axes give a negative size, and setPixelSize needs at least 1.
    const int height = std::max(1, int(std::labs(dc->state.mapping.SizeToDevice(SIZE{0, logical}).cy)));
    if (logical < 0) {
        // A negative height is the em height.
        font.setPixelSize(height);
        return font;
    }
    // A positive height is the cell height, ascent plus descent.
    constexpr int probe = 1000;
    // The ratio of cell to em height is known only after measuring, so the font is measured at a
    // large size and scaled down. If the cell is 1250 at 1000 pixels, a wanted height of 20 gives
    // 20 * 1000 / 1250 = 16 pixels.
    font.setPixelSize(probe);
    const qreal cell = QFontMetricsF(font).height();
    font.setPixelSize(std::max(1, int(std::lround(height * probe / cell))));
    return font;
}

// count is in bytes of UTF-8, not characters, so an accented letter may take two. Zero and
// negative counts give an empty string; -1 does not mean "up to the terminator".
QString TextOf(LPCTSTR text, int count) {
    if (!text || count <= 0)
        return QString();
    return QString::fromUtf8(text, count);
}

} // namespace

// A wrapper that still holds a handle passes it to ::DeleteDC, so call Detach first if the DC must
// live on.
CDC::~CDC() {
    DeleteDC();
}

// The attached CDC comes first. Otherwise one wrapper is made and kept in the DC's record, so
// repeated calls return the same pointer and callers must not delete it. That wrapper does not
// become the owner, so a later Attach can still take that place.
CDC* CDC::FromHandle(HDC dc) {
    if (!dc)
        return nullptr;
    if (dc->owner)
        return dc->owner;
    if (!dc->madeWrapper) {
        dc->madeWrapper = std::make_unique<CDC>();
        dc->madeWrapper->m_hDC = dc;
        dc->madeWrapper->m_hAttribDC = dc;
    }
    return dc->madeWrapper.get();
}

// Refuses when this object already holds a DC, which would otherwise be lost. The first CDC
// attached becomes the owner FromHandle returns; a later one can draw on the DC without replacing
// it.
BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = dc;
    if (!dc->owner)
        dc->owner = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    // A CDC that is not the owner leaves the owner's registration in place.
    if (dc && dc->owner == this)
        dc->owner = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
    if (!m_hDC)
        return FALSE;
    // Detaching first clears the owner link and m_hDC before the handle goes, so a second call, or
    // the destructor, finds nothing to delete.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
    if (!m_hDC)
        return 0;
    m_hDC->saved.push_back(m_hDC->state);
    // The result is the new depth, so the first save returns 1 and 0 can stand for failure.
    return int(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
    if (!m_hDC)
        return FALSE;
    const int count = int(m_hDC->saved.size());
    // Negative values count back from the newest save: with three saved, -1 is level 3 and -3 is
    // level 1.
    const int level = saved < 0 ? count + 1 + saved : saved;
    if (level < 1 || level > count)
        return FALSE;
    m_hDC->state = m_hDC->saved[level - 1];
    // Drops the restored level and those above it; restoring level 2 of 3 leaves one save.
    m_hDC->saved.resize(level - 1);
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen) {
    return SelectInto(m_hDC, &DcState::pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    return SelectInto(m_hDC, &DcState::brush, brush);
}

CFont* CDC::SelectObject(CFont* font) {
    return SelectInto(m_hDC, &DcState::font, font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // A bitmap can be selected only into a memory DC.
    if (m_hDC && !m_hDC->memory)
        return nullptr;
    return SelectInto(m_hDC, &DcState::bitmap, bitmap);
}

CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    if (!m_hDC || !stock)
        return nullptr;
    // The handle's kind picks the slot, and the result is the object that slot held before. Null
    // means failure, as for a bitmap.
    switch (stock->kind) {
    case GdiObject__::Kind::Pen:
        return SelectObject(CPen::FromHandle(stock));
    case GdiObject__::Kind::Brush:
        return SelectObject(CBrush::FromHandle(stock));
    case GdiObject__::Kind::Font:
        return SelectObject(CFont::FromHandle(stock));
    case GdiObject__::Kind::Bitmap:
        break;
    }
    return nullptr;
}

CPen* CDC::GetCurrentPen() const {
    return m_hDC ? CPen::FromHandle(m_hDC->state.pen) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const {
    return m_hDC ? CBrush::FromHandle(m_hDC->state.brush) : nullptr;
}

CFont* CDC::GetCurrentFont() const {
    return m_hDC ? CFont::FromHandle(m_hDC->state.font) : nullptr;
}

int CDC::SetMapMode(int mode) {
    return m_hDC ? m_hDC->state.mapping.SetMapMode(mode) : 0;
}

int CDC::GetMapMode() const {
    return m_hDC ? m_hDC->state.mapping.MapMode() : 0;
}

// Without a DC the result is (0, 0), the same as a real origin there, so it cannot be used to
// detect failure. The other origin calls behave alike.
CPoint CDC::SetWindowOrg(int x, int y) {
    return m_hDC ? m_hDC->state.mapping.SetWindowOrg(POINT{x, y}) : CPoint();
}

CPoint CDC::GetWindowOrg() const {
    return m_hDC ? m_hDC->state.mapping.WindowOrg() : CPoint();
}

CSize CDC::SetWindowExt(int cx, int cy) {
    return m_hDC ? m_hDC->state.mapping.SetWindowExt(SIZE{cx, cy}) : CSize();
}

CSize CDC::GetWindowExt() const {
    return m_hDC ? m_hDC->state.mapping.WindowExt() : CSize();
}

CPoint CDC::SetViewportOrg(int x, int y) {
    return m_hDC ? m_hDC->state.mapping.SetViewportOrg(POINT{x, y}) : CPoint();
}

CPoint CDC::GetViewportOrg() const {
    return m_hDC ? m_hDC->state.mapping.ViewportOrg() : CPoint();
}

CSize CDC::SetViewportExt(int cx, int cy) {
    return m_hDC ? m_hDC->state.mapping.SetViewportExt(SIZE{cx, cy}) : CSize();
}

CSize CDC::GetViewportExt() const {
    return m_hDC ? m_hDC->state.mapping.ViewportExt() : CSize();
}

void CDC::LPtoDP(LPPOINT points, int count) const {
    if (!m_hDC)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = m_hDC->state.mapping.ToDevice(points[i]);
}

void CDC::LPtoDP(LPRECT rect) const {
    // Treats the RECT as two points, (left, top) and (right, bottom), which relies on its four
    // fields lying in that order. A flipped axis leaves top greater than bottom; normalise the
    // result where that matters.
    LPtoDP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const {
    if (m_hDC)
        *size = m_hDC->state.mapping.SizeToDevice(*size);
}

void CDC::DPtoLP(LPPOINT points, int count) const {
    if (!m_hDC)
        return;
    for (int i = 0; i < count; ++i)
        points[i] = m_hDC->state.mapping.ToLogical(points[i]);
}

void CDC::DPtoLP(LPRECT rect) const {
    DPtoLP(reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const {
    if (m_hDC)
        *size = m_hDC->state.mapping.SizeToLogical(*size);
}

void CDC::HIMETRICtoLP(LPSIZE size) const {
    if (!m_hDC || !size)
        return;
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch, so 1270 units at 96 pixels
    // per inch make 48 device pixels.
    constexpr double himetricPerInch = 2540.0;
    SIZE device{LONG(std::lround(size->cx * double(GetDeviceCaps(LOGPIXELSX)) / himetricPerInch)),
                LONG(std::lround(size->cy * double(GetDeviceCaps(LOGPIXELSY)) / himetricPerInch))};
    // A flipped axis would make the logical size negative, hence the absolute values below.
    DPtoLP(&device);
    *size = SIZE{std::abs(device.cx), std::abs(device.cy)};
}

void CDC::HIMETRICtoDP(LPSIZE size) const {
    if (!m_hDC || !size)
        return;
    constexpr double himetricPerInch = 2540.0;
    *size = SIZE{LONG(std::lround(size->cx * double(GetDeviceCaps(LOGPIXELSX)) / himetricPerInch)),
                 LONG(std::lround(size->cy * double(GetDeviceCaps(LOGPIXELSY)) / himetricPerInch))};
}

void CDC::LPtoHIMETRIC(LPSIZE size) const {
    if (!m_hDC || !size)
        return;
    // Overwrites *size with device pixels, which the division by resolution below expects.
    LPtoDP(size);
    constexpr double himetricPerInch = 2540.0;
    // A resolution of 0 gives a size of 0 instead of a division by zero.
    const int x = GetDeviceCaps(LOGPIXELSX), y = GetDeviceCaps(LOGPIXELSY);
    *size = SIZE{x > 0 ? LONG(std::lround(size->cx * himetricPerInch / x)) : 0,
                 y > 0 ? LONG(std::lround(size->cy * himetricPerInch / y)) : 0};
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    if (!m_hDC)
        return CLR_INVALID;
    return std::exchange(m_hDC->state.textColor, colour);
}

COLORREF CDC::GetTextColor() const {
    return m_hDC ? m_hDC->state.textColor : CLR_INVALID;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    if (!m_hDC)
        return CLR_INVALID;
    return std::exchange(m_hDC->state.bkColor, colour);
}

COLORREF CDC::GetBkColor() const {
    return m_hDC ? m_hDC->state.bkColor : CLR_INVALID;
}

int CDC::SetBkMode(int mode) {
    // An unknown mode leaves the state unchanged. The 0 returned is neither TRANSPARENT nor
    // OPAQUE, so callers can tell it from an earlier mode.
    if (!m_hDC || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(m_hDC->state.bkMode, mode);
}

int CDC::GetBkMode() const {
    return m_hDC ? m_hDC->state.bkMode : 0;
}

int CDC::SetROP2(int rop) {
    if (!m_hDC || rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return std::exchange(m_hDC->state.rop2, rop);
}

int CDC::GetROP2() const {
    return m_hDC ? m_hDC->state.rop2 : 0;
}

UINT CDC::SetTextAlign(UINT flags) {
    if (!m_hDC)
        return 0;
    return std::exchange(m_hDC->state.textAlign, flags);
}

UINT CDC::GetTextAlign() const {
    return m_hDC ? m_hDC->state.textAlign : 0;
}

CPoint CDC::MoveTo(int x, int y) {
    if (!m_hDC)
        return CPoint();
    // The position stays in logical units and is converted only when LineTo draws, so a mapping
    // change in between moves it on the device.
    return std::exchange(m_hDC->state.position, CPoint(x, y));
}

CPoint CDC::GetCurrentPosition() const {
    return m_hDC ? m_hDC->state.position : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_hDC)
        return FALSE;
    // Takes the old position before the next line replaces it. The position moves even when a null
    // pen draws nothing.
    const POINT points[2] = {m_hDC->state.position, POINT{x, y}};
    m_hDC->state.position = CPoint(x, y);
    return Polyline(points, 2);
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2)
        return FALSE;
    // With a null pen there is nothing to draw, which still counts as success.
    if (!HasPen(m_hDC))
        return TRUE;
    const QPolygon polygon = DevicePolygon(m_hDC, points, count);
    const QPen pen = PenOf(m_hDC);
    Render(m_hDC, BoundsOf(polygon, PenWidth(m_hDC) + 2), [&](QPainter& painter) {
        painter.setPen(pen);
        painter.drawPolyline(polygon);
    });
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_hDC || !points || count < 2)
        return FALSE;
    const QPolygon polygon = DevicePolygon(m_hDC, points, count);
    const QPen pen = PenOf(m_hDC);
    const QBrush brush = BrushOf(m_hDC);
    Render(m_hDC, BoundsOf(polygon, PenWidth(m_hDC) + 2), [&](QPainter& painter) {
        painter.setPen(pen);
        painter.setBrush(brush);
        // Qt closes the outline itself. Odd-even filling leaves areas enclosed twice unfilled,
        // such as the middle of a five-pointed star drawn in one stroke.
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    });
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    if (!m_hDC)
        return FALSE;
    RenderShape(m_hDC, left, top, right, bottom,
                [](QPainter& painter, const QRect& shape) { painter.drawRect(shape); });
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
    if (!m_hDC)
        return FALSE;
    RenderShape(m_hDC, left, top, right, bottom,
                [](QPainter& painter, const QRect& shape) { painter.drawEllipse(shape); });
    return TRUE;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    if (!m_hDC || !rect)
        return;
    // The framework fills through the background colour, which keeps the new colour.
    SetBkColor(colour);
    FillDevice(m_hDC->Surface(), DeviceRect(m_hDC, rect), Raster::FromColorRef(colour));
}

void CDC::DrawFocusRect(LPCRECT rect) {
    Raster* surface = m_hDC && rect ? m_hDC->Surface() : nullptr;
    if (!surface)
        return;
    const QRect area = DeviceRect(m_hDC, rect);
    if (area.isEmpty())
        return;
    // Inverts every other pixel, so drawing the same rectangle again restores the surface. That
    // holds only if no pixel is inverted twice in one call, which the checks below ensure. The pen
    // and raster operation play no part.
    const auto invert = [surface](int x, int y) {
        if ((x + y) % 2 == 0 && surface->Contains(x, y))
            surface->SetPixel(x, y, surface->Pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        invert(x, area.top());
        // In a rectangle one row high both edges are the same row, and a second inversion would
        // erase the first.
        if (area.bottom() != area.top())
            invert(x, area.bottom());
    }
    // Skips the corners, which the horizontal edges have done: for rows 5 to 9 this covers 6 to 8.
    for (int y = area.top() + 1; y < area.bottom(); ++y) {
        invert(area.left(), y);
        if (area.right() != area.left())
            invert(area.right(), y);
    }
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, colour);
}

// Uses the brush passed in and, unlike FillSolidRect, leaves the DC's background colour as it was.
// A null-style brush paints nothing.
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (!m_hDC || !rect || !brush || !brush->m_hObject || brush->m_hObject->brush.lbStyle == BS_NULL)
        return;
    FillDevice(m_hDC->Surface(), DeviceRect(m_hDC, rect),
               Raster::FromColorRef(brush->m_hObject->brush.lbColor));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    Raster* surface = m_hDC ? m_hDC->Surface() : nullptr;
    const QPoint p = m_hDC ? Device(m_hDC, x, y) : QPoint();
    // A point off the surface gives CLR_INVALID and writes nothing.
    if (!surface || !surface->Contains(p.x(), p.y()))
        return CLR_INVALID;
    surface->SetPixel(p.x(), p.y(), Raster::FromColorRef(colour));
    return colour & 0xFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
    Raster* surface = m_hDC ? m_hDC->Surface() : nullptr;
    const QPoint p = m_hDC ? Device(m_hDC, x, y) : QPoint();
    if (!surface || !surface->Contains(p.x(), p.y()))
        return CLR_INVALID;
    return Raster::ToColorRef(surface->Pixel(p.x(), p.y()));
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    if (!m_hDC)
        return FALSE;
    Raster* surface = m_hDC->Surface();
    if (!surface || surface->IsEmpty())
        return TRUE;
    const QString string = TextOf(text, count);
    const QFont font = FontOf(m_hDC);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(string);
    const int cellHeight = metrics.ascent() + metrics.descent();
    const UINT align = m_hDC->state.textAlign;
    // Alignment values share bits: TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE (24)
    // contains TA_BOTTOM (8). Each group is therefore masked and compared whole. Centred text 50
    // pixels wide starts at -25 from the origin.
    const int dx = (align & 6) == TA_CENTER ? -width / 2 : (align & 6) == TA_RIGHT ? -width : 0;
    const int top = (align & 24) == TA_BASELINE ? -metrics.ascent()
                    : (align & 24) == TA_BOTTOM ? -cellHeight
                                                : 0;
    const QPoint origin = Device(m_hDC, x, y);
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    const double angle = m_hDC->state.font->font.lfEscapement / 10.0;
    const bool opaque = m_hDC->state.bkMode == OPAQUE;
    const QColor background = ToQColor(m_hDC->state.bkColor);
    const QColor colour = ToQColor(m_hDC->state.textColor);
    const int ascent = metrics.ascent();
    // Captures by value because a printer DC keeps the function after this call returns; later
    // changes to the DC's font or colours do not affect queued text.
    const auto draw = [=](QPainter& painter) {
        // Moving to the reference point before rotating makes the text and its background turn
        // about that point.
        painter.translate(origin);
        // Escapement turns counterclockwise on the screen.
        painter.rotate(-angle);
        if (opaque)
            painter.fillRect(QRect(dx, top, width, cellHeight), background);
        painter.setFont(font);
        painter.setPen(colour);
        // drawText takes the baseline, so the ascent is added to the top of the cell.
        painter.drawText(dx, top + ascent, string);
    };
    if (m_hDC->printer) {
        m_hDC->printer->texts.push_back(draw);
        return TRUE;
    }
    // Rotated text may reach anywhere around its origin, so the whole surface serves as the
    // bounds.
    Render(m_hDC, QRect(0, 0, surface->Width(), surface->Height()), draw);
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    if (!m_hDC)
        return CSize();
    const QFontMetrics metrics(FontOf(m_hDC));
    // Uses the same font and cell height as TextOut, so the size matches the background box drawn
    // there. Escapement is not taken into account.
    const SIZE device{metrics.horizontalAdvance(TextOf(text, count)), metrics.ascent() + metrics.descent()};
    const SIZE logical = m_hDC->state.mapping.SizeToLogical(device);
    return CSize(std::abs(logical.cx), std::abs(logical.cy));
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
    // Fails for a null source whatever the raster operation is.
    if (!source)
        return FALSE;
    return ::BitBlt(m_hDC, x, y, width, height, source->m_hDC, xSource, ySource, rop);
}

int CDC::GetClipBox(LPRECT rect) const {
    Raster* surface = m_hDC ? m_hDC->Surface() : nullptr;
    if (!rect)
        return 0;
    if (!surface || surface->IsEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    // The box is the whole surface, in logical units. Normalising puts the edges in order again
    // when the mapping flips an axis.
    CRect box(0, 0, surface->Width(), surface->Height());
    DPtoLP(&box);
    box.NormalizeRect();
    *rect = box;
    return SIMPLEREGION;
}

int CDC::StartDoc(LPCTSTR docName) {
    const DOCINFOA info{int(sizeof(DOCINFOA)), docName, nullptr};
    return ::StartDoc(m_hDC, &info);
}

int CDC::StartDoc(const DOCINFOA* info) {
    return ::StartDoc(m_hDC, info);
}

// Printing runs StartDoc, then StartPage and EndPage around each page, then EndDoc. These wrappers
// pass m_hDC on unchecked, so a null handle reaches the global functions.
int CDC::StartPage() {
    return ::StartPage(m_hDC);
}

int CDC::EndPage() {
    return ::EndPage(m_hDC);
}

int CDC::EndDoc() {
    return ::EndDoc(m_hDC);
}

int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}
