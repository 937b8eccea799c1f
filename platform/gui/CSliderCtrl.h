#pragma once
// A slider (trackbar). The user's moves reach the parent as WM_HSCROLL (WM_VSCROLL when
// vertical); positions set by the program send nothing.

#include "platform/gui/CWnd.h"

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetPos() const;
    // Held within the range.
    void SetPos(int position);
};
