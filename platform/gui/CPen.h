/*
 * Wraps a GDI pen handle, made in one step by the constructor or later through the two create
 * calls.
 */
#pragma once

#include "platform/gui/CGdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePenIndirect(const LOGPEN* logPen);
    int GetLogPen(LOGPEN* logPen) const;

    static CPen* FromHandle(HPEN handle);
};
