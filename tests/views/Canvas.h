#pragma once
// A white memory DC for the decoration tests, with the program font set to a fixed-pitch face,
// so that every text extent is a whole number of equal character cells.

#include "karvel/runtime/PrgFont.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"

#include <vector>

class Canvas {
public:
    Canvas(int width, int height);

    CDC* DC() { return &m_dc; }
    CPrgFont* Font() { return &m_font; }
    // One character cell of the program font on this DC.
    CSize Cell();
    std::vector<COLORREF> Pixels();
    // Pixels of one rectangle, row by row.
    std::vector<COLORREF> Pixels(const CRect& rect);
    bool IsWhite(const CRect& rect);
    // Every pixel that is not white.
    CRect Inked();
    void Clear();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CPrgFont m_font;
    int m_width;
    int m_height;
};
