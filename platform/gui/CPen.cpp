/*
 * Makes pens as new records handed to the base class to own, and copies their LOGPEN back out on
 * request.
 */
#include "platform/gui/CPen.h"

#include "platform/gui/GdiObjectRecord.h"

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    const LOGPEN logPen{UINT(style), POINT{width, 0}, colour};
    return CreatePenIndirect(&logPen);
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) {
    // The style is unsigned, so a negative one passed to CreatePen becomes a large number and is
    // refused too.
    if (!logPen || logPen->lopnStyle > UINT(PS_INSIDEFRAME))
        return FALSE;
    auto* record = new GdiObject__(GdiObject__::Kind::Pen);
    record->pen = *logPen;
    return Attach(record);
}

int CPen::GetLogPen(LOGPEN* logPen) const {
    if (!m_hObject || m_hObject->kind != GdiObject__::Kind::Pen || !logPen)
        return 0;
    *logPen = m_hObject->pen;
    return sizeof(LOGPEN);
}

CPen* CPen::FromHandle(HPEN handle) {
    return gdi::WrapperOf<CPen>(handle, GdiObject__::Kind::Pen);
}
