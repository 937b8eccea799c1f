/*
 * Holds one GDI handle for a wrapper and gives it up on replacement or destruction; a stock object
 * is only let go, not deleted.
 */
#include "platform/gui/CGdiObject.h"

#include "platform/gui/GdiObjectRecord.h"

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    if (handle->owner == this)
        handle->owner = nullptr;
    if (!handle->stock)
        delete handle;
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index) {
    HGDIOBJ stock = gdi::StockObject(index);
    if (!stock)
        return FALSE;
    // Looked up first, so an unknown index leaves the present handle in place.
    DeleteObject();
    m_hObject = stock;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    DeleteObject();
    m_hObject = handle;
    if (handle && !handle->stock)
        handle->owner = this;
    return handle != nullptr;
}
