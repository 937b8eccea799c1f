/*
 * Makes brushes by storing a LOGBRUSH in a GDI object record and copies it back out on request; a
 * solid colour is just a LOGBRUSH with style BS_SOLID.
 */
#include "platform/gui/CBrush.h"

#include "platform/gui/GdiObjectRecord.h"

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    const LOGBRUSH logBrush{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&logBrush);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) {
    // BS_SOLID is 0 and BS_NULL is 1, so only these two styles pass; hatched and pattern brushes
    // are refused.
    if (!logBrush || logBrush->lbStyle > BS_NULL)
        return FALSE;
    auto* record = new GdiObject__(GdiObject__::Kind::Brush);
    record->brush = *logBrush;
    return Attach(record);
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const {
    if (!m_hObject || m_hObject->kind != GdiObject__::Kind::Brush || !logBrush)
        return 0;
    *logBrush = m_hObject->brush;
    return sizeof(LOGBRUSH);
}

CBrush* CBrush::FromHandle(HBRUSH handle) {
    return gdi::WrapperOf<CBrush>(handle, GdiObject__::Kind::Brush);
}
