/*
 * Takes the program from its arguments to its exit code and keeps the document templates and the
 * recent-file list. AfxWinMain finds the application object, hands it the arguments and calls
 * InitInstance, then Run; a failed start still goes through ExitInstance. Destroying the main
 * window ends the event loop through OnMainWindowDestroyed. Opening a path looks for an already
 * open document in the templates before the first template is asked to load it.
 */
#include "platform/gui/CWinApp.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CCommandLineInfo.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CRecentFileList.h"
#include "platform/gui/CView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/InputState.h"

#include <cstdio>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FIRST, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) : CWinAppBase(appName) {}

// The templates are owned here: what AddDocTemplate receives must come from new and be deleted
// nowhere else. Each one's documents are closed while it still exists.
CWinApp::~CWinApp() {
    for (CDocTemplate* docTemplate : m_templates) {
        docTemplate->CloseAllDocuments(TRUE);
        delete docTemplate;
    }
    delete m_pRecentFileList;
}

BOOL CWinApp::InitInstance() {
    // The toolkit would stop the process without a display; a clear failure is better.
    if (!GuiApplication::HasDisplay()) {
        std::fprintf(stderr, "%s: no display to show the program on (DISPLAY is not set)\n",
                     static_cast<const char*>(GetAppName()));
        return FALSE;
    }
    GuiApplication::Ensure();
    InputState::Instance().Install();
    return TRUE;
}

int CWinApp::Run() {
    // Without a main window nothing here would end the loop, so it is not entered.
    if (m_pMainWnd)
        GuiApplication::Exec();
    return ExitInstance();
}

// An override has to call this one, or the recent files are not saved and the input state stays
// installed.
int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    InputState::Instance().Uninstall();
    return 0;
}

void CWinApp::SetCommandLine(int argc, char** argv) {
    // Leaves out the program's name; the min keeps the start from passing the end when argc is 0.
    m_arguments.assign(argv + std::min(argc, 1), argv + argc);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    for (std::size_t i = 0; i < m_arguments.size(); ++i) {
        const std::string& argument = m_arguments[i];
        // A path can begin with a slash too, so a second slash rules out a flag: "/p" is a flag,
        // "/home/a.txt" is not. A lone "-" is no flag either. ParseParam gets a flag without its
        // leading mark.
        const bool flag = !argument.empty() && (argument[0] == '-' || argument[0] == '/') &&
                          argument.size() > 1 && argument.find('/', 1) == std::string::npos;
        info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag, i + 1 == m_arguments.size());
    }
}

// Only a failed open gives FALSE; the result of making a new document is not looked at.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles) {
    // A repeated call starts over from the profile. With 0 the pointer stays null, which the other
    // methods take as having no list.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (maxRecentFiles == 0)
        return;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(maxRecentFiles));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::AddToRecentFileList(LPCTSTR path) {
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(path);
    // Written at once, so that the list survives an abrupt end.
    m_pRecentFileList->WriteList();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    if (docTemplate)
        m_templates.push_back(docTemplate);
}

// A POSITION here is the index plus 1, so that the first template differs from null, the end mark.
POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const {
    // A null position wraps to a huge index, which is why it is tested before the index is used.
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_templates.size()) {
        position = nullptr;
        return nullptr;
    }
    // With three templates, position 1 returns the first and becomes 2; position 3 returns the
    // last and becomes null.
    position = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templates[index];
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR path) {
    if (m_templates.empty() || !path)
        return nullptr;
    for (CDocTemplate* docTemplate : m_templates) {
        CDocument* open = docTemplate->FindOpenDocument(path);
        if (!open)
            continue;
        // One view is enough to find the frame. A document without views is still returned, just
        // not activated.
        POSITION position = open->GetFirstViewPosition();
        if (CView* view = open->GetNextView(position)) {
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        }
        return open;
    }
    return m_templates.front()->OpenDocumentFile(path);
}

void CWinApp::CloseAllDocuments(BOOL endSession) {
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

HCURSOR CWinApp::LoadCursor(UINT resourceId) const {
    return ::LoadCursor(reinterpret_cast<HANDLE>(const_cast<CWinApp*>(this)), MAKEINTRESOURCE(resourceId));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const {
    return ::LoadCursor(nullptr, name);
}

HWND CWinApp::GetMainWindowHandle() const {
    return m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : CWinAppBase::GetMainWindowHandle();
}

void CWinApp::OnMainWindowDestroyed() {
    // Cleared before quitting, so that AfxGetMainWnd gives null from here on and not a destroyed
    // window.
    m_pMainWnd = nullptr;
    GuiApplication::Quit(0);
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit() {
    // Sends a close message instead of destroying the window, so that its own close handling runs.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT id) {
    if (!m_pRecentFileList)
        return FALSE;
    // With ID_FILE_MRU_FIRST at 57616, id 57618 is index 2. Ids beyond the filled part of the list
    // are refused below.
    const int index = int(id - ID_FILE_MRU_FIRST);
    if (index < 0 || index >= m_pRecentFileList->GetCount())
        return FALSE;
    // A copy, because a reference into the list would not survive an Add made while the file
    // opens.
    const CString path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path))
        return TRUE;
    // A file that cannot be opened any more leaves the list.
    m_pRecentFileList->Remove(index);
    m_pRecentFileList->WriteList();
    return FALSE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
    ui->Enable(m_pRecentFileList && m_pRecentFileList->GetCount() > 0);
}

// Null when there is no current application or it is not a CWinApp.
CWinApp* AfxGetApp() {
    return dynamic_cast<CWinApp*>(CWinAppBase::Current());
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    // A local of this function, so the toolkit outlives InitInstance, Run and ExitInstance.
    GuiApplication toolkit(argc, argv);
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetCommandLine(argc, argv);
    if (!app->InitInstance()) {
        // InitInstance may have made the window before it failed.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        // A start that failed is not a success to whoever started the program.
        const int code = app->ExitInstance();
        // An exit code of 0 turns into 1, while a code such as 3 is kept.
        return code != 0 ? code : 1;
    }
    return app->Run();
}
