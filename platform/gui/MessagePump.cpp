/*
 * Carries Win32-style messages on top of the Qt event loop. Input events are translated and
 * dispatched at once, while posted messages wait in a queue and are served one per queued Qt call;
 * both end in Dispatch, which calls the window's WindowProc. Paint requests are merged per window
 * and also run from a queued call. While ServeWhileBusy lets the toolkit process events, a hold
 * counter makes posted messages, paints and deferred work pile up, and they are queued again when
 * the hold ends. Handles are checked for life before use, since a window can go while something
 * waits for it.
 */
#include "platform/gui/MessagePump.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/DrawingScope.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/InputState.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/WinTime.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <deque>
#include <vector>

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

// The one window that has the mouse captured; checked for life before use.
HWND g_capturedWindow = nullptr;

std::vector<MSG>& CurrentStack() {
    static std::vector<MSG> stack;
    return stack;
}

// What waits for the end of a hold: posted messages to serve, windows to paint, work to run.
int g_holding = 0;
// Counts just the serving calls that came during a hold; the messages themselves stay in Queue()
// in their order.
int g_owedServes = 0;
std::vector<HWND> g_heldPaints;
std::vector<std::function<void()>> g_heldWork;

// Runs once for each Post and takes at most one message, oldest first, so other toolkit events get
// their turn between two messages.
void ServeOnePosted() {
    if (g_holding > 0) {
        ++g_owedServes;
        return;
    }
    if (Queue().empty())
        return;
    // Copied and removed before it is handled: the handler may post more, or run a nested loop
    // that serves the next message.
    MSG message = Queue().front();
    Queue().pop_front();
    if (!window_record::IsLive(message.hwnd))
        return;
    // True means a window on the way consumed the message, so it is not dispatched.
    if (CWnd::WalkPreTranslateTree(nullptr, &message))
        return;
    message_pump::Dispatch(message);
}

// Letters, digits and function keys are mapped by their distance from the first of their range:
// Key_F5 is 4 past Key_F1 and gives VK_F1 + 4. A result of 0 means no counterpart, and Translate
// then leaves the event to the toolkit.
int VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Semicolon:
        return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
        return VK_OEM_2;
    case Qt::Key_BracketLeft:
        return VK_OEM_4;
    case Qt::Key_BracketRight:
        return VK_OEM_6;
    default:
        return 0;
    }
}

// Flags add up: the left button with Control gives MK_LBUTTON | MK_CONTROL, 0x0001 | 0x0008 =
// 0x0009.
WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Called before the message is dispatched, so a handler that asks for a key or button sees the
// state that belongs to its message.
void NoteState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    InputState& state = InputState::Instance();
    state.SetButtons(buttons & Qt::LeftButton, buttons & Qt::RightButton, buttons & Qt::MiddleButton);
    state.SetModifiers(modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier,
                       modifiers & Qt::AltModifier);
}

UINT ButtonMessage(Qt::MouseButton button, QEvent::Type type) {
    const int index = button == Qt::LeftButton     ? 0
                      : button == Qt::RightButton  ? 1
                      : button == Qt::MiddleButton ? 2
                                                   : -1;
    if (index < 0)
        return WM_NULL;
    static const UINT down[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT up[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    // Just the left button has a double-click message here; the second press of the right or
    // middle button arrives as another plain press.
    if (type == QEvent::MouseButtonDblClick)
        return button == Qt::LeftButton ? WM_LBUTTONDBLCLK : down[index];
    return type == QEvent::MouseButtonRelease ? up[index] : down[index];
}

// The message an input event becomes; WM_NULL for events that stay with the toolkit.
MSG Translate(HWND window, QEvent* event) {
    // Starts as WM_NULL, so each early return below means that the event is not for the window.
    MSG msg{window, WM_NULL, 0, 0, GetTickCount(), {0, 0}};
    const QPoint cursor = QCursor::pos();
    msg.pt = POINT{cursor.x(), cursor.y()};
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        NoteState(mouse->buttons(), mouse->modifiers());
        const QPoint p = mouse->position().toPoint();
        msg.message =
            event->type() == QEvent::MouseMove ? WM_MOUSEMOVE : ButtonMessage(mouse->button(), event->type());
        msg.wParam = MouseFlags(mouse->buttons(), mouse->modifiers());
        // Positions are relative to the widget and packed into 16 bits each: (10, 20) gives
        // 0x0014000A. A position left of the widget, such as x = -5, is stored as 0xFFFB, so the
        // receiver must read the halves as signed.
        msg.lParam = MAKELPARAM(p.x(), p.y());
        return msg;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        NoteState(wheel->buttons(), wheel->modifiers());
        // Unlike the other mouse messages, the wheel message carries screen coordinates, as in
        // Win32.
        const QPoint p = wheel->globalPosition().toPoint();
        msg.message = WM_MOUSEWHEEL;
        // Keys go in the low word and the signed turn in the high word: a step of 120 with Control
        // held gives 0x00780008, and a step of -120 has 0xFF88 on top.
        msg.wParam = MAKELONG(WORD(MouseFlags(wheel->buttons(), wheel->modifiers())),
                              WORD(short(wheel->angleDelta().y())));
        msg.lParam = MAKELPARAM(p.x(), p.y());
        return msg;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKey(key->key());
        if (vk == 0)
            return msg;
        NoteState(QApplication::mouseButtons(), key->modifiers());
        const bool down = event->type() == QEvent::KeyPress;
        // Comes after NoteState so that the key of this event has the last word: for Shift,
        // Control or Alt itself it overrides what the modifier flags said.
        InputState::Instance().SetKey(vk, down);
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = WPARAM(vk);
        // The low bits hold a repeat count of 1. A release also sets bits 30 and 31, which in
        // Win32 mean that the key was down before and is now going up.
        msg.lParam = LPARAM(1) | (down ? 0 : LPARAM(0xC0000000));
        return msg;
    }
    case QEvent::Leave:
        if (!window->trackLeave)
            return msg;
        // One request from TrackMouseEvent yields one leave message; the window must ask again for
        // the next.
        window->trackLeave = false;
        msg.message = WM_MOUSELEAVE;
        return msg;
    default:
        return msg;
    }
}

bool AcceptDrag(HWND window, QEvent* event) {
    // Qt derives its drag-enter and drag-move events from QDropEvent, so this cast fits both.
    auto* drag = static_cast<QDropEvent*>(event);
    if (!window->acceptFiles || !drag->mimeData()->hasUrls())
        return false;
    drag->acceptProposedAction();
    return true;
}

// The drop becomes a posted message, so the window's handler runs after the toolkit's drop event
// has returned. URLs that are not local files are skipped, and the list can therefore be empty.
bool Drop(HWND window, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!window->acceptFiles || !drop->mimeData()->hasUrls())
        return false;
    auto* files = new HDROP__;
    for (const QUrl& url : drop->mimeData()->urls()) {
        if (url.isLocalFile())
            files->files.push_back(url.toLocalFile().toStdString());
    }
    drop->acceptProposedAction();
    // The handler releases the list with DragFinish.
    message_pump::Post(MSG{window, WM_DROPFILES, reinterpret_cast<WPARAM>(files), 0, GetTickCount(), {0, 0}});
    return true;
}

} // namespace

namespace message_pump {

void Post(const MSG& message) {
    // qApp must exist before a call can be queued on it.
    GuiApplication::Ensure();
    Queue().push_back(message);
    QMetaObject::invokeMethod(qApp, &ServeOnePosted, Qt::QueuedConnection);
}

LRESULT Dispatch(const MSG& message) {
    CWnd* wnd = CWnd::FromHandle(message.hwnd);
    if (!wnd)
        return 0;
    // The stack lets Current() name the innermost message when a handler sends another one, and
    // the outer message again afterwards.
    CurrentStack().push_back(message);
    const LRESULT result = wnd->WindowProc(message.message, message.wParam, message.lParam);
    CurrentStack().pop_back();
    return result;
}

// The pointer refers to an element of a vector that the next Dispatch may move, so it must not be
// kept across a nested message.
const MSG* Current() {
    return CurrentStack().empty() ? nullptr : &CurrentStack().back();
}

// True means that the window took the event. During a hold nothing is delivered, and the key and
// button state is not updated either.
bool DeliverInput(HWND window, QWidget* /*widget*/, QEvent* event) {
    if (!window_record::IsLive(window) || g_holding > 0)
        return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)
        return AcceptDrag(window, event);
    if (event->type() == QEvent::Drop)
        return Drop(window, event);
    MSG msg = Translate(window, event);
    if (msg.message == WM_NULL)
        return false;
    const bool isKey = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP;
    // Just keys are offered to the pre-translate walk here; mouse messages go straight to the
    // window.
    if (isKey && CWnd::WalkPreTranslateTree(nullptr, &msg))
        return true;
    Dispatch(msg);
    return true;
}

void PaintNow(HWND window) {
    if (!window_record::IsLive(window) || !window->paintPending)
        return;
    // Cleared before the handler runs, so that a paint asked for while painting is remembered and
    // not wiped out afterwards.
    window->paintPending = false;
    if (window->erasePending) {
        window->erasePending = false;
        // The views' background is white.
        window->store->Fill(0xFFFFFFFF);
    }
    {
        // The inner block ends the drawing scope before the client widget is repainted.
        const DrawingScope drawing;
        Dispatch(MSG{window, WM_PAINT, 0, 0, GetTickCount(), {0, 0}});
    }
    // The paint handler may have destroyed the window, hence the second check.
    if (window_record::IsLive(window) && window->client)
        window->client->repaint();
}

void SchedulePaint(HWND window) {
    if (!window_record::IsLive(window))
        return;
    window->paintPending = true;
    // paintPending says that a paint is due, paintQueued that a call is already on its way. Ten
    // requests in a row thus lead to one paint.
    if (window->paintQueued)
        return;
    window->paintQueued = true;
    GuiApplication::Ensure();
    QMetaObject::invokeMethod(
        qApp,
        [window] {
            if (!window_record::IsLive(window))
                return;
            // Reset before painting, or a request made by the paint handler would find the flag
            // set and never be queued.
            window->paintQueued = false;
            if (g_holding > 0) {
                g_heldPaints.push_back(window);
                return;
            }
            PaintNow(window);
        },
        Qt::QueuedConnection);
}

// Lets long work on the GUI thread keep the toolkit going without letting the user's input in. The
// counter also stops a nested call, and from another thread this does nothing.
void ServeWhileBusy() {
    if (!qApp || g_holding > 0 || QThread::currentThread() != qApp->thread())
        return;
    ++g_holding;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_holding;
    // Calls are queued again, not made here, so handlers do not run in the middle of the caller's
    // work. Three posts that came up during the hold give three new calls.
    for (; g_owedServes > 0; --g_owedServes)
        QMetaObject::invokeMethod(qApp, &ServeOnePosted, Qt::QueuedConnection);
    std::vector<HWND> paints;
    // Taking the list over leaves the shared one empty for the next hold; SchedulePaint skips
    // windows that have died since.
    paints.swap(g_heldPaints);
    for (HWND window : paints)
        SchedulePaint(window);
    std::vector<std::function<void()>> work;
    work.swap(g_heldWork);
    for (std::function<void()>& item : work)
        QMetaObject::invokeMethod(qApp, std::move(item), Qt::QueuedConnection);
}

bool Holding() {
    return g_holding > 0;
}

// Outside a hold the work has run by the time this returns; within one it runs later from the
// event loop, so whatever it captures must live until then.
void AfterHold(std::function<void()> work) {
    if (g_holding > 0)
        g_heldWork.push_back(std::move(work));
    else
        work();
}

} // namespace message_pump

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window_record::IsLive(window))
        return FALSE;
    message_pump::Post(MSG{window, message, wParam, lParam, GetTickCount(), {0, 0}});
    return TRUE;
}

// Synchronous: it passes by the queue and the pre-translate walk, and goes through even during a
// hold. A handle without a window object gives 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message_pump::Dispatch(MSG{window, message, wParam, lParam, GetTickCount(), {0, 0}});
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track || !window_record::IsLive(track->hwndTrack))
        return FALSE;
    // TME_CANCEL wins over TME_LEAVE, and a call without TME_LEAVE also withdraws an earlier
    // request.
    track->hwndTrack->trackLeave = (track->dwFlags & TME_LEAVE) && !(track->dwFlags & TME_CANCEL);
    return TRUE;
}

HWND SetCapture(HWND window) {
    HWND previous = GetCapture();
    if (QWidget* old = window_record::WidgetOf(previous))
        old->releaseMouse();
    if (!window_record::IsLive(window))
        return previous;
    if (window->client)
        window->client->grabMouse();
    g_capturedWindow = window;
    return previous;
}

BOOL ReleaseCapture() {
    HWND window = GetCapture();
    if (QWidget* widget = window ? window->client : nullptr)
        widget->releaseMouse();
    g_capturedWindow = nullptr;
    return TRUE;
}

// A captured window that has died reads as no capture, so callers may use a non-null result
// directly.
HWND GetCapture() {
    return window_record::IsLive(g_capturedWindow) ? g_capturedWindow : nullptr;
}

// Fixed values that do not depend on the real screen; an index not listed gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CYCAPTION:
        return 19;
    case SM_CXSCREEN:
        return 1920;
    case SM_CYSCREEN:
        return 1080;
    default:
        return 0;
    }
}

BOOL GetCursorPos(LPPOINT point) {
    if (!point)
        return FALSE;
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

HWND WindowFromPoint(POINT point) {
    if (!GuiApplication::IsStarted())
        return nullptr;
    // widgetAt gives the innermost widget, which may have no record of its own, so the search
    // climbs to the nearest ancestor that has one.
    for (QWidget* widget = QApplication::widgetAt(point.x, point.y); widget;
         widget = widget->parentWidget()) {
        if (HWND window = window_record::FromWidget(widget))
            return window;
    }
    return nullptr;
}

// Converts in place and leaves the point alone on failure. With the client area's corner at (100,
// 200) on the screen, (150, 260) becomes (50, 60).
BOOL ScreenToClient(HWND window, LPPOINT point) {
    QWidget* client = window_record::IsLive(window) ? window->client : nullptr;
    if (!client || !point)
        return FALSE;
    const QPoint p = client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

// The inverse of ScreenToClient, with the same conditions: (50, 60) becomes (150, 260) again.
BOOL ClientToScreen(HWND window, LPPOINT point) {
    QWidget* client = window_record::IsLive(window) ? window->client : nullptr;
    if (!client || !point)
        return FALSE;
    const QPoint p = client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return TRUE;
}
