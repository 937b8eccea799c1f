#pragma once
// The legend box: lines of text taken from a text the view owns, each line split at tabs into
// labels (legend colour) and values (dark grey). A line may start with a code: "V" centres it,
// "B", "C", "L" and "R" are only removed. The box is laid out in device pixels, so it stands
// the same way under any mapping.

#include "karvel/runtime/PrgFont.h"
#include "karvel/views/FrameDecoration.h"

#include "platform/gui/CPen.h"
#include "platform/win/CArray.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

#include <memory>

class CLegend : public CFrameDecoration {
public:
    // Flags of a line's code.
    static constexpr int kFlagLeft = 0;
    static constexpr int kFlagCentre = 1;
    static constexpr int kFlagRight = 2;
    static constexpr int kFlagCentred = 4;
    static constexpr int kFlagBold = 16;
    static constexpr COLORREF kValueColour = RGB(75, 80, 80);

    CLegend();
    CLegend(const CLegend&) = delete;
    CLegend& operator=(const CLegend&) = delete;
    ~CLegend();

    // Neither the font nor the text is owned; the lines are taken from the text at every draw.
    void Init(CPrgFont* font, CString* text, EScreenPosition position, EScreenPosition anchor);
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }
    void SetFont(CPrgFont* font) { m_pFont = font; }
    bool IsInitialized() const { return m_pFont != nullptr; }

    // The box the text needs, with 1 mm around it; with a frame its anchor point is put on the
    // frame's point for the legend's position, else its top-left corner is at (0, 0).
    RECT GetLegendFrame(CDC* dc, const RECT* frame);
    // The box becomes GetLegendFrame (dc, frame), cut to the clip rectangle when one is given.
    void SetFrame(CDC* dc, const RECT* frame, const RECT* clip);
    void SetBox(const RECT* box) { m_box = *box; }
    const CRect& GetBox() const { return m_box; }

    int Draw(CDC* dc) override;
    CSize GetExtent(CDC* dc) override;

    // The lines and their flags after the last parse.
    const CStringArray& GetLines() const { return m_lines; }
    const CArray<int, int>& GetLineFlags() const { return m_lineFlags; }
    void ParseText();

private:
    void DrawLine(CDC* dc, const CString& line, int flag, const CRect& inner, int y);

    CPrgFont* m_pFont = nullptr;
    CString* m_pText = nullptr;
    std::unique_ptr<CPen> m_pPen;
    COLORREF m_colour = RGB(0, 128, 0);
    EScreenPosition m_anchor = eTopLeft;
    CRect m_box;
    CString m_parsedText;
    CStringArray m_lines;
    CArray<int, int> m_lineFlags;
};
