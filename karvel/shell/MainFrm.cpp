/*
 * Builds the main window's toolbar and status bar and carries out its view, window and help
 * commands. OnCreate shows or hides both bars by flags from the settings store, which the toggle
 * commands write back. Text for the information panes is remembered and then passed to
 * SetPaneText. The new-view commands take a template from the application object and share
 * OpenNewView, which works on the active child's document.
 */
#include "karvel/shell/MainFrm.h"

#include "karvel/shell/FrameResources.h"
#include "karvel/shell/KVL.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CClientDC.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CMDIChildWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CView.h"
#include "platform/gui/ResourceTable.h"

#include <iterator>

namespace {

constexpr UINT kFrameResource = 128;
constexpr int kMessagePane = 0;
constexpr int kGeneralPane = 1;
constexpr int kGPSPane = 2;
// A position in this array is the pane number that SetPaneText takes, so the order must match the
// three pane constants above.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_GENERAL, ID_INDICATOR_GPS};

constexpr const char* kViewSection = "View";
constexpr const char* kToolbarKey = "Toolbar";
constexpr const char* kStatusBarKey = "StatusBar";

constexpr const char* kContactText = "Korvane Geophysical Instruments\n"
                                     "14 Harbour Road\n"
                                     "Kirkwall KW15 1AB\n"
                                     "Scotland\n\n"
                                     "Support: support@korvane.example\n"
                                     "Web: https://www.korvane.example\n"
                                     "Tel: +44 1856 555 010\n"
                                     "Fax: +44 1856 555 011";

// With no settings store the test ends at !ini and yields true, so both bars show; WriteBarSetting
// then drops the new state.
bool ReadBarSetting(const char* key) {
    INIAccess* ini = GetAppIniAccess();
    return !ini || ini->ReadLogical(kViewSection, key, 1);
}

void WriteBarSetting(const char* key, bool visible) {
    if (INIAccess* ini = GetAppIniAccess())
        ini->WriteLogical(kViewSection, key, visible);
}

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(CMainFrame::ID_HELP_CONTACTINFO, &CMainFrame::OnHelpContactinfo)
ON_COMMAND(CMainFrame::ID_WINDOW_NEWCROSS, &CMainFrame::OnWindowNewcross)
ON_COMMAND(CMainFrame::ID_WINDOW_NEWPLAN, &CMainFrame::OnWindowNewplan)
ON_UPDATE_COMMAND_UI(CMainFrame::ID_WINDOW_NEWCROSS, &CMainFrame::OnUpdateNewView)
ON_UPDATE_COMMAND_UI(CMainFrame::ID_WINDOW_NEWPLAN, &CMainFrame::OnUpdateNewView)
ON_COMMAND(CMainFrame::kOpenPlanViewCommand, &CMainFrame::OnOpenPlanView)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_GENERAL, &CMainFrame::OnUpdatePane)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_GPS, &CMainFrame::OnUpdatePane)
ON_COMMAND(CMainFrame::ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolbar)
ON_COMMAND(CMainFrame::ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar)
ON_WM_CLOSE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    KVL_TRACE();
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    const DWORD toolBarStyle =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, toolBarStyle) || !m_wndToolBar.LoadToolBar(kFrameResource))
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, int(std::size(kIndicators))))
        return -1;
    // Docking must be enabled on both the bar and the frame before DockControlBar can attach one
    // to the other.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    ShowControlBar(&m_wndToolBar, ReadBarSetting(kToolbarKey), FALSE);
    m_wndStatusBar.ShowWindow(ReadBarSetting(kStatusBarKey) ? SW_SHOWNOACTIVATE : SW_HIDE);
    return 0;
}

void CMainFrame::SetPaneText(int pane, const char* text) {
    if (pane == kMessagePane) {
        SetMessageText(text);
        return;
    }
    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetFont());
    const int width = dc.GetTextExtent(text ? text : "").cx;
    dc.SelectObject(oldFont);
    UINT id = 0, style = 0;
    int oldWidth = 0;
    // SetPaneInfo replaces id, style and width together, so the pane's id is read first and handed
    // back unchanged, while the old style and width are discarded. Null or empty text measures 0
    // and takes the borderless style.
    m_wndStatusBar.GetPaneInfo(pane, id, style, oldWidth);
    m_wndStatusBar.SetPaneInfo(pane, id, width == 0 ? SBPS_NOBORDERS : SBPS_NORMAL, width);
    m_wndStatusBar.SetPaneText(pane, text);
}

void CMainFrame::SetGeneralPaneText(const char* text) {
    m_generalPaneText = text;
    SetPaneText(kGeneralPane, text);
}

void CMainFrame::SetGPSPaneText(const char* text) {
    m_gpsPaneText = text;
    SetPaneText(kGPSPane, text);
}

void CMainFrame::OnUpdatePane(CCmdUI* ui) {
    // Keeps the disabled style off the pane, because a status bar leaves the text of a disabled
    // pane undrawn.
    ui->Enable(TRUE);
}

void CMainFrame::OnViewToolbar() {
    KVL_TRACE();
    const bool visible = !m_wndToolBar.IsVisible();
    ShowControlBar(&m_wndToolBar, visible, FALSE);
    RecalcLayout();
    WriteBarSetting(kToolbarKey, visible);
}

void CMainFrame::OnViewStatusBar() {
    KVL_TRACE();
    const bool visible = !m_wndStatusBar.IsVisible();
    m_wndStatusBar.ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    // ShowWindow alone does not move the other windows; the new layout gives the bar's strip to
    // the client area or takes it back.
    RecalcLayout();
    WriteBarSetting(kStatusBarKey, visible);
}

void CMainFrame::OnWindowNewplan() {
    KVL_TRACE();
    CKVLApp* app = GetKVLApp();
    OpenNewView(app ? app->GetPlanTemplate() : nullptr);
}

void CMainFrame::OnWindowNewcross() {
    KVL_TRACE();
    CKVLApp* app = GetKVLApp();
    OpenNewView(app ? app->GetCrossSectionTemplate() : nullptr);
}

void CMainFrame::OnUpdateNewView(CCmdUI* ui) {
    CMDIChildWnd* active = MDIGetActive();
    const auto* doc = active ? dynamic_cast<const CKVLDoc*>(active->GetActiveDocument()) : nullptr;
    ui->Enable(doc && doc->HasGrid());
}

// Returns silently for a CKVLDoc without a grid, but shows the failure message when the child,
// document, template or new frame is missing. A null document gets past the grid test, since its
// cast is null too, and so reaches the message.
void CMainFrame::OpenNewView(CMultiDocTemplate* docTemplate) {
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    // A document without a grid has nothing that another view could show.
    if (const auto* kvl = dynamic_cast<const CKVLDoc*>(doc); kvl && !kvl->HasGrid())
        return;
    CFrameWnd* frame = doc && docTemplate ? docTemplate->CreateNewFrame(doc, active) : nullptr;
    if (!frame) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    docTemplate->InitialUpdateFrame(frame, doc, TRUE);
}

void CMainFrame::OnOpenPlanView() {
    KVL_TRACE();
    OnWindowNewplan();
    CMDIChildWnd* active = MDIGetActive();
    CDocument* doc = active ? active->GetActiveDocument() : nullptr;
    // The main window is reached from the document's first view: the view's parent frame is the
    // child window, whose own parent frame is the main one. A null at one step skips the tiling.
    POSITION position = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* first = position ? doc->GetNextView(position) : nullptr;
    CFrameWnd* childFrame = first ? first->GetParentFrame() : nullptr;
    // Posted, not sent, so the tiling runs from the message loop after this handler has returned.
    if (CFrameWnd* mainFrame = childFrame ? childFrame->GetParentFrame() : nullptr)
        mainFrame->PostMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ);
}

void CMainFrame::OnHelpContactinfo() {
    KVL_TRACE();
    ::MessageBox(m_hWnd, kContactText, kContactCaption, MB_ICONINFORMATION);
}

void CMainFrame::OnClose() {
    KVL_TRACE();
    // Set before the base handler, so code that runs during closing already sees IsClosing() true.
    m_closing = true;
    CMDIFrameWnd::OnClose();
}
