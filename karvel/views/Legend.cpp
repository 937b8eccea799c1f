/*
 * Turns the view's text into lines, sizes a box around them and paints both. SetFrame settles the
 * box through GetLegendFrame and stores it in logical units; Draw converts it back to device
 * pixels, so the box must be set before drawing. Measuring and drawing both go through ParseText,
 * which rebuilds the shared line and flag arrays only when the text has changed.
 */
#include "karvel/views/Legend.h"
#include "karvel/views/DeviceRects.h"

#include "karvel/views/PrgFontSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// 1 mm in device pixels.
CSize Millimetre(CDC* dc) {
    // An inch is 25.4 mm: at 96 dpi, 96 / 25.4 = 3.78, rounded to 4 pixels.
    return CSize(LONG(std::lround(dc->GetDeviceCaps(LOGPIXELSX) / 25.4)),
                 LONG(std::lround(dc->GetDeviceCaps(LOGPIXELSY) / 25.4)));
}

CSize ToDevice(CDC* dc, CSize size) {
    dc->LPtoDP(&size);
    // A mapping with an upward axis can turn an extent negative; only its size is wanted.
    return CSize(std::abs(size.cx), std::abs(size.cy));
}

CRect LogicalRect(CDC* dc, const RECT& device) {
    CRect r(device);
    dc->DPtoLP(&r);
    return r;
}

// The codes are capitals only. -1 means no code, since 0 is already the flag for left. Text that
// itself begins with a code letter needs a code in front: "Line" would lose its L, "LLine" shows
// "Line".
int FlagOf(char code) {
    switch (code) {
    case 'B':
        return CLegend::kFlagBold;
    case 'C':
        return CLegend::kFlagCentre;
    case 'L':
        return CLegend::kFlagLeft;
    case 'R':
        return CLegend::kFlagRight;
    case 'V':
        return CLegend::kFlagCentred;
    default:
        return -1;
    }
}

} // namespace

CLegend::CLegend() {
    m_position = eTopRight;
    SetColour(m_colour);
}

CLegend::~CLegend() = default;

void CLegend::Init(CPrgFont* font, CString* text, EScreenPosition position, EScreenPosition anchor) {
    m_pFont = font;
    m_pText = text;
    m_position = position;
    m_anchor = anchor;
}

void CLegend::SetColour(COLORREF colour) {
    m_colour = colour;
    // A pen's colour is fixed when it is made, so a new colour needs a new pen.
    m_pPen = std::make_unique<CPen>(PS_SOLID, 1, colour);
}

void CLegend::ParseText() {
    // The copy of the last text makes repeated calls cheap and still notices when the view has
    // rewritten its string.
    if (!m_pText || *m_pText == m_parsedText)
        return;
    m_parsedText = *m_pText;
    m_lines.RemoveAll();
    m_lineFlags.RemoveAll();
    int start = 0;
    // With <= the piece after the last newline is visited too; start = end + 1 then passes the
    // length and ends the loop.
    while (start <= m_parsedText.GetLength()) {
        int end = m_parsedText.Find('\n', start);
        if (end < 0)
            end = m_parsedText.GetLength();
        CString line = m_parsedText.Mid(start, end - start);
        start = end + 1;
        // Blank lines take no room in the legend, and line[0] below needs at least one character.
        if (line.IsEmpty())
            continue;
        const int flag = FlagOf(line[0]);
        if (flag >= 0)
            line = line.Mid(1);
        m_lines.Add(line);
        // No code (-1) is stored as left (0). Both arrays grow together, so an index fits both.
        m_lineFlags.Add(std::max(flag, 0));
    }
}

RECT CLegend::GetLegendFrame(CDC* dc, const RECT* frame) {
    if (!m_pFont)
        return RECT{0, 0, 0, 0};
    CPrgFontSelection font(dc, m_pFont);
    ParseText();
    CSize text(0, 0);
    for (int i = 0; i < m_lines.GetSize(); ++i) {
        const CSize line = dc->GetTextExtent(m_lines[i]);
        text.cx = std::max(text.cx, line.cx);
        text.cy += line.cy;
    }
    const CSize margin = Millimetre(dc);
    const CSize size = ToDevice(dc, text);
    // Text of 200 x 60 pixels with a 4 pixel margin gives a box of 208 x 68.
    CRect box(0, 0, size.cx + 2 * margin.cx, size.cy + 2 * margin.cy);
    if (!frame) {
        const CSize logical =
            CSize(std::abs(LogicalRect(dc, box).Width()), std::abs(LogicalRect(dc, box).Height()));
        return CRect(0, 0, logical.cx, logical.cy);
    }
    const CRect frameRect = DeviceRect(dc, *frame);
    const POINT on = GetAnchorPoint(m_position, &frameRect);
    const POINT own = GetAnchorPoint(m_anchor, &box);
    // Moves the box until its own anchor lies on the frame's: with on = (800, 0) and own = (208,
    // 0) it shifts by 592 and spans 592 to 800.
    box.OffsetRect(on.x - own.x, on.y - own.y);
    return LogicalRect(dc, box);
}

void CLegend::SetFrame(CDC* dc, const RECT* frame, const RECT* clip) {
    m_box = GetLegendFrame(dc, frame);
    if (!clip)
        return;
    CRect cut;
    if (!cut.IntersectRect(DeviceRect(dc, m_box), DeviceRect(dc, *clip))) {
        // Box and clip do not meet. Draw finds no inner area in an empty box and paints nothing.
        m_box.SetRectEmpty();
        return;
    }
    m_box = LogicalRect(dc, cut);
}

CSize CLegend::GetExtent(CDC* dc) {
    const CRect box(GetLegendFrame(dc, nullptr));
    return CSize(box.Width(), box.Height());
}

int CLegend::Draw(CDC* dc) {
    // Drawn in device pixels: the box's lines run down the screen under any mapping.
    const CRect box = DeviceRect(dc, m_box);
    const int saved = dc->SaveDC();
    // With MM_TEXT and both origins at 0 a logical unit is one device pixel, so the box converted
    // above fits. The conversion must come before this switch; RestoreDC brings the caller's
    // mapping back.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    {
        CPrgFontSelection font(dc, m_pFont);
        dc->SelectObject(m_pPen.get());
        dc->SetBkMode(OPAQUE);
        dc->SetTextColor(m_colour);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        CRect inner = box;
        const CSize margin = Millimetre(dc);
        inner.DeflateRect(margin.cx, margin.cy);
        if (!inner.IsRectEmpty()) {
            dc->Rectangle(box);
            ParseText();
            int y = inner.top;
            // The test is on a line's top: lines starting below a clipped box are left out.
            for (int i = 0; i < m_lines.GetSize() && y < inner.bottom; ++i) {
                DrawLine(dc, m_lines[i], m_lineFlags[i], inner, y);
                y += dc->GetTextExtent(m_lines[i]).cy;
            }
        }
    }
    dc->RestoreDC(saved);
    return 1;
}

void CLegend::DrawLine(CDC* dc, const CString& line, int flag, const CRect& inner, int y) {
    CString bare = line;
    // The tabs are not drawn, so they must not count in the width used for centring.
    bare.Remove('\t');
    const int width = dc->GetTextExtent(bare).cx;
    if (flag != kFlagLeft && width > inner.Width())
        flag = kFlagCentred;
    int x = inner.left;
    if (flag == kFlagCentred && width < inner.Width())
        x += (inner.Width() - width) / 2;
    int start = 0;
    for (int piece = 0; start <= line.GetLength(); ++piece) {
        int end = line.Find('\t', start);
        if (end < 0)
            end = line.GetLength();
        const CString text = line.Mid(start, end - start);
        start = end + 1;
        // Even pieces are labels, odd ones values: "Depth\t5 m" shows "Depth" in the legend colour
        // and "5 m" in grey.
        dc->SetTextColor(piece % 2 ? kValueColour : m_colour);
        dc->TextOut(x, y, text);
        x += dc->GetTextExtent(text).cx;
    }
}
