/*
 * Answers questions about keys, windows and the last input from one shared object. Install makes
 * that object the desktop provider and puts a filter on the application, which stamps the tick of
 * keyboard and mouse events; the key and button bits are set separately, through the Set methods.
 * Uninstall puts the earlier provider back.
 */
#include "platform/gui/InputState.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/WinMessages.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/WinTime.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

// Any keyboard or mouse event anywhere in the program counts as the user's input.
class InputWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            InputState::Instance().NoteInput();
            break;
        default:
            break;
        }
        // The base returns false, so the event is just noted and still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }
};

InputWatcher* g_watcher = nullptr;

} // namespace

InputState::InputState() : m_lastInput(GetTickCount()) {}

InputState& InputState::Instance() {
    static InputState state;
    return state;
}

void InputState::Install() {
    // A second pass would store this object as its own predecessor and lose the provider that
    // Uninstall has to restore.
    if (m_installed)
        return;
    GuiApplication::Ensure();
    m_installed = true;
    m_previous = DesktopProvider::Install(this);
    g_watcher = new InputWatcher;
    qApp->installEventFilter(g_watcher);
}

void InputState::Uninstall() {
    if (!m_installed)
        return;
    m_installed = false;
    DesktopProvider::Install(m_previous);
    // Destroying a QObject also ends its work as an event filter, so no separate removal is
    // needed.
    delete g_watcher;
    g_watcher = nullptr;
}

void InputState::NoteInput() {
    m_lastInput = GetTickCount();
}

void InputState::SetModifiers(bool shift, bool control, bool alt) {
    m_down[VK_SHIFT] = shift;
    m_down[VK_CONTROL] = control;
    m_down[VK_MENU] = alt;
}

void InputState::SetButtons(bool left, bool right, bool middle) {
    m_down[VK_LBUTTON] = left;
    m_down[VK_RBUTTON] = right;
    m_down[VK_MBUTTON] = middle;
}

void InputState::SetKey(int virtualKey, bool down) {
    if (virtualKey > 0 && virtualKey < 256)
        m_down[std::size_t(virtualKey)] = down;
}

HWND InputState::ForegroundWindow() {
    QWidget* active = QApplication::activeWindow();
    return active ? window_record::FromWidget(active) : nullptr;
}

bool InputState::IsWindow(HWND window) {
    return window_record::IsLive(window);
}

HWND InputState::TopChild(HWND window) {
    if (!window_record::IsLive(window) || window->children.empty())
        return nullptr;
    // The last child in the list counts as the topmost.
    return window->children.back();
}

DWORD InputState::LastInputTick() {
    return m_lastInput;
}

SHORT InputState::KeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= 256)
        return 0;
    // 0xFF80 is -128 as a SHORT, so both a sign test and a test of bit 0x8000 see the key as down.
    return m_down[std::size_t(virtualKey)] ? SHORT(0xFF80) : SHORT(0);
}
