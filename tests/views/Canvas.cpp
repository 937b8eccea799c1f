/*
 * Gives view tests a white off-screen bitmap to draw on, and reads its pixels back to tell where
 * something was drawn.
 */
#include "Canvas.h"

#include "karvel/views/PrgFontSelection.h"
#include "platform/gui/GuiApplication.h"

#include <cstring>

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
    GuiApplication::Ensure();
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateCompatibleBitmap(&m_dc, width, height);
    // The bitmap must be selected before Clear, since drawing goes to whichever bitmap the context
    // holds.
    m_dc.SelectObject(&m_bitmap);
    LOGFONTA lf{};
    // A negative height asks for the character height and not the cell height.
    lf.lfHeight = -15;
    std::strncpy(lf.lfFaceName, "Liberation Mono", LF_FACESIZE - 1);
    m_font.Recreate(&lf);
    Clear();
}

CSize Canvas::Cell() {
    CPrgFontSelection font(&m_dc, &m_font);
    return m_dc.GetTextExtent("0", 1);
}

void Canvas::Clear() {
    m_dc.FillSolidRect(0, 0, m_width, m_height, RGB(255, 255, 255));
}

std::vector<COLORREF> Canvas::Pixels() {
    return Pixels(CRect(0, 0, m_width, m_height));
}

// Goes row by row, with the right and bottom edges excluded.
std::vector<COLORREF> Canvas::Pixels(const CRect& rect) {
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(m_dc.GetPixel(x, y));
    return pixels;
}

// An empty rectangle counts as white.
bool Canvas::IsWhite(const CRect& rect) {
    for (COLORREF c : Pixels(rect))
        if (c != RGB(255, 255, 255))
            return false;
    return true;
}

// Returns an empty rectangle for a blank canvas. Marks at (2, 3) and (5, 4) give left 2, top 3,
// right 6, bottom 5.
CRect Canvas::Inked() {
    CRect box;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            if (m_dc.GetPixel(x, y) == RGB(255, 255, 255))
                continue;
            const CRect pixel(x, y, x + 1, y + 1);
            if (box.IsRectEmpty())
                box = pixel;
            else
                box.UnionRect(box, pixel);
        }
    return box;
}
