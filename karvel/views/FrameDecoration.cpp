/*
 * Fits a decoration into the frame around the data and works out where anchors and text fall.
 * Place asks the concrete class for its size through GetExtent, pushes the matching data edges
 * inward in device units and hands the rectangle back in logical units through its first argument.
 * GetAnchorPoint and GetTextPosEstimate split their position or alignment with the same two bit
 * masks. The one state involved is m_position, which must be set before Place; the default centre
 * reserves nothing.
 */
#include "karvel/views/FrameDecoration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHorizontalPart = 6;
constexpr int kVerticalPart = 24;

LONG Middle(LONG low, LONG high) {
    // Halves round up on both sides of zero: 0 and 5 give 3, and -5 and 0 give -2.
    return LONG(std::floor(0.5 + (high - low) / 2.0 + low));
}

// A corner passes one of the top and bottom tests and one of the left and right tests, so Place
// moves two edges for it.
bool IsTopBand(int position) {
    return position == eTopLeft || position == eTopRight || position == eTop;
}

bool IsBottomBand(int position) {
    return position == eBottomLeft || position == eBottomRight || position == eBottom;
}

bool IsLeftBand(int position) {
    return position == eTopLeft || position == eBottomLeft || position == eLeft;
}

bool IsRightBand(int position) {
    return position == eTopRight || position == eBottomRight || position == eRight;
}

} // namespace

POINT GetAnchorPoint(EScreenPosition position, const RECT* rect) {
    POINT p{rect->left, rect->top};
    switch (position & kHorizontalPart) {
    case TA_RIGHT:
        p.x = rect->right;
        break;
    case TA_CENTER:
        p.x = Middle(rect->left, rect->right);
        break;
    default:
        break;
    }
    switch (position & kVerticalPart) {
    case TA_BOTTOM:
        p.y = rect->bottom;
        break;
    case TA_BASELINE:
        p.y = Middle(rect->top, rect->bottom);
        break;
    default:
        break;
    }
    return p;
}

EScreenPosition MirrorPosition(EScreenPosition position) {
    switch (position) {
    case eTopLeft:
        return eBottomRight;
    case eBottomRight:
        return eTopLeft;
    case eTopRight:
        return eBottomLeft;
    case eBottomLeft:
        return eTopRight;
    case eTop:
        return eBottom;
    case eBottom:
        return eTop;
    case eLeft:
        return eRight;
    case eRight:
        return eLeft;
    default:
        return eCentre;
    }
}

int CFrameDecoration::Place(CRect* data, const CRect* frame, CDC* dc, BOOL reset) {
    CSize size = GetExtent(dc);
    CRect given = *data;
    CRect d = *data;
    CRect f = *frame;
    dc->LPtoDP(&d);
    dc->LPtoDP(&f);
    dc->LPtoDP(&size);
    // A mapping with a flipped axis turns a size negative, which would move the edges below the
    // wrong way.
    size = CSize(std::abs(size.cx), std::abs(size.cy));
    d.NormalizeRect();
    f.NormalizeRect();
    bool fits = true;
    if (IsTopBand(m_position)) {
        if (reset)
            d.top = f.top;
        // The edge moves inward by the larger need, not by the sum: with the frame top at 0,
        // decorations 20 and 30 high placed in turn without reset leave the data top at 30.
        d.top = std::max(d.top, f.top + size.cy);
        fits = fits && size.cx <= d.Width();
    } else if (IsBottomBand(m_position)) {
        if (reset)
            d.bottom = f.bottom;
        d.bottom = std::min(d.bottom, f.bottom - size.cy);
        fits = fits && size.cx <= d.Width();
    }
    if (IsLeftBand(m_position)) {
        if (reset)
            d.left = f.left;
        d.left = std::max(d.left, f.left + size.cx);
        fits = fits && size.cy <= d.Height();
    } else if (IsRightBand(m_position)) {
        if (reset)
            d.right = f.right;
        d.right = std::min(d.right, f.right - size.cx);
        fits = fits && size.cy <= d.Height();
    }
    // Edges pushed past each other also count as empty, so this must be tested before anything
    // normalises the rectangle.
    int result = d.IsRectEmpty() ? kPlaceEmptied : kPlaceUnchanged;
    // Back into logical units, keeping the orientation that the mapping gives.
    CRect placed = d;
    dc->DPtoLP(&placed);
    CRect logicalGiven = given;
    logicalGiven.NormalizeRect();
    CRect logicalPlaced = placed;
    logicalPlaced.NormalizeRect();
    // Both sides are normalised first, so a mere difference in orientation is no change and the
    // caller's rectangle stays untouched.
    if (logicalPlaced == logicalGiven)
        return result;
    *data = placed;
    if (result != kPlaceEmptied)
        result = fits ? kPlaceFits : kPlaceTooLong;
    return result;
}

RECT CFrameDecoration::GetTextPosEstimate(CDC* dc, POINT point, const char* text, const RECT* padding,
                                          const UINT* alignment) {
    const CSize size = dc->GetTextExtent(text, int(std::strlen(text)));
    const UINT align = alignment ? *alignment : dc->GetTextAlign();
    RECT r{0, 0, size.cx, size.cy};
    // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared whole.
    switch (align & kHorizontalPart) {
    case TA_RIGHT:
        r.left = -size.cx;
        r.right = 0;
        break;
    case TA_CENTER:
        r.left = -(size.cx / 2);
        // The right part takes the odd pixel: a width of 7 spans -3 to 4.
        r.right = size.cx - size.cx / 2;
        break;
    default:
        break;
    }
    switch (align & kVerticalPart) {
    case TA_BOTTOM:
        r.top = -size.cy;
        r.bottom = 0;
        break;
    case TA_TOP:
        break;
    default:
        // Baseline text is taken as three quarters above the point: a height of 16 spans -12 to 4.
        r.top = -(3 * size.cy) / 4;
        r.bottom = size.cy - (3 * size.cy) / 4;
        break;
    }
    r.left += point.x;
    r.right += point.x;
    r.top += point.y;
    r.bottom += point.y;
    if (padding) {
        r.left -= padding->left;
        r.top -= padding->top;
        r.right += padding->right;
        r.bottom += padding->bottom;
    }
    return r;
}
