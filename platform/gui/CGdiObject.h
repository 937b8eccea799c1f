#pragma once
// Base of the GDI object wrappers: owns its handle unless the handle is a stock object.

#include "platform/gui/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);

protected:
    // Takes ownership of a new handle, releasing the one held before.
    BOOL Attach(HGDIOBJ handle);
};
