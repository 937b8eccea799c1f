#include "harness/Menus.h"

#include <sstream>
#include <thread>

namespace {

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A window that the window manager does not frame, other than a tool tip.
bool IsPopup(const XSession& session, const std::string& window) {
    return Holds(session.Tool({"xwininfo", "-id", window}).output, "Override Redirect State: yes") &&
           !Holds(session.Tool({"xprop", "-id", window, "_NET_WM_WINDOW_TYPE"}).output, "TOOLTIP");
}

} // namespace

int PopupCount(const XSession& session) {
    std::istringstream windows(
        session.Tool({"xdotool", "search", "--onlyvisible", "--class", "karvel"}).output);
    int count = 0;
    for (std::string window; std::getline(windows, window);)
        if (!window.empty() && IsPopup(session, window))
            ++count;
    return count;
}

bool PopupShown(const XSession& session) {
    return PopupCount(session) > 0;
}

bool WaitForPopup(const XSession& session, bool shown, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (PopupShown(session) == shown)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(100ms);
    }
}

bool ChooseMenuItem(const XSession& session, const std::string& menuKey, const std::string& itemKey) {
    session.Key({menuKey});
    if (!WaitForPopup(session, true))
        return false;
    session.Key({itemKey});
    return true;
}

bool ChooseMenuPath(const XSession& session, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int before = PopupCount(session);
        session.Key({keys[i]});
        if (i + 1 == keys.size())
            return true;
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (PopupCount(session) <= before) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(100ms);
        }
    }
    return true;
}
