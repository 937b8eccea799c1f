/*
 * Puts a framework frame window on top of a Qt main window. LoadFrame makes the handle and the
 * widget, and OnCreate then makes the view named in the creation context. Accelerator keys become
 * WM_COMMAND messages, and OnCmdMsg offers each command to the active view, the frame and the
 * application in turn. The widget never closes by itself: it posts WM_CLOSE, and OnClose decides
 * whether the window, its document or all documents go. A frame deletes itself in PostNcDestroy,
 * so it must be created with new.
 */
#include "platform/gui/CFrameWnd.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CControlBar.h"
#include "platform/gui/CCreateContext.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/FrameMenus.h"
#include "platform/gui/MessagePump.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

namespace {

// A top-level frame: menu bar, bars and a client area.
class FrameWidget : public QMainWindow {
public:
    // Qt must not free the widget on close, since its life follows the window handle.
    explicit FrameWidget(HWND window) : m_window(window) { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The program decides: WM_CLOSE destroys the window when it agrees.
        event->ignore();
        // Posted rather than sent, so the window is not destroyed while Qt is still inside its
        // close event. The handle may already be dead by then, hence the test.
        if (window_record::IsLive(m_window))
            ::PostMessage(m_window, WM_CLOSE, 0, 0);
    }
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The message pump gets drag and key events first; Qt's own handling sees only those
            // it does not take.
            if (message_pump::DeliverInput(m_window, this, event))
                return true;
            break;
        case QEvent::StatusTip:
            // Leaving a menu item or a button brings back the idle message, not an empty pane.
            if (static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
                // A tip with text, or a frame without a status bar, falls through to QMainWindow.
                if (auto* bar = findChild<QStatusBar*>()) {
                    bar->showMessage(
                        QString::fromUtf8(ResourceTable::LoadString(AFX_IDS_IDLEMESSAGE).GetString()));
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QMainWindow::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        // Qt lays out first, so the client area has its new size when RecalcLayout fits the view
        // to it.
        QMainWindow::resizeEvent(event);
        if (CWnd* wnd = CWnd::FromHandle(m_window))
            static_cast<CFrameWnd*>(wnd)->RecalcLayout();
    }

private:
    HWND m_window;
};

// A frame whose size the program leaves to the desktop takes three quarters of the screen's
// free area, never less than 800 x 600 where the screen has room.
QSize DefaultFrameSize() {
    const QSize fallback(800, 600);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return fallback;
    const QSize area = screen->availableGeometry().size();
    // The order matters: the minimum is applied first and the screen last. An area of 1920 x 1040
    // gives 1440 x 780; 1000 x 700 gives 750 x 525, raised to 800 x 600; 700 x 500 ends at 700 x
    // 500.
    return QSize(area.width() * 3 / 4, area.height() * 3 / 4).expandedTo(fallback).boundedTo(area);
}

} // namespace

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

BOOL CFrameWnd::CreateFrameWidget(CWnd* parent, LPCTSTR title) {
    // The handle comes first because the widget needs it to pass its events on; Attach then ties
    // the two together.
    HWND window = MakeHandle(parent);
    auto* widget = new FrameWidget(window);
    auto* client = new QWidget(widget);
    widget->setCentralWidget(client);
    window_record::Attach(window, widget, client);
    widget->setWindowTitle(QString::fromUtf8(title));
    widget->resize(parent ? QSize(800, 600) : DefaultFrameSize());
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    m_dwStyle = style;
    CString title;
    CString strings = ResourceTable::LoadString(resourceId);
    const int newline = strings.Find('\n');
    // Only the first field of the resource string is the title: "Editor\nDoc" gives "Editor". An
    // empty one falls back to the application's name.
    title = newline >= 0 ? strings.Left(newline) : strings;
    if (title.IsEmpty() && AfxGetApp())
        title = AfxGetApp()->GetAppName();
    m_strTitle = title;
    CREATESTRUCT cs{context, parent ? parent->m_hWnd : nullptr, 600, 800, 0, 0, LONG(style), title};
    if (!PreCreateWindow(cs) || !CreateFrameWidget(parent, title)) {
        // Deletes this frame, so after FALSE the caller must not touch the pointer.
        PostNcDestroy();
        return FALSE;
    }
    return FinishCreate(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    // Returning -1 from the create message makes window creation fail, so a view that cannot be
    // made takes the frame down too.
    return OnCreateClient(cs, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*cs*/, CCreateContext* context) {
    if (context && context->m_pNewViewClass)
        return CreateView(context) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    CObject* made = context->m_pNewViewClass->CreateObject();
    // A class that is not a window is discarded here; when CreateObject made nothing, the delete
    // acts on null and does no harm.
    auto* view = dynamic_cast<CWnd*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id, context))
        return nullptr; // the view deleted itself with its window
    return view;
}

void CFrameWnd::RecalcLayout(BOOL /*notify*/) {
    if (!m_hWnd || !m_hWnd->client)
        return;
    // The view fills the client area.
    for (HWND child : m_hWnd->children) {
        CWnd* wnd = child->wnd;
        // Only the first view among the children is fitted; the other children keep their places.
        if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CView))) {
            wnd->MoveWindow(0, 0, m_hWnd->client->width(), m_hWnd->client->height());
            break;
        }
    }
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    // Set before the notifications, so handlers already find the new view active. The old view
    // hears of the change first, then the new one; either may be null.
    m_pViewActive = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view)
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    // A negative value, as a default argument would pass, means a plain show.
    ShowWindow(cmdShow < 0 ? SW_SHOW : cmdShow);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    CView* first = nullptr;
    for (HWND child : m_hWnd->children) {
        if (child->wnd && child->wnd->IsKindOf(RUNTIME_CLASS(CView))) {
            first = static_cast<CView*>(child->wnd);
            break;
        }
    }
    // Sent before the frame is shown, so the view has its first update behind it when it appears.
    if (first)
        first->SendMessage(WM_INITIALUPDATE);
    if (makeVisible) {
        ActivateFrame();
        // Activation precedes the title updates below, which find the document through the active
        // view. A frame that stays hidden gets no active view here.
        if (first && GetActiveView() != first)
            SetActiveView(first);
    }
    if (doc)
        doc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CDocument* doc = GetActiveDocument();
    // Without the FWS_ADDTOTITLE style or an active document, the frame shows its own title alone.
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR docName) {
    CString title = m_strTitle;
    if (docName && *docName) {
        title = docName;
        // With frame title "Editor", document "a.txt" and window number 2 the caption is "Editor -
        // a.txt:2"; with number 0 it is "Editor - a.txt".
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            title += number;
        }
        if (!m_strTitle.IsEmpty())
            title = m_strTitle + " - " + title;
    }
    SetWindowText(title);
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    auto* frame = dynamic_cast<QMainWindow*>(window_record::WidgetOf(m_hWnd));
    // QMainWindow creates a status bar when asked for one it lacks, so the first message can add a
    // bar to the frame.
    if (frame && frame->statusBar())
        frame->statusBar()->showMessage(QString::fromUtf8(text ? text : ""));
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL /*delay*/) {
    if (bar)
        bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

UINT CFrameWnd::FindAccelerator(const MSG& msg) const {
    if (msg.message != WM_KEYDOWN)
        return 0;
    const AcceleratorResource* table = ResourceTable::FindAccelerators(m_nIDHelp);
    if (!table)
        return 0;
    // A negative key state means the key is down.
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0,
               alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& accel : table->keys) {
        // Entries that name a character instead of a virtual key are skipped.
        if (accel.key != WORD(msg.wParam) || !(accel.fVirt & FVIRTKEY))
            continue;
        // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        if (bool(accel.fVirt & FSHIFT) == shift && bool(accel.fVirt & FCONTROL) == control &&
            bool(accel.fVirt & FALT) == alt)
            return accel.cmd;
    }
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    const UINT command = FindAccelerator(*msg);
    if (command == 0)
        return FALSE;
    // Like a menu choice: a disabled command does nothing.
    CCmdUI state(command);
    state.DoUpdate(this, TRUE);
    if (state.m_bEnabled)
        SendMessage(WM_COMMAND, command, 0);
    // The key is used up even when its command is disabled, so it does not reach the focused
    // control as ordinary input.
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CView* view = GetActiveView();
    // The active view comes first, so its handler overrides one for the same command in the frame
    // or the application.
    if (view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // A frame inside another leaves the application to the outer one, which routes after itself.
    if (GetParentFrame())
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::UpdateCommandUI() {
    FrameMenus::Update(this);
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // The main window takes every document with it and does not ask CanCloseFrame here.
    if (app && app->m_pMainWnd == this) {
        app->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    // The last frame of a document closes the document, and the frame with it.
    if (doc && doc->m_bAutoDelete && m_nWindow == 0) {
        // Destroys this frame along with the document, so nothing of either may be used after the
        // call.
        doc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP drop) {
    CWinApp* app = AfxGetApp();
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count && app; ++i) {
        char path[MAX_PATH * 4];
        DragQueryFile(drop, i, path, sizeof path);
        app->OpenDocumentFile(path);
    }
    // Releases the drop handle, so it must follow the last query; it runs even when there is no
    // application.
    DragFinish(drop);
}

void CFrameWnd::OnDestroy() {
    CWinApp* app = AfxGetApp();
    // Only the main window's end is reported to the application; other frames go without notice.
    if (app && app->m_pMainWnd == this)
        app->OnMainWindowDestroyed();
}

void CFrameWnd::PostNcDestroy() {
    // The last step of a window's life, also used by LoadFrame when creation fails early.
    delete this;
}
