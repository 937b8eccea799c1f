/*
 * Implements the handle-level drawing calls on top of in-memory rasters. GetDC, GetWindowDC and
 * CreateCompatibleDC allocate a DC that the caller owns, and ReleaseDC or DeleteDC frees it.
 * Drawing and measuring calls reach the pixels through the DC's Surface, which may be null.
 */
#include "platform/gui/WinGdi.h"

#include "platform/gui/DeviceContextRecord.h"
#include "platform/gui/WindowRecord.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

HDC GetDC(HWND window) {
    auto* dc = new HDC__;
    dc->window = window;
    if (window)
        dc->windowStore = window->store;
    return dc;
}

HDC GetWindowDC(HWND window) {
    HDC dc = GetDC(window);
    // Starts from a client DC and redirects it, so a window with no caption store still gets a
    // usable DC.
    if (window && window->frameStore)
        dc->windowStore = window->frameStore;
    return dc;
}

int ReleaseDC(HWND window, HDC dc) {
    // What was drawn on a caption goes on show when its DC is released. A DC may outlive its
    // window (a holder that keeps it releases it last): then there is nothing to show.
    const bool caption =
        window_record::IsLive(window) && dc && window->frameStore && dc->windowStore == window->frameStore;
    // The caption test reads the DC and therefore has to come before this line deletes it.
    const int result = DeleteDC(dc);
    if (caption && window->frameDrawn)
        window->frameDrawn();
    return result;
}

HDC CreateCompatibleDC(HDC /*dc*/) {
    auto* memory = new HDC__;
    memory->memory = true;
    memory->state.bitmap = gdi::DefaultBitmap();
    return memory;
}

BOOL DeleteDC(HDC dc) {
    if (!dc)
        return FALSE;
    delete dc;
    return TRUE;
}

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop) {
    // Plain copying is the one raster operation handled; another code returns FALSE and draws
    // nothing.
    if (!target || !source || rop != SRCCOPY)
        return FALSE;
    Raster* to = target->Surface();
    Raster* from = source->Surface();
    // A DC without a surface, such as one for the screen, counts as success with nothing copied.
    if (!to || !from)
        return TRUE;
    const POINT t0 = target->state.mapping.ToDevice(POINT{x, y});
    const POINT t1 = target->state.mapping.ToDevice(POINT{x + width, y + height});
    const POINT s0 = source->state.mapping.ToDevice(POINT{xSource, ySource});
    // A mapping that flips an axis swaps the corners: device x from 10 to 0 gives left 0 and width
    // 10.
    const int left = std::min(t0.x, t1.x), top = std::min(t0.y, t1.y);
    const int w = std::abs(t1.x - t0.x), h = std::abs(t1.y - t0.y);
    // Read first, so that a copy within one surface sees the pixels as they were.
    std::vector<std::uint32_t> block(std::size_t(w) * std::size_t(h), 0);
    // Marks the pixels that lay inside the source. The others leave the target as it was instead
    // of being painted with the block's zeros.
    std::vector<bool> present(block.size(), false);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (from->Contains(s0.x + col, s0.y + row)) {
                // Source pixels are read one for one at the target's device size; the source's
                // mapping only places the starting corner, so nothing is stretched.
                block[std::size_t(row) * w + col] = from->Pixel(s0.x + col, s0.y + row);
                present[std::size_t(row) * w + col] = true;
            }
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            if (present[std::size_t(row) * w + col] && to->Contains(left + col, top + row))
                to->SetPixel(left + col, top + row, block[std::size_t(row) * w + col]);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    Raster* surface = dc ? dc->Surface() : nullptr;
    int width = 0, height = 0;
    if (surface) {
        width = surface->Width();
        height = surface->Height();
    } else if (qGuiApp && QGuiApplication::primaryScreen()) {
        const QSize size = QGuiApplication::primaryScreen()->size();
        width = size.width();
        height = size.height();
    }
    // Without a surface the size comes from the primary screen, but the resolution is taken as 96
    // dots per inch.
    const double dpiX = surface ? surface->DpiX() : 96.0;
    const double dpiY = surface ? surface->DpiY() : 96.0;
    switch (index) {
    case HORZRES:
        return width;
    case VERTRES:
        return height;
    case HORZSIZE:
        // Pixels to millimetres, at 25.4 to the inch: 1920 pixels at 96 dots per inch give 508.
        return int(std::lround(width * 25.4 / dpiX));
    case VERTSIZE:
        return int(std::lround(height * 25.4 / dpiY));
    case LOGPIXELSX:
        return int(std::lround(dpiX));
    case LOGPIXELSY:
        return int(std::lround(dpiY));
    case BITSPIXEL:
        return 32;
    default:
        return 0;
    }
}

HGDIOBJ GetStockObject(int index) {
    return gdi::StockObject(index);
}
