#pragma once
// A small program on the framework: one document kind opened through two templates (the second
// adds views), a view that logs what reaches it, MDI frames, and its resource tables.

#include "platform/gui/CDocument.h"
#include "platform/gui/CMDIChildWnd.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CStatusBar.h"
#include "platform/gui/CToolBar.h"
#include "platform/gui/CView.h"
#include "platform/gui/CWinApp.h"

#include <string>
#include <vector>

namespace test_app {

constexpr UINT kMainResource = 128;
constexpr UINT kDocResource = 129;
constexpr UINT kDocCommand = 900;  // handled by the document
constexpr UINT kViewCommand = 901; // handled by the view; posts two more
constexpr UINT kPostedA = 902;
constexpr UINT kPostedB = 903;
constexpr UINT kUnhandled = 904;      // no handler anywhere
constexpr UINT kSharedCommand = 1281; // the view takes it only from its own window
constexpr UINT kFill = RGB(200, 40, 30);

// What reached the program, in order.
std::vector<std::string>& Log();
void RegisterResources();

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    void OnDocCommand();
    void OnShared();
    DECLARE_MESSAGE_MAP()
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC* dc) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    int m_number = 0;

protected:
    void OnViewCommand();
    void OnPosted(UINT id);
    DECLARE_MESSAGE_MAP()
};

class ChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ChildFrame)
};

class MainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(MainFrame)
public:
    CStatusBar m_statusBar;
    CToolBar m_toolBar;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("KarvelFrameworkTest") {}
    BOOL InitInstance() override;
    CMultiDocTemplate* m_first = nullptr;
    CMultiDocTemplate* m_second = nullptr;
};

} // namespace test_app
