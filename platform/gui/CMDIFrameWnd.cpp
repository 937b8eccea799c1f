/*
 * Runs the main window around a QMdiArea that takes the place of the plain client widget.
 * Activation follows one path: MDIActivate or the user changes the area's active child, the area
 * signals it, and OnChildActivated tells the views, swaps the menu and updates the title.
 * m_pLastActive and m_nShownMenu remember what was last handled, so repeated signals cost nothing.
 * Commands are offered to the active child before this frame.
 */
#include "platform/gui/CMDIFrameWnd.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CMDIChildWnd.h"
#include "platform/gui/CView.h"
#include "platform/gui/FrameMenus.h"
#include "platform/gui/MessagePump.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <cmath>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateWindowCommand)
END_MESSAGE_MAP()

namespace {

// Gives null for a dead handle or a client that is not an MDI area, and callers then do nothing or
// report no child.
QMdiArea* AreaOf(HWND window) {
    return window_record::IsLive(window) ? dynamic_cast<QMdiArea*>(window->client) : nullptr;
}

CMDIChildWnd* ChildOf(QMdiSubWindow* sub) {
    HWND window = sub ? window_record::FromWidget(sub) : nullptr;
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(window));
}

} // namespace

BOOL CMDIFrameWnd::CreateFrameWidget(CWnd* parent, LPCTSTR title) {
    if (!CFrameWnd::CreateFrameWidget(parent, title))
        return FALSE;
    auto* main = static_cast<QMainWindow*>(m_hWnd->widget);
    auto* area = new QMdiArea(main);
    main->setCentralWidget(area); // deletes the plain client
    // The record must point to the area at once, because the client it named before has just been
    // deleted; AreaOf finds the area through this field.
    m_hWnd->client = area;
    // The callback keeps the handle and looks the frame up when it runs, as it may run later. The
    // QPointer turns null if the child is deleted during the wait, and the area's current child is
    // used instead.
    HWND window = m_hWnd;
    QObject::connect(area, &QMdiArea::subWindowActivated, [window, area](QMdiSubWindow* sub) {
        // While the program works, the activation waits until it is done.
        message_pump::AfterHold([window, area, sub = QPointer<QMdiSubWindow>(sub)] {
            auto* frame = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(window));
            // The area deactivates its child when another window (a message box, another
            // program) takes the focus; the child stays the frame's active one, as on Windows.
            if (frame)
                frame->OnChildActivated(ChildOf(sub ? sub.data() : area->currentSubWindow()));
        });
    });
    return TRUE;
}

BOOL CMDIFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    if (!CFrameWnd::LoadFrame(resourceId, style, parent, context))
        return FALSE;
    FrameMenus::Build(this, resourceId);
    // Remembered so that OnChildActivated rebuilds the menu only when a different one is needed.
    m_nShownMenu = resourceId;
    return TRUE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    QMdiArea* area = AreaOf(m_hWnd);
    // Also while another window has the focus.
    QMdiSubWindow* sub = area ? area->currentSubWindow() : nullptr;
    // Set to false when there is no child, so the caller's variable is filled in either way.
    if (maximized)
        *maximized = sub && sub->isMaximized();
    return ChildOf(sub);
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    QMdiArea* area = AreaOf(m_hWnd);
    auto* sub = child ? dynamic_cast<QMdiSubWindow*>(window_record::WidgetOf(child->GetSafeHwnd())) : nullptr;
    // This only asks the area; the views, menu and title follow from its subWindowActivated
    // signal.
    if (area && sub)
        area->setActiveSubWindow(sub);
}

void CMDIFrameWnd::MDITile(int how) {
    QMdiArea* area = AreaOf(m_hWnd);
    if (!area)
        return;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        // Hidden and minimised children take no tile and do not count towards the grid.
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    }
    const int n = int(windows.size());
    if (n == 0)
        return;
    // Up to three side by side (or stacked); more make a grid of near-equal tiles.
    const int lines = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
    const QSize size = area->viewport()->size();
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        // The remainder goes to the first lines: seven children make three lines, of 3, 2 and 2.
        const int inLine = n / lines + (line < n % lines ? 1 : 0);
        for (int k = 0; k < inLine; ++k, ++index) {
            QMdiSubWindow* sub = windows[index];
            // A maximised child is restored first so that it can take the size of its tile.
            if (sub->isMaximized())
                sub->showNormal();
            if (how == MDITILE_VERTICAL) {
                // Each edge is computed from the full size, so neighbours share it and rounding
                // leaves no gap: a width of 1000 in three lines has edges at 0, 333, 666 and 1000.
                const int x0 = size.width() * line / lines, x1 = size.width() * (line + 1) / lines;
                const int y0 = size.height() * k / inLine, y1 = size.height() * (k + 1) / inLine;
                sub->setGeometry(x0, y0, x1 - x0, y1 - y0);
            } else {
                const int y0 = size.height() * line / lines, y1 = size.height() * (line + 1) / lines;
                const int x0 = size.width() * k / inLine, x1 = size.width() * (k + 1) / inLine;
                sub->setGeometry(x0, y0, x1 - x0, y1 - y0);
            }
        }
    }
}

void CMDIFrameWnd::MDICascade() {
    if (QMdiArea* area = AreaOf(m_hWnd))
        area->cascadeSubWindows();
}

void CMDIFrameWnd::MDIIconArrange() {
    QMdiArea* area = AreaOf(m_hWnd);
    if (!area)
        return;
    int x = 0;
    const int bottom = area->viewport()->height();
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        // Each minimised child starts where the one before it ended, in order of creation; they
        // stay in one row however many there are.
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

// The message map sends the ids 57649 to 57652 here, and each of them has a case.
void CMDIFrameWnd::OnWindowCommand(UINT id) {
    switch (id) {
    case ID_WINDOW_TILE_HORZ:
        MDITile(MDITILE_HORIZONTAL);
        break;
    case ID_WINDOW_TILE_VERT:
        MDITile(MDITILE_VERTICAL);
        break;
    case ID_WINDOW_CASCADE:
        MDICascade();
        break;
    case ID_WINDOW_ARRANGE:
        MDIIconArrange();
        break;
    default:
        break;
    }
}

void CMDIFrameWnd::OnUpdateWindowCommand(CCmdUI* ui) {
    // The four arranging commands are greyed while no child is active.
    ui->Enable(MDIGetActive() != nullptr);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

void CMDIFrameWnd::OnChildActivated(CMDIChildWnd* child) {
    // The area can signal the same child again, for instance when the program regains the focus;
    // the views must not be activated twice.
    if (child == m_pLastActive)
        return;
    CMDIChildWnd* previous = m_pLastActive;
    if (previous && !window_record::IsLive(previous->GetSafeHwnd()))
        previous = nullptr;
    // Stored before the views are told, so a further call for the same child from their handlers
    // returns at once.
    m_pLastActive = child;
    CView* oldView = previous ? previous->GetActiveView() : nullptr;
    CView* newView = child ? child->GetActiveView() : nullptr;
    // The old view is deactivated before the new one is activated, and both calls name both views.
    // Either can be null.
    if (oldView)
        oldView->OnActivateView(FALSE, newView, oldView);
    if (newView)
        newView->OnActivateView(TRUE, newView, oldView);
    // Both frames redraw their non-client area, as one has lost and the other gained the active
    // state.
    if (previous)
        previous->SendMessage(WM_NCPAINT);
    if (child)
        child->SendMessage(WM_NCPAINT);
    // The menu of the active child's kind of document, or the frame's own without one.
    UINT menu = m_nIDHelp;
    // A child whose resource has no menu leaves the frame's own menu in use.
    if (child && ResourceTable::FindMenu(child->GetResourceID()))
        menu = child->GetResourceID();
    if (menu != m_nShownMenu) {
        FrameMenus::Build(this, menu);
        m_nShownMenu = menu;
    }
    OnUpdateFrameTitle(TRUE);
}

// With the frame title "App" and a document "Report" the caption is "App - Report". m_strTitle
// itself is not changed, so the plain title returns when no child has a document.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    // The document's title, not the child's caption: a child retitles the main frame first.
    if (addToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc)
        SetWindowText(m_strTitle + " - " + doc->GetTitle());
    else
        SetWindowText(m_strTitle);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    CMDIChildWnd* child = MDIGetActive();
    // The first handler to return TRUE ends the search, so a child's handler takes precedence over
    // the frame's for the same id.
    if (child && child->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}
