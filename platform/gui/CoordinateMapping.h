#pragma once
// Logical <-> device coordinates of a device context, computed in integers as the GDI does:
// device = (logical - window origin) * viewport extent / window extent + viewport origin,
// rounded to the nearest unit. MM_ISOTROPIC keeps one logical unit equally large in x and y.

#include "platform/gui/GdiTypes.h"
#include "platform/win/CPoint.h"
#include "platform/win/CSize.h"

class CoordinateMapping {
public:
    int MapMode() const { return m_mode; }
    // Returns the previous mode, or 0 for a mode this mapping does not know (nothing changes).
    int SetMapMode(int mode);

    CPoint WindowOrg() const { return m_windowOrg; }
    CPoint ViewportOrg() const { return m_viewportOrg; }
    CSize WindowExt() const { return m_windowExt; }
    CSize ViewportExt() const { return m_viewportExt; }
    CPoint SetWindowOrg(POINT p);
    CPoint SetViewportOrg(POINT p);
    // Extents count only in MM_ISOTROPIC; in MM_TEXT they stay (1, 1). A zero extent is refused.
    CSize SetWindowExt(SIZE s);
    CSize SetViewportExt(SIZE s);

    POINT ToDevice(POINT logical) const;
    POINT ToLogical(POINT device) const;
    // Lengths (no origins), e.g. extents and pen widths.
    SIZE SizeToDevice(SIZE logical) const;
    SIZE SizeToLogical(SIZE device) const;

private:
    void FixIsotropic();

    int m_mode = MM_TEXT;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
};
