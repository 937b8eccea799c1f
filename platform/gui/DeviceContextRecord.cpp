#include "platform/gui/DeviceContextRecord.h"

#include "platform/gui/CDC.h"
#include "platform/gui/PrinterJob.h"
#include "platform/gui/WindowRecord.h"

#include <QWidget>

HDC__::HDC__() = default;

HDC__::~HDC__() {
    if (madeWrapper)
        madeWrapper->m_hDC = nullptr;
}

Raster* HDC__::Surface() const {
    if (memory)
        return state.bitmap ? state.bitmap->bitmap.get() : nullptr;
    // What a window DC draws is on the screen at once, also outside the window's painting (a
    // colour bar, a cross-hair); the toolkit coalesces the updates.
    if (windowStore && window_record::IsLive(window) && window->client && windowStore == window->store)
        window->client->update();
    return windowStore.get();
}
