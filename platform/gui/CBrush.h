/*
 * A brush is made at once from a colour or later through a Create method, and FromHandle gives the
 * wrapper for an existing handle.
 */
#pragma once

#include "platform/gui/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    int GetLogBrush(LOGBRUSH* logBrush) const;

    static CBrush* FromHandle(HBRUSH handle);
};
