/*
 * Gives painting code a DC with the target's coordinates, backed by a bitmap or by the printer's
 * own handles; the target must outlive it, since the destructor copies to it.
 */
#include "karvel/draw/CMemDC.h"

namespace KTQ {

CMemDC::CMemDC(CDC* target, const CRect* rect) : m_pDC(target), m_bMemDC(!target->IsPrinting()) {
    if (rect)
        m_rect = *rect;
    else
        target->GetClipBox(&m_rect);
    if (m_bMemDC) {
        CreateCompatibleDC(target);
        target->LPtoDP(&m_rect);
        m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
        m_oldBitmap = SelectObject(&m_bitmap);
        SetMapMode(target->GetMapMode());
        SetWindowExt(target->GetWindowExt());
        SetViewportExt(target->GetViewportExt());
        // The bitmap needed device units; back in logical units, the corner becomes the window
        // origin, so callers draw with unchanged coordinates.
        target->DPtoLP(&m_rect);
        SetWindowOrg(m_rect.left, m_rect.top);
    } else {
        // Draw straight on the printer: borrow its handles and its printing flag.
        m_bPrinting = target->m_bPrinting;
        m_hDC = target->m_hDC;
        m_hAttribDC = target->m_hAttribDC;
    }
    FillSolidRect(m_rect, target->GetBkColor());
}

CMemDC::~CMemDC() {
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      SRCCOPY);
        // A bitmap still selected into a DC cannot be deleted, and m_bitmap is destroyed next.
        SelectObject(m_oldBitmap);
    } else {
        // The handles stay the printer DC's.
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}

} // namespace KTQ
