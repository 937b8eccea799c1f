/*
 * Builds windows from heap records (HWND) that tie a CWnd to a Qt widget, a backing store, child
 * windows, timers and scroll state. Create makes the record, attaches the widget and sends
 * WM_CREATE, then WM_SIZE; DestroyWindow takes it apart again, children first. A message arriving
 * at WindowProc is looked up in the message map by OnWndMsg and falls back to DefWindowProc.
 * Callbacks may run after their window is gone, so they hold the handle and check it against the
 * set of live records before following it.
 */
#include "platform/gui/CWnd.h"

#include "platform/gui/CDC.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/ControlWidgets.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/MessagePump.h"
#include "platform/gui/WinGdi.h"
#include "platform/gui/WindowRecord.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

// A function-local static, so the set exists before the first window asks for it, even one made
// during static initialization.
std::set<HWND>& LiveWindows() {
    static std::set<HWND> live;
    return live;
}

// Brings store and program to a new size. The store is resized before WM_SIZE goes out, so a
// handler that draws already has the new area. The early return keeps the message from being sent
// twice: after MoveWindow to 300x200 the store is 300x200, and a later resize event with that size
// stops here.
void TakeSize(HWND window, QSize size) {
    if (size.width() == window->store->Width() && size.height() == window->store->Height())
        return;
    // New area shows white until the program draws it.
    window->store->Resize(size.width(), size.height());
    if (window->wnd) {
        window->wnd->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
        window->wnd->Invalidate();
    }
}

// Shows the window's backing store and turns input into messages.
class BackingStoreWidget : public QWidget {
public:
    BackingStoreWidget(HWND window, QWidget* parent) : QWidget(parent), m_window(window) {
        // paintEvent covers the exposed area from the store, so Qt need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports mouse moves only while a button is down.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        Raster& store = *m_window->store;
        // The image borrows the store's pixels without copying them, so it must not outlive this
        // call.
        const QImage image(store.Bits(), store.Width(), store.Height(), store.Stride(),
                           QImage::Format_ARGB32);
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The program may be drawing into the store: it takes the new size once it is done.
        if (message_pump::Holding()) {
            // The callback gets the handle, not this widget, which may be deleted before the hold
            // ends. It reads the size only then, so several resizes during one hold end in a
            // single WM_SIZE with the final size.
            const HWND window = m_window;
            message_pump::AfterHold([window] {
                if (window_record::IsLive(window) && window->client)
                    TakeSize(window, window->client->size());
            });
            return;
        }
        TakeSize(m_window, event->size());
    }
    bool event(QEvent* event) override {
        // DeliverInput is asked first. What it leaves goes to QWidget::event, which is also what
        // calls paintEvent and resizeEvent.
        if (message_pump::DeliverInput(m_window, this, event))
            return true;
        return QWidget::event(event);
    }

private:
    HWND m_window;
};

// Gives the state of one bar. SB_BOTH yields null too, so functions that accept it go through the
// two bars one by one.
ScrollBarState* BarOf(HWND window, int bar) {
    if (!window || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return &window->scroll[bar];
}

// Restores the scroll rules after a change: min <= max, the page no larger than the range, and
// both positions within reach. The order matters, since the page depends on the range and the
// positions on both.
void ClampScroll(ScrollBarState& s) {
    if (s.max < s.min)
        s.max = s.min;
    // In 64 bits: a range may span every int.
    s.page = UINT(std::min<int64_t>(s.page, int64_t(s.max) - s.min + 1));
    // The last position shows the final page. With range 0 to 99 and page 10 it is 99 - 9 = 90, so
    // position 95 becomes 90; page 0 or 1 allows 99.
    const int last = s.max - std::max<int>(int(s.page) - 1, 0);
    s.pos = std::clamp(s.pos, s.min, std::max(s.min, last));
    s.trackPos = std::clamp(s.trackPos, s.min, std::max(s.min, last));
}

} // namespace

namespace window_record {

// Makes a record without a widget and with an empty store; Attach adds the widget. The record must
// be given back through Release, which also takes it out of the parent's list and the live set.
HWND Make(CWnd* wnd, HWND parent) {
    auto* window = new HWND__;
    window->wnd = wnd;
    window->parent = parent;
    window->store = std::make_shared<Raster>(0, 0);
    if (parent)
        parent->children.push_back(window);
    LiveWindows().insert(window);
    return window;
}

void Attach(HWND window, QWidget* widget, QWidget* client) {
    window->widget = widget;
    // With no separate client one widget plays both parts. MoveWindow tests for that to decide
    // whether it must resize the store itself.
    window->client = client ? client : widget;
    // A parent widget takes its children with it; their records then have none.
    QObject::connect(widget, &QObject::destroyed, [window] {
        // DestroyWindow releases the record before it deletes the widget, so in that case this
        // signal arrives with a dead handle that must not be followed.
        if (!IsLive(window))
            return;
        window->widget = nullptr;
        window->client = nullptr;
    });
}

void Release(HWND window) {
    // DestroyWindow clears a child's parent before destroying it, so this step is skipped while
    // the parent works through its own list.
    if (window->parent && IsLive(window->parent)) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    for (auto& [id, timer] : window->timers)
        delete timer;
    LiveWindows().erase(window);
    delete window;
}

// Only looks up the pointer value, so it can be asked about a handle whose record is already
// deleted.
bool IsLive(HWND window) {
    return window && LiveWindows().count(window) != 0;
}

QWidget* WidgetOf(HWND window) {
    return IsLive(window) ? window->widget : nullptr;
}

// Finds an exact match with either the outer or the client widget. Widgets nested inside a control
// have no record of their own, which is why GetFocus climbs the parents.
HWND FromWidget(const QWidget* widget) {
    for (HWND window : LiveWindows()) {
        if (window->client == widget || window->widget == widget)
            return window;
    }
    return nullptr;
}

} // namespace window_record

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Does nothing if the window is already destroyed, as when PostNcDestroy deletes the object.
    // Otherwise virtual calls made from here no longer reach a derived class, so its PostNcDestroy
    // does not run.
    DestroyWindow();
}

// Describes the widget's font as a LOGFONTA and builds a CFont from it. Each successful call
// replaces m_pFont, so a pointer from an earlier call ends with the next one.
CFont* CWnd::GetFont() const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return nullptr;
    const QFont font = widget->font();
    LOGFONTA logFont{};
    // A negative height is the em height in pixels, which a DC of the window draws at.
    logFont.lfHeight = -QFontInfo(font).pixelSize();
    logFont.lfWeight = LONG(font.weight());
    logFont.lfItalic = font.italic() ? 1 : 0;
    // Cut one byte short of the array: the structure starts zeroed, so the name stays terminated.
    const QByteArray family = font.family().toUtf8().left(int(sizeof logFont.lfFaceName) - 1);
    std::copy(family.begin(), family.end(), logFont.lfFaceName);
    m_pFont = std::make_shared<CFont>();
    m_pFont->CreateFontIndirect(&logFont);
    return m_pFont.get();
}

HWND CWnd::MakeHandle(CWnd* parent) {
    // Comes first because Qt needs an application object before any widget is built.
    GuiApplication::Ensure();
    m_hWnd = window_record::Make(this, parent ? parent->m_hWnd : nullptr);
    return m_hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR /*className*/, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, void* context) {
    if (m_hWnd)
        return FALSE;
    // PreCreateWindow may change cs, and the size, position, title and style are read back from it
    // below. The parent is still taken from the argument.
    const CRect area(rect);
    // The fields run height before width and top before left.
    CREATESTRUCT cs{context,       parent ? parent->m_hWnd : nullptr,
                    area.Height(), area.Width(),
                    area.top,      area.left,
                    LONG(style),   windowName};
    if (!PreCreateWindow(cs))
        return FALSE;
    m_nID = id;
    HWND window = MakeHandle(parent);
    window->id = id;
    // The store has its final size before the widget gets its geometry, so the resize event finds
    // nothing to do and no WM_SIZE comes ahead of WM_CREATE.
    window->store = std::make_shared<Raster>(cs.cx, cs.cy);
    QWidget* parentWidget = parent && parent->m_hWnd ? parent->m_hWnd->client : nullptr;
    auto* widget = new BackingStoreWidget(window, parentWidget);
    window_record::Attach(window, widget);
    widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    if (cs.lpszName)
        widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    // On failure the window and its widget are already destroyed, and PostNcDestroy may have
    // deleted this object, so nothing may be touched after it.
    if (!FinishCreate(cs))
        return FALSE;
    // Sent by hand, because the store already has this size and TakeSize would stay silent.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(cs.cx, cs.cy));
    if (DWORD(cs.style) & WS_VISIBLE)
        widget->show();
    Invalidate();
    return TRUE;
}

// A handler refuses the window by returning -1. It gets a copy of cs, so what it changes there
// does not reach Create.
BOOL CWnd::FinishCreate(const CREATESTRUCT& cs) {
    CREATESTRUCT copy = cs;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&copy)) != -1)
        return TRUE;
    DestroyWindow();
    return FALSE;
}

// Takes the window down from the inside out. A second call finds no handle and returns FALSE.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND window = m_hWnd;
    // Handlers of WM_DESTROY still find the handle, the children and the widget in place.
    SendMessage(WM_DESTROY);
    // Children go first; a child that owns itself is deleted by its PostNcDestroy.
    while (!window->children.empty()) {
        // The child leaves the list and loses its parent before it is destroyed. The loop
        // therefore moves on whatever the child does, and Release does not edit the list being
        // emptied.
        HWND child = window->children.back();
        window->children.pop_back();
        child->parent = nullptr;
        if (child->wnd)
            child->wnd->DestroyWindow();
    }
    // Read now, because Release deletes the record.
    QWidget* widget = window->widget;
    window_record::Release(window);
    // Cleared before the widget is deleted, so code that runs during the deletion sees a CWnd
    // without a window.
    m_hWnd = nullptr;
    delete widget;
    // Must stay last: an override may delete this object, so no member may be used afterwards.
    PostNcDestroy();
    return TRUE;
}

// Null for a null or dead handle, so callers can pass one they have kept.
CWnd* CWnd::FromHandle(HWND window) {
    return window_record::IsLive(window) ? window->wnd : nullptr;
}

CWnd* CWnd::GetParent() const {
    return m_hWnd ? FromHandle(m_hWnd->parent) : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* top = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this))
                                                        : GetParentFrame();
    // Climbs frame by frame to the outermost. For a view in a child frame inside a main frame, top
    // starts as the child frame and ends as the main one.
    while (top && top->GetParentFrame())
        top = top->GetParentFrame();
    return top;
}

void CWnd::SetWindowText(LPCTSTR text) {
    // A record with a setText hook handles its own text; without one the text becomes the widget's
    // title. GetWindowTextString chooses in the same way.
    if (window_record::IsLive(m_hWnd) && m_hWnd->setText) {
        m_hWnd->setText(text ? text : "");
        return;
    }
    if (QWidget* widget = window_record::WidgetOf(m_hWnd))
        widget->setWindowTitle(QString::fromUtf8(text ? text : ""));
}

void CWnd::GetWindowText(CString& text) const {
    text = GetWindowTextString();
}

CString CWnd::GetWindowTextString() const {
    if (window_record::IsLive(m_hWnd) && m_hWnd->getText)
        return CString(m_hWnd->getText().c_str());
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    return widget ? CString(widget->windowTitle().toUtf8().constData()) : CString();
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect)
        return;
    QWidget* client = m_hWnd ? m_hWnd->client : nullptr;
    *rect = client ? RECT{0, 0, client->width(), client->height()} : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect)
        return;
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget) {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    // The widget's origin in screen coordinates, which for a top-level window lies inside the
    // frame. Right and bottom are exclusive: origin (100, 50) and size 300x200 give right 400 and
    // bottom 250.
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    widget->setGeometry(x, y, width, height);
    // A visible widget has usually had its resize event by now, so the sizes agree and no second
    // WM_SIZE is sent. During a hold that event is put off; the store changes here, and the
    // delayed call finds nothing left to do.
    if (m_hWnd->client == widget && m_hWnd->store->Width() != width) {
        // Hidden widgets get their resize event late; the store and the window follow at once.
        m_hWnd->store->Resize(width, height);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    } else if (m_hWnd->client == widget && m_hWnd->store->Height() != height) {
        m_hWnd->store->Resize(width, height);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    }
    if (repaint)
        Invalidate();
    return TRUE;
}

BOOL CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    // Turns edges into a size: left 10, top 20, right 110, bottom 70 gives 100x50. A null rect
    // returns FALSE.
    return rect &&
           MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::ShowWindow(int command) {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // Read before the change, since the result is the earlier visibility and not success.
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    return wasVisible;
}

// The record's id while the window exists, otherwise the one remembered from Create.
UINT CWnd::GetDlgCtrlID() const {
    return m_hWnd ? m_hWnd->id : m_nID;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    // The result tells whether the window was disabled before, so FALSE does not mean that the
    // call failed.
    const BOOL wasDisabled = !widget->isEnabled();
    widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    return widget && widget->isEnabled();
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget || !placement)
        return FALSE;
    // A top-level window is measured with its frame in screen coordinates, a child in its parent's
    // coordinates.
    const QRect frame = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    placement->flags = 0;
    placement->showCmd = widget->isMaximized()   ? SW_SHOWMAXIMIZED
                         : widget->isMinimized() ? SW_SHOWMINIMIZED
                                                 : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // Edges are computed from the width and height because QRect::right() is one less than the
    // exclusive edge: left 10 and width 100 give 109 there, but 110 here.
    placement->rcNormalPosition =
        RECT{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget || !placement)
        return FALSE;
    // The rectangle is the outer one; the frame's share is taken off the inner size.
    const QRect frame = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    // Qt's move places the frame while resize sets the inner size. With a 316x239 frame around a
    // 300x200 widget the extras are 16 and 39, so an outer size of 516x439 resizes the widget to
    // 500x400.
    const int extraWidth = frame.width() - widget->width();
    const int extraHeight = frame.height() - widget->height();
    const RECT& r = placement->rcNormalPosition;
    widget->move(r.left, r.top);
    widget->resize(std::max(0, int(r.right - r.left) - extraWidth),
                   std::max(0, int(r.bottom - r.top) - extraHeight));
    // SW_HIDE is the only show command acted on; others leave the window's state as it is.
    if (placement->showCmd == SW_HIDE)
        widget->hide();
    return TRUE;
}

CWnd* CWnd::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    // Qt has no focus widget while the application is inactive. The modal or active window, if
    // there is one, still remembers which of its widgets had the focus.
    if (!focus) {
        QWidget* top = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                         : QApplication::activeWindow();
        focus = top ? top->focusWidget() : nullptr;
    }
    // The focus may sit on a widget inside a control, so the nearest ancestor with a record
    // counts.
    for (; focus; focus = focus->parentWidget()) {
        if (HWND window = window_record::FromWidget(focus))
            return window->wnd;
    }
    return nullptr;
}

// Searches direct children only, and the first match wins if an id occurs twice.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_hWnd)
        return nullptr;
    for (HWND child : m_hWnd->children) {
        if (int(child->id) == id)
            return child->wnd;
    }
    return nullptr;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    CWnd* item = GetDlgItem(id);
    // A missing control empties text and gives length 0, the same as a control without text.
    text = item ? item->GetWindowTextString() : CString();
    return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id))
        control_widgets::SetCheck(item->m_hWnd, int(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    return item ? UINT(control_widgets::GetCheck(item->m_hWnd)) : 0;
}

// Goes through every id in the range, so a check outside it clears the whole group. Ids without a
// control are skipped by CheckDlgButton.
void CWnd::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? 1 : 0);
}

BOOL CWnd::BringWindowToTop() {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    if (!widget)
        return FALSE;
    widget->raise();
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    return widget && widget->isVisible();
}

BOOL CWnd::IsZoomed() const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    return widget && widget->isMaximized();
}

BOOL CWnd::IsIconic() const {
    QWidget* widget = window_record::WidgetOf(m_hWnd);
    return widget && widget->isMinimized();
}

void CWnd::SetFocus() {
    if (m_hWnd && m_hWnd->client)
        m_hWnd->client->setFocus();
}

void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::Invalidate(BOOL erase) {
    if (!m_hWnd)
        return;
    // An erase request stays pending: Invalidate(FALSE) after Invalidate(TRUE) does not cancel it.
    m_hWnd->erasePending = m_hWnd->erasePending || erase;
    message_pump::SchedulePaint(m_hWnd);
}

void CWnd::UpdateWindow() {
    message_pump::PaintNow(m_hWnd);
}

// The rectangle and region are ignored, so the whole window is redrawn. Invalidation comes before
// the update, so that RDW_UPDATENOW paints what this call has just marked.
BOOL CWnd::RedrawWindow(LPCRECT /*rect*/, void* /*region*/, UINT flags) {
    if (!m_hWnd)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        Invalidate((flags & RDW_ERASE) != 0);
    if (flags & RDW_FRAME)
        SendMessage(WM_NCPAINT);
    if (flags & RDW_UPDATENOW)
        UpdateWindow();
    return TRUE;
}

// The caller owns the returned CDC and gives it back through ReleaseDC.
CDC* CWnd::GetDC() {
    if (!m_hWnd)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(::GetDC(m_hWnd));
    return dc;
}

CDC* CWnd::GetWindowDC() {
    if (!m_hWnd)
        return nullptr;
    auto* dc = new CDC;
    dc->Attach(::GetWindowDC(m_hWnd));
    return dc;
}

// Takes only a CDC allocated with new, as GetDC and GetWindowDC do, because it deletes it. The
// handle is detached first, so that the CDC no longer holds it when it is deleted.
int CWnd::ReleaseDC(CDC* dc) {
    if (!dc)
        return 0;
    ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return 1;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage() {
    return message_pump::Current();
}

// Starts at the message's own window and includes top. If top is not among its ancestors, the walk
// ends at the first window without a live parent.
BOOL CWnd::WalkPreTranslateTree(HWND top, MSG* msg) {
    for (HWND window = msg->hwnd; window_record::IsLive(window); window = window->parent) {
        CWnd* wnd = window->wnd;
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (window == top)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* /*msg*/) {
    return FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void* /*timerProc*/) {
    // Id 0 is refused because 0 is also the failure result.
    if (!m_hWnd || id == 0)
        return 0;
    // A new id gets a null entry here. A known id keeps its QTimer and is only restarted with the
    // new interval; connecting it again would double every tick.
    QTimer*& timer = m_hWnd->timers[id];
    if (!timer) {
        timer = new QTimer;
        HWND window = m_hWnd;
        QObject::connect(timer, &QTimer::timeout, [window, id] {
            // A tick while the program works is skipped: the next one comes.
            if (window_record::IsLive(window) && !message_pump::Holding())
                message_pump::Dispatch(MSG{window, WM_TIMER, WPARAM(id), 0, 0, {0, 0}});
        });
    }
    // Intervals are at least 10 ms, so 0 or 3 becomes 10.
    timer->start(int(std::max<UINT>(elapse, 10)));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    if (!m_hWnd)
        return FALSE;
    const auto found = m_hWnd->timers.find(id);
    if (found == m_hWnd->timers.end())
        return FALSE;
    // Deleting the QTimer ends its ticks. The entry goes too, so a later SetTimer with this id
    // builds a new one.
    delete found->second;
    m_hWnd->timers.erase(found);
    return TRUE;
}

CWnd* CWnd::SetCapture() {
    // Returns the window that had the capture before, or null if there was none or it is gone.
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

void CWnd::DragAcceptFiles(BOOL accept) {
    if (!m_hWnd)
        return;
    m_hWnd->acceptFiles = accept != FALSE;
    if (QWidget* widget = window_record::WidgetOf(m_hWnd))
        widget->setAcceptDrops(accept != FALSE);
}

// Changes only the parts named in fMask, then works out afresh whether the bar shows. The result
// is the position after clamping, so 0 can be a valid position as well as a failure.
BOOL CWnd::SetScrollInfo(int bar, LPSCROLLINFO info, BOOL /*redraw*/) {
    ScrollBarState* s = BarOf(m_hWnd, bar);
    if (!s || !info)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        s->page = info->nPage;
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    // Runs after all parts are set, so a smaller range also moves the position: at 90 with page
    // 10, a new range of 0 to 49 leaves 40.
    ClampScroll(*s);
    // A bar that cannot scroll is hidden, or only disabled when asked to stay.
    const bool canScroll = s->max > s->min && int(s->page) <= s->max - s->min;
    // Scrolling needs a page smaller than the range. For 0 to 99, page 99 leaves one step, while
    // page 100 shows everything.
    if (canScroll) {
        s->visible = true;
        s->enabled = true;
    } else if (info->fMask & SIF_DISABLENOSCROLL) {
        s->enabled = false;
    } else {
        s->visible = false;
    }
    if (m_hWnd->scrollChanged)
        m_hWnd->scrollChanged(bar);
    return s->pos;
}

// The mask argument decides what is filled in; the caller's fMask is not read but overwritten.
BOOL CWnd::GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask) const {
    const ScrollBarState* s = BarOf(m_hWnd, bar);
    if (!s || !info)
        return FALSE;
    if (mask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (mask & SIF_PAGE)
        info->nPage = s->page;
    if (mask & SIF_POS)
        info->nPos = s->pos;
    if (mask & SIF_TRACKPOS)
        info->nTrackPos = s->trackPos;
    info->fMask = mask;
    return TRUE;
}

int CWnd::GetScrollPos(int bar) const {
    const ScrollBarState* s = BarOf(m_hWnd, bar);
    return s ? s->pos : 0;
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw) {
    // Read first, because the old position is the result. The new one passes through SetScrollInfo
    // and is clamped there.
    const int previous = GetScrollPos(bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(bar, &info, redraw);
    return previous;
}

void CWnd::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(bar, &info, redraw);
}

void CWnd::ShowScrollBar(UINT bar, BOOL show) {
    for (int b : {SB_HORZ, SB_VERT}) {
        ScrollBarState* s = BarOf(m_hWnd, b);
        if (!s || (bar != UINT(b) && bar != UINT(SB_BOTH)))
            continue;
        // Holds until SetScrollInfo decides again: a range that can scroll brings a hidden bar
        // back.
        s->visible = show != FALSE;
        if (m_hWnd->scrollChanged)
            m_hWnd->scrollChanged(b);
    }
}

void CWnd::EnableScrollBarCtrl(int bar, BOOL enable) {
    for (int b : {SB_HORZ, SB_VERT}) {
        ScrollBarState* s = BarOf(m_hWnd, b);
        if (!s || (bar != b && bar != SB_BOTH))
            continue;
        s->enabled = enable != FALSE;
        // Enabling also shows a hidden bar, while disabling leaves its visibility alone.
        s->visible = s->visible || enable;
        if (m_hWnd->scrollChanged)
            m_hWnd->scrollChanged(b);
    }
}

BOOL CWnd::IsScrollBarVisible(int bar) const {
    const ScrollBarState* s = BarOf(m_hWnd, bar);
    return s && s->visible;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Repeats the message being handled with its original parameters, past the message map. If the
// current message belongs to another window, or there is none, it does nothing and returns 0.
LRESULT CWnd::Default() {
    const MSG* current = GetCurrentMessage();
    if (!current || current->hwnd != m_hWnd)
        return 0;
    return DefWindowProc(current->message, current->wParam, current->lParam);
}

// Commands leave the ordinary path here and are routed by id through OnCommand. FALSE sends the
// message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    AFX_MSGARGS args{message, wParam, lParam, 0, nullptr};
    *result = entry->handler(this, args);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Controls send their notification code; menus and accelerators are plain commands.
    const int code = lParam ? int(HIWORD(DWORD(wParam))) : CN_COMMAND;
    // The low word is the id. With lParam set, wParam 0x03000065 means id 101 and code 768; with
    // lParam zero the high word is ignored.
    return OnCmdMsg(LOWORD(DWORD(wParam)), code, nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // May delete this object through PostNcDestroy, so only a constant is returned after it. A
        // WM_CLOSE handler that does not call OnClose keeps the window open.
        DestroyWindow();
        return 0;
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns go up to the parent, as the platform does.
        if (m_hWnd && window_record::IsLive(m_hWnd->parent))
            return ::SendMessage(m_hWnd->parent, message, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

// These handlers ignore their arguments: Default takes the values from the current message, so
// passing changed ones has no effect.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
// Default passes the wheel turn to the parent, so the result is the parent's answer.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return BOOL(Default());
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
// Default ends in DestroyWindow here, so a handler should call this last and not touch its object
// afterwards.
void CWnd::OnClose() {
    Default();
}
