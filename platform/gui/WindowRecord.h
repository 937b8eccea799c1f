#pragma once
// What a window handle points at. Internal to platform/gui.

#include "platform/gui/Raster.h"

#include <memory>

class CWnd;
class BackingStoreWidget;

struct HWND__ {
    // What the window shows; DCs of the window draw here, in or outside painting.
    std::shared_ptr<Raster> store;
    BackingStoreWidget* widget = nullptr;
    CWnd* wnd = nullptr;
};
