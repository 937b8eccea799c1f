#include "harness/DialogWindow.h"

#include <thread>

DialogWindow::DialogWindow(const XSession& session, std::string window, int templateHeight)
    : m_session(session), m_window(std::move(window)), m_templateHeight(templateHeight) {}

void DialogWindow::Click(const DialogRect& control) const {
    const std::optional<WindowGeometry> place = m_session.Geometry(m_window);
    if (!place || m_templateHeight <= 0)
        return;
    const double scale = double(place->height) / m_templateHeight;
    m_session.ClickAt(m_window, int((control.x + control.width / 2.0) * scale),
                      int((control.y + control.height / 2.0) * scale));
}

void DialogWindow::MoveAside() const {
    const std::optional<WindowGeometry> place = m_session.Geometry(m_window);
    if (!place)
        return;
    // Below the top edge, so that its title bar stays on the screen.
    m_session.MoveWindow(m_window, XSession::kScreenWidth - place->width - 2, 30);
    // The window manager moves the frame; wait until the inside has followed.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<WindowGeometry> now = m_session.Geometry(m_window);
        if (now && now->x != place->x)
            return;
        std::this_thread::sleep_for(50ms);
    }
}
