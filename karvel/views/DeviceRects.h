#pragma once
// Rectangles between logical and device units, for decorations laid out in device pixels.

#include "platform/gui/CDC.h"
#include "platform/win/CRect.h"

// The logical rectangle in device units, normalised.
inline CRect DeviceRect(CDC* dc, const RECT& logical) {
    CRect r(logical);
    dc->LPtoDP(&r);
    r.NormalizeRect();
    return r;
}

// Fills a device rectangle through the DC's mapping; nothing for an empty one.
inline void FillDeviceRect(CDC* dc, CRect device, COLORREF colour) {
    if (device.IsRectEmpty())
        return;
    dc->DPtoLP(&device);
    dc->FillSolidRect(device, colour);
}
