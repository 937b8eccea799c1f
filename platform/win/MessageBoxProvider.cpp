#include "platform/win/MessageBoxProvider.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
MessageBoxProvider::Handler g_handler;

} // namespace

MessageBoxProvider::Handler MessageBoxProvider::Install(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::exchange(g_handler, std::move(handler));
}

int MessageBoxProvider::Show(HWND owner, const char* text, const char* caption, UINT type) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (handler)
        return handler(owner, text ? text : "", caption ? caption : "", type);
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return 0;
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxProvider::Show(owner, text, caption, type);
}
