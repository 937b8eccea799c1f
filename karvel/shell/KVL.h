#pragma once
// The application object: starts the program, owns the services that every part reaches
// through it (settings store, program font, busy indicator, usage clock, program folder,
// version strings, temporary-file word) and ends them at exit.

#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/BusyIndicator.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/PrgFont.h"
#include "karvel/runtime/UsageClock.h"

#include "karvel/views/ViewAppServices.h"

#include "platform/gui/CWinApp.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CMultiDocTemplate;

class CKVLApp : public CWinApp, public IAppServices, public IViewAppServices {
public:
    CKVLApp();
    // Ends any open busy bracket.
    ~CKVLApp() override;

    // FALSE ends the program; ExitInstance is still called. A project named on the command
    // line is opened; nothing else makes a document.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The template through which every project opens (cross-section view), and the one that
    // adds plan views to an open document.
    CMultiDocTemplate* GetCrossSectionTemplate() const { return m_pCrossSectionTemplate; }
    CMultiDocTemplate* GetPlanTemplate() const { return m_pPlanTemplate; }
    // The mouse tool shared by every view; 0 also shows the coordinate-copy hint in the status bar.
    int GetMouseMode() const override { return m_mouseMode; }
    void SetMouseMode(int mode) override;
    // The settings dialog of the view's document, run to its end.
    void RunViewSettings(CKVLView* view, bool crossSectionPage) override;
    // Runs another program (its path first, then its arguments, never through a shell) and
    // waits for its end with the main window hidden. False, after telling the user, when it
    // cannot be started.
    bool RunAndWait(const std::vector<std::string>& arguments);

    CString& GetAppFolder(CString& out) const;
    INIAccess* GetIniAccess() override { return &m_iniAccess; }
    int GetTempFilesFlags() const override { return m_tempFiles; }
    CPrgFont* GetPrgFont() override { return &m_prgFont; }
    CBusyIndicator* GetBusyIndicator() override { return m_pBusyIndicator; }
    CUsageClock* GetUsageClock() { return &m_usageClock; }
    CString& GetInternalName(CString& out) const { return out = m_internalName; }
    CString& GetSoftwareDip(CString& out) const { return out = m_softwareDip; }
    CString& GetProductVersion(CString& out) const { return out = m_productVersion; }

    void OnAppAbout();
    void OnFileOpen();
    void OnFileNewQSF();
    void OnHelpFinder();
    void OnViewFont();
    void OnAdvancedfileoptionsRestoredefaultsettings();
    void OnAdvancedfileoptionsRemovekarvel();
    void OnCleanOnExit();
    void OnUpdateCleanOnExit(CCmdUI* ui);

private:
    // "Unable to display help file." with the last error and the manual's path.
    void ShowHelpError();
    void CreateTemplates();
    bool CreateMainFrame();
    CString CreateIniPath() const;
    bool ReadVersionStrings();

    CMultiDocTemplate* m_pCrossSectionTemplate = nullptr;
    CMultiDocTemplate* m_pPlanTemplate = nullptr;
    CPrgFont m_prgFont;
    CBusyIndicator* m_pBusyIndicator;
    CUsageClock m_usageClock;
    int m_mouseMode = 0;
    CString m_internalName;
    CString m_softwareDip;
    CString m_productVersion;
    INIAccess m_iniAccess;
    CString m_appFolder;
    int m_tempFiles = 3;

    DECLARE_MESSAGE_MAP()
};

// The running application object; null when none runs (tools and tests without one).
CKVLApp* GetKVLApp();
// Start-up check: at least one colour-map file in the program folder's colour-map folder;
// otherwise the user is told and the result is false.
bool CheckColourMapFolder();
// The major number of the product version in a program's version block; -1 when it has none.
int GetFileMajorVersion(const char* file);
