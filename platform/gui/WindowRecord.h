#pragma once
// What a window handle points at. Internal to platform/gui.

#include "platform/gui/Raster.h"
#include "platform/gui/WinMessages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class QWidget;
class QTimer;

struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool visible = false;
    bool enabled = true;
};

struct HWND__ {
    // What the window shows; DCs of the window draw here, in or outside painting.
    std::shared_ptr<Raster> store;
    // The caption area of a frame; its window DC draws here.
    std::shared_ptr<Raster> frameStore;
    // The toolkit's widget of the window and the one holding its client area (often the same).
    QWidget* widget = nullptr;
    QWidget* client = nullptr;
    CWnd* wnd = nullptr;
    HWND parent = nullptr;
    // A control's id in its dialog, its kind (DetachedControl::Kind, -1 for other windows) and
    // style bits.
    UINT id = 0;
    int controlKind = -1;
    std::uint32_t style = 0;
    // Set while the program changes a control, whose toolkit signals must then not notify.
    int quiet = 0;
    // A control's own text, where it is not the window title.
    std::function<void(const std::string& text)> setText;
    std::function<std::string()> getText;
    std::vector<HWND> children;
    bool paintPending = false;
    bool erasePending = false;
    bool paintQueued = false;
    bool trackLeave = false;
    bool acceptFiles = false;
    std::map<UINT_PTR, QTimer*> timers;
    ScrollBarState scroll[2];
    // Set by frames that show their scroll bars and their caption mark.
    std::function<void(int bar)> scrollChanged;
    std::function<void()> frameDrawn;
};

namespace window_record {
// A new record for wnd under parent; registered as live until Release.
HWND Make(CWnd* wnd, HWND parent);
// Makes widget the window's widget (and client unless given) and wires its destruction.
void Attach(HWND window, QWidget* widget, QWidget* client = nullptr);
void Release(HWND window);
bool IsLive(HWND window);
// The window's widget, or null.
QWidget* WidgetOf(HWND window);
// The window whose client widget is widget, or null.
HWND FromWidget(const QWidget* widget);
} // namespace window_record

// Files dropped on a window, as WM_DROPFILES hands them over.
struct HDROP__ {
    std::vector<std::string> files;
};
