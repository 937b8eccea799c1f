#pragma once
// What a GDI object handle points at. Internal to platform/gui.

#include "platform/gui/GdiTypes.h"
#include "platform/gui/Raster.h"

#include <memory>

#include "platform/gui/CGdiObject.h"

struct GdiObject__ {
    enum class Kind { Pen, Brush, Font, Bitmap };

    explicit GdiObject__(Kind k) : kind(k) {}
    ~GdiObject__();

    Kind kind;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONTA font{};
    std::shared_ptr<Raster> bitmap;
    bool stock = false;
    // The object that owns this handle, if any; otherwise a wrapper made on demand for FromHandle.
    CGdiObject* owner = nullptr;
    std::unique_ptr<CGdiObject> madeWrapper;
};

namespace gdi {
// The wrapper of a handle of the given kind: its owner, else one made for it and kept with it.
template <class Wrapper> Wrapper* WrapperOf(HGDIOBJ handle, GdiObject__::Kind kind) {
    if (!handle || handle->kind != kind)
        return nullptr;
    if (handle->owner)
        return static_cast<Wrapper*>(handle->owner);
    if (!handle->madeWrapper) {
        auto wrapper = std::make_unique<Wrapper>();
        wrapper->m_hObject = handle;
        handle->madeWrapper = std::move(wrapper);
    }
    return static_cast<Wrapper*>(handle->madeWrapper.get());
}

// The stock object of that index (see GdiTypes.h), or null.
HGDIOBJ StockObject(int index);
// The 1 x 1 bitmap that a new memory DC holds.
HBITMAP DefaultBitmap();
} // namespace gdi
