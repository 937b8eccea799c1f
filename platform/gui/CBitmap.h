#pragma once

#include "platform/gui/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    // A bitmap of the DC's kind (32-bit ARGB here), filled black as on Windows.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const;

    static CBitmap* FromHandle(HBITMAP handle);
};
