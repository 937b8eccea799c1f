#pragma once
// Something drawn in the frame around a view's data: a scale, a legend. It knows where in the
// frame it sits and reserves its band there, shrinking the data area.

#include "platform/gui/CDC.h"
#include "platform/win/CRect.h"
#include "platform/win/CSize.h"

// A position in a frame, held as text-alignment flags: horizontal part (& 6) left 0, right 2,
// centre 6; vertical part (& 24) top 0, bottom 8, middle 24. Numbers and labels are drawn with
// the same value as their text alignment.
enum EScreenPosition : int {
    eTopLeft = 0,
    eTopRight = 2,
    eTop = 6,
    eBottomLeft = 8,
    eBottomRight = 10,
    eBottom = 14,
    eLeft = 24,
    eRight = 26,
    eCentre = 30,
};

// The point of the rectangle that the position names; a middle is floor(0.5 + size / 2 + edge).
POINT GetAnchorPoint(EScreenPosition position, const RECT* rect);
// The opposite side (0 and 10, 2 and 8, 6 and 14, 24 and 26 swap); the centre for anything else.
EScreenPosition MirrorPosition(EScreenPosition position);

class CFrameDecoration {
public:
    // Results of Place.
    static constexpr int kPlaceEmptied = -1;
    static constexpr int kPlaceUnchanged = 0;
    static constexpr int kPlaceFits = 1;
    static constexpr int kPlaceTooLong = 2;

    virtual int Draw(CDC* dc) = 0;
    virtual CSize GetExtent(CDC* dc) = 0;
    // Reserves the decoration's band between the frame and the data rectangle; with reset the
    // data edge first goes back to the frame edge. The bands are worked out in device units, so
    // any mapping works.
    virtual int Place(CRect* data, const CRect* frame, CDC* dc, BOOL reset);

    // The rectangle the text would cover drawn at the point with the alignment (the DC's own
    // when null), grown by the padding's four values when given.
    static RECT GetTextPosEstimate(CDC* dc, POINT point, const char* text, const RECT* padding,
                                   const UINT* alignment);

    EScreenPosition GetPosition() const { return m_position; }
    void SetPosition(EScreenPosition position) { m_position = position; }

protected:
    CFrameDecoration() = default;
    CFrameDecoration(const CFrameDecoration&) = default;
    CFrameDecoration& operator=(const CFrameDecoration&) = default;
    // Owners destroy decorations as their concrete types.
    ~CFrameDecoration() = default;

    EScreenPosition m_position = eCentre;
};
