/*
 * Counts nested drawings per thread and, through a deferrer installed by the first scope, holds
 * back OK-only message boxes asked for meanwhile. When the count returns to zero, the destructor
 * posts ShowKept to the event loop, which shows them.
 */
#include "platform/gui/DrawingScope.h"

#include "platform/gui/GuiApplication.h"
#include "platform/gui/MessagePump.h"
#include "platform/win/MessageBoxProvider.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {

struct SKeptBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

thread_local int t_depth = 0;
// User-interface thread only: boxes are kept only while it draws.
std::vector<SKeptBox> g_kept;
bool g_showPosted = false;

void ShowKept() {
    // Not while the program works between busy steps either.
    if (message_pump::Holding()) {
        message_pump::AfterHold(&ShowKept);
        return;
    }
    g_showPosted = false;
    // The list is emptied before the first box is shown, because drawing during a box may keep new
    // ones.
    std::vector<SKeptBox> kept;
    kept.swap(g_kept);
    for (const SKeptBox& box : kept)
        MessageBoxProvider::Show(box.owner, box.text.c_str(), box.caption.c_str(), box.type);
}

bool Keep(HWND owner, const char* text, const char* caption, UINT type) {
    if (t_depth == 0 || (type & MB_TYPEMASK) != MB_OK || !GuiApplication::IsStarted())
        return false;
    g_kept.push_back(SKeptBox{owner, text, caption, type});
    return true;
}

void InstallOnce() {
    static const bool installed = [] {
        MessageBoxProvider::InstallDeferrer(&Keep);
        return true;
    }();
    (void)installed;
}

} // namespace

DrawingScope::DrawingScope() {
    InstallOnce();
    ++t_depth;
}

DrawingScope::~DrawingScope() {
    // While a ShowKept is pending, g_showPosted stops later scopes from posting another.
    if (--t_depth > 0 || g_kept.empty() || g_showPosted)
        return;
    g_showPosted = true;
    QMetaObject::invokeMethod(qApp, &ShowKept, Qt::QueuedConnection);
}
