#pragma once
// The framework's application object: start (InitInstance), the event loop (Run) and the end
// (ExitInstance); its document templates, the recent-file list in the profile, the command line
// and the commands every program shares (File New, the recent files, Exit).

#include "platform/gui/CCmdTarget.h"
#include "platform/gui/Cursor.h"
#include "platform/win/CWinAppBase.h"

#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;

class CWinApp : public CCmdTarget, public CWinAppBase {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    // FALSE ends the program.
    virtual BOOL InitInstance();
    // The event loop, until the main window is gone; then ExitInstance, whose result it returns.
    virtual int Run();
    virtual int ExitInstance();

    void SetCommandLine(int argc, char** argv);
    void ParseCommandLine(CCommandLineInfo& info);
    // Opens the file the command line names; FileNew makes a new document.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    void EnableShellOpen() {}

    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(LPCTSTR path);

    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    // A document already open is activated; otherwise the first template opens the file.
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    void CloseAllDocuments(BOOL endSession);

    HCURSOR LoadCursor(UINT resourceId) const;
    HCURSOR LoadStandardCursor(LPCTSTR name) const;

    HWND GetMainWindowHandle() const override;
    // Called when the main window is destroyed: the event loop ends.
    void OnMainWindowDestroyed();

    void OnFileNew();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    std::vector<CDocTemplate*> m_templates;
    std::vector<std::string> m_arguments;
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Starts the toolkit with the program's arguments and runs the application object; a start
// that failed ends with a code other than 0.
int AfxWinMain(int argc, char** argv);
