#pragma once
// A memory DC for flicker-free painting: drawing lands off screen and is copied to the target
// when the object is destroyed. A printing target is drawn on directly.

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/win/CRect.h"

namespace KTQ {

class CMemDC : public CDC {
public:
    // Covers the rectangle (logical units of the target), or the target's clip box.
    explicit CMemDC(CDC* target, const CRect* rect = nullptr);
    ~CMemDC() override;

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
};

} // namespace KTQ
