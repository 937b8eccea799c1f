/*
 * Routes message boxes and beeps to whichever functions are installed. Show asks the deferrer
 * first, then the installed handler or, without one, the default, and last writes to standard
 * error. MessageBox and MessageBeep only pass their arguments on to Show and Beep. One mutex
 * guards the four installed functions.
 */
#include "platform/win/MessageBoxProvider.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
MessageBoxProvider::Handler g_handler;
MessageBoxProvider::Handler g_default;
MessageBoxProvider::BeepHandler g_beep;
MessageBoxProvider::Deferrer g_deferrer;

} // namespace

MessageBoxProvider::Handler MessageBoxProvider::Install(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_handler, std::move(handler));
}

MessageBoxProvider::Handler MessageBoxProvider::InstallDefault(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_default, std::move(handler));
}

MessageBoxProvider::Deferrer MessageBoxProvider::InstallDeferrer(Deferrer deferrer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_deferrer, std::move(deferrer));
}

int MessageBoxProvider::Show(HWND owner, const char* text, const char* caption, UINT type) {
    Handler handler;
    Deferrer deferrer;
    {
        // The functions are copied under the lock and called after it is released. A handler may
        // therefore open another box or install a handler itself; with the lock still held, that
        // would block on the non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler ? g_handler : g_default;
        deferrer = g_deferrer;
    }
    if (deferrer && deferrer(owner, text ? text : "", caption ? caption : "", type))
        return IDOK;
    if (handler)
        return handler(owner, text ? text : "", caption ? caption : "", type);
    // An untitled box is the program's own, as a tool names itself on standard error.
    const char* title = caption && *caption ? caption : program_invocation_short_name;
    std::fprintf(stderr, "%s: %s\n", title, text ? text : "");
    // 0 is no button's number, so IsAnswerOf refuses it for every type.
    return 0;
}

MessageBoxProvider::BeepHandler MessageBoxProvider::InstallBeep(BeepHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_beep, std::move(handler));
}

void MessageBoxProvider::Beep(UINT type) {
    BeepHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_beep;
    }
    if (handler)
        handler(type);
}

bool IsAnswerOf(UINT type, int answer) {
    // The mask drops the icon bits: MB_YESNO with MB_ICONQUESTION is 0x24, and 0x24 & 0x0F is
    // 0x04, the MB_YESNO case.
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return answer == IDOK;
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    default:
        return false;
    }
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxProvider::Show(owner, text, caption, type);
}

BOOL MessageBeep(UINT type) {
    MessageBoxProvider::Beep(type);
    return TRUE;
}
