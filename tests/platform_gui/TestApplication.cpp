/*
 * Builds a small MDI program for the framework's tests: its resource tables, a document, a view,
 * the frames and the application that joins them. Handlers in the document and the view write to
 * one shared log, so a test can tell from it which object a command reached and in what order.
 * RegisterResources has to run before InitInstance, because the frame, the bars and the templates
 * find their menus and strings by id in those tables.
 */
#include "TestApplication.h"

#include "platform/gui/CCommandLineInfo.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/ResourceTable.h"

namespace test_app {

// One list for the whole process, created at the first call. Nothing here empties it, so entries
// from an earlier test stay until a test clears them.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

void RegisterResources() {
    // Starts from empty tables, so a second registration does not add to the first.
    ResourceTable::Clear();
    // The first number of a row is its depth: 0 opens a menu and 1 is an entry in it. The text
    // after a tab is only a label; the key itself works through the accelerator table.
    ResourceTable::AddMenu({kMainResource,
                            {{0, "&File", 0},
                             {1, "&Open...\tCtrl+O", ID_FILE_OPEN},
                             {1, nullptr, 0},
                             {1, "Recent File", ID_FILE_MRU_FIRST},
                             {1, "E&xit", ID_APP_EXIT}}});
    ResourceTable::AddMenu({kDocResource,
                            {{0, "&File", 0},
                             {1, "E&xit", ID_APP_EXIT},
                             {0, "&Test", 0},
                             {1, "&Document\tCtrl+D", kDocCommand},
                             {1, "&View", kViewCommand},
                             {1, "&Nothing", kUnhandled},
                             {0, "&Window", 0},
                             {1, "&Tile Horizontally", ID_WINDOW_TILE_HORZ}}});
    ResourceTable::AddAccelerators({kDocResource, {{FVIRTKEY | FCONTROL, 'D', WORD(kDocCommand)}}});
    // The same key is registered under the main frame's id, so it is also known there and not just
    // in the document's table.
    ResourceTable::AddAccelerators({kMainResource, {{FVIRTKEY | FCONTROL, 'D', WORD(kDocCommand)}}});
    ResourceTable::AddToolBar({kMainResource, 19, 18, {kDocCommand, ID_SEPARATOR, kUnhandled}});
    // A command's string holds the status bar text, a line break and the tooltip. The document's
    // string is a list of fields cut at line breaks, so an empty field must keep its break or the
    // later ones move up.
    ResourceTable::AddStrings({{kMainResource, "Test Program"},
                               {kDocResource, "\nTST\nTST\n\n\nTST.Document\nTST.Document"},
                               {kDocCommand, "Run the document's command\nDocument command"},
                               {kUnhandled, "Nobody handles this\nNothing"},
                               {AFX_IDS_IDLEMESSAGE, "Ready"},
                               {32857, "General information pane"}});
    ResourceTable::AddCursor({148, 1, 1, {"XXX", "X.X", "XXX"}});
}

IMPLEMENT_DYNCREATE(TestDoc, CDocument)

BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(kDocCommand, &TestDoc::OnDocCommand)
ON_COMMAND(kSharedCommand, &TestDoc::OnShared)
END_MESSAGE_MAP()

void TestDoc::OnDocCommand() {
    Log().push_back("doc command");
}

// The view logs the same id as "view 1281", so the log shows which of the two took the command.
void TestDoc::OnShared() {
    Log().push_back("doc 1281");
}

IMPLEMENT_DYNCREATE(TestView, CView)

BEGIN_MESSAGE_MAP(TestView, CView)
ON_COMMAND(kViewCommand, &TestView::OnViewCommand)
ON_COMMAND_RANGE(kPostedA, kPostedB, &TestView::OnPosted)
END_MESSAGE_MAP()

void TestView::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    // Covers x from 10 to 49 and y from 10 to 39, counted from the view's corner.
    dc->FillSolidRect(10, 10, 40, 30, kFill);
}

void TestView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    // The number tells apart several views that receive the same update.
    Log().push_back("update " + std::to_string(m_number) + " hint " + std::to_string(hint));
    CView::OnUpdate(sender, hint, hintObject);
}

BOOL TestView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // The shared id is the view's own only when it was posted to this view's window.
    const MSG* current = GetCurrentMessage();
    // A command posted to the main window carries that window's handle, so the test fails here and
    // the base class routes the id on, where the document can take it.
    if (id == kSharedCommand && code == CN_COMMAND && current && current->hwnd == m_hWnd) {
        // With handlerInfo given the caller only asks whether a handler exists, so nothing may be
        // logged as run.
        if (!handlerInfo)
            Log().push_back("view 1281");
        return TRUE;
    }
    return CView::OnCmdMsg(id, code, extra, handlerInfo);
}

void TestView::OnViewCommand() {
    Log().push_back("view command begins");
    CWnd* main = AfxGetMainWnd();
    // Posting only queues the message, so "posted 902" and "posted 903" appear in the log after
    // "view command ends".
    main->PostMessage(WM_COMMAND, kPostedA);
    main->PostMessage(WM_COMMAND, kPostedB);
    Log().push_back("view command ends");
}

// Serves the whole range from kPostedA to kPostedB, so an id placed between them would arrive here
// too.
void TestView::OnPosted(UINT id) {
    Log().push_back("posted " + std::to_string(id));
}

IMPLEMENT_DYNCREATE(ChildFrame, CMDIChildWnd)

IMPLEMENT_DYNAMIC(MainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(MainFrame, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int MainFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, 32857};
    // The order matters: a bar must be created before its buttons or panes are loaded. The first
    // failure skips the rest, and -1 makes the creation of the frame fail.
    if (!m_toolBar.CreateEx(this) || !m_toolBar.LoadToolBar(kMainResource) || !m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(indicators, 2))
        return -1;
    return 0;
}

BOOL TestApp::InitInstance() {
    CWinApp::InitInstance();
    // Must come before the next call, which reads the recent files from the place chosen here.
    SetRegistryKey("Karvel Tests");
    LoadStdProfileSettings(4);
    // The application takes over the template in AddDocTemplate, so the member is only a way for
    // tests to reach it and must not be deleted.
    m_first = new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(ChildFrame),
                                    RUNTIME_CLASS(TestView));
    AddDocTemplate(m_first);
    m_second = new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(ChildFrame),
                                     RUNTIME_CLASS(TestView));
    AddDocTemplate(m_second);
    auto* frame = new MainFrame;
    if (!frame->LoadFrame(kMainResource))
        return FALSE;
    m_pMainWnd = frame;
    frame->DragAcceptFiles();
    CCommandLineInfo info;
    ParseCommandLine(info);
    // Only a file named on the command line is opened; a plain start leaves the frame without a
    // document. The templates and the main window must already be set, since opening uses both.
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen && !ProcessShellCommand(info))
        return FALSE;
    frame->ShowWindow(SW_SHOW);
    frame->MoveWindow(0, 0, 900, 700);
    return TRUE;
}

} // namespace test_app
