#include "platform/gui/DeviceContextRecord.h"

#include "platform/gui/CDC.h"
#include "platform/gui/PrinterJob.h"

HDC__::HDC__() = default;

HDC__::~HDC__() {
    if (madeWrapper)
        madeWrapper->m_hDC = nullptr;
}

Raster* HDC__::Surface() const {
    if (memory)
        return state.bitmap ? state.bitmap->bitmap.get() : nullptr;
    return windowStore.get();
}
