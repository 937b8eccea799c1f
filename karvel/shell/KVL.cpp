#include "karvel/shell/KVL.h"

#include "karvel/doc/HelpErrorPrompt.h"
#include "karvel/shell/DataProcessingDlg.h"
#include "karvel/shell/GridSelectionDlg.h"
#include "karvel/shell/HelpErrDlg.h"
#include "karvel/shell/ProjectSummaryView.h"

#include "karvel/doc/KVLDoc.h"

#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"
#include "karvel/runtime/VersionInfo.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCommandLineInfo.h"
#include "platform/gui/CMDIChildWnd.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/ResourceTable.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/LastError.h"
#include "platform/win/ProcessRunner.h"
#include "platform/win/WinPath.h"
#include "platform/win/WinTime.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
constexpr const char* kCompanyFolder = "Korvane";
constexpr const char* kIniName = "kvl.ini";
constexpr int kPollMs = 10;
constexpr UINT kMainResource = 128;
constexpr UINT kDocResource = 129;
constexpr UINT kAppTitleString = 57344;

// No filter and no extension: projects are never opened through the framework's own dialogs.
void RegisterStrings() {
    ResourceTable::AddStrings({{kMainResource, "Karvel"},
                               {kDocResource, "\nKVL\nKVL\n\n\nKVL.Document\nKVL.Document"},
                               {kAppTitleString, "Karvel"}});
}

// The command line as the user would type it, for messages.
CString CommandLineText(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        const bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        text += quote ? '"' + argument + '"' : argument;
    }
    return CString(text.c_str());
}

bool IsColourMapFile(const std::filesystem::directory_entry& entry) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cmp" && entry.is_regular_file();
}

} // namespace

CKVLApp::CKVLApp() : m_pBusyIndicator(new CBusyIndicator) {
    KVL_TRACE();
}

CKVLApp::~CKVLApp() {
    delete m_pBusyIndicator;
}

BOOL CKVLApp::InitInstance() {
    KVL_TRACE();
    m_appFolder = KnownFolders::ProgramFolder().c_str();
    if (!CWinApp::InitInstance())
        return FALSE;
    RegisterStrings();
    CGridSelectionDlg::Install();
    CDataProcessingDlg::Install();
    ResourceTable::AddDialog(CHelpErrDlg::IDD, CHelpErrDlg::Template());
    // The document reports a file the desktop could not show (a KMZ export) in this dialog.
    HelpErrorPrompt::Install(
        [](const char* heading, const char* detail, const char* explanation, const char* link) {
            CHelpErrDlg(nullptr, heading, detail, explanation, link).DoModal();
        });
    SetRegistryKey(kProfileKey);
    LoadStdProfileSettings(4);
    CreateTemplates();

    const CString iniPath = CreateIniPath();
    m_iniAccess.Initialize(iniPath, true);
    LOGFONTA font{};
    if (m_iniAccess.GetFont()->GetLogFont(&font))
        m_prgFont.Recreate(&font);
    m_tempFiles = m_iniAccess.ReadIni("General", "TempFiles", 3);

    if (!CreateMainFrame())
        return FALSE;
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    while (m_usageClock.SetState(1) != 1)
        Sleep(kPollMs);
    delete g_pCodeLogger;
    g_pCodeLogger = new CCodeLogger(iniPath, "", &m_usageClock);

    if (!ReadVersionStrings()) {
        AfxMessageBox("Unable to retrieve File Properties", MB_ICONERROR);
        return FALSE;
    }
    if (!CheckColourMapFolder())
        return FALSE;
    // Only a project named on the command line is opened: the program starts without a document.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen && !ProcessShellCommand(commandLine))
        return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CKVLApp::CreateTemplates() {
    // Until the views exist, both templates show the project summary.
    m_pCrossSectionTemplate =
        new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CMDIChildWnd),
                              RUNTIME_CLASS(CProjectSummaryView));
    AddDocTemplate(m_pCrossSectionTemplate);
    m_pPlanTemplate = new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CProjectSummaryView));
    AddDocTemplate(m_pPlanTemplate);
}

bool CKVLApp::CreateMainFrame() {
    auto* frame = new CMDIFrameWnd;
    // A frame that fails to load deletes itself.
    if (!frame->LoadFrame(kMainResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return false;
    m_pMainWnd = frame;
    frame->DragAcceptFiles();
    EnableShellOpen();
    return true;
}

int CKVLApp::ExitInstance() {
    KVL_TRACE();
    // Nothing may be traced once the log is written.
    delete g_pCodeLogger;
    g_pCodeLogger = nullptr;
    while (m_usageClock.SetState(-1) != 0)
        Sleep(kPollMs);
    return CWinApp::ExitInstance();
}

void CKVLApp::SetMouseMode(int mode) {
    m_mouseMode = mode;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (mode == 0 && frame)
        frame->SetMessageText("Copy coordinates with F8/Shift-F8 ->");
}

bool CKVLApp::RunAndWait(const std::vector<std::string>& arguments) {
    KVL_TRACE();
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_HIDE);
    const DWORD error = ProcessRunner::RunAndWait(arguments);
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    if (error == ERROR_SUCCESS)
        return true;
    CString text;
    text.Format("CreateProcess failed (%d).\n%s", int(error), CommandLineText(arguments).GetString());
    AfxMessageBox(text);
    return false;
}

CString& CKVLApp::GetAppFolder(CString& out) const {
    return out = m_appFolder;
}

CString CKVLApp::CreateIniPath() const {
    const std::string programName = std::filesystem::path(KnownFolders::ProgramPath()).stem().string();
    const std::string folder = KnownFolders::LocalAppData() + "/" + kCompanyFolder + "/" + programName;
    WinPath::CreateFolders(folder.c_str());
    return CString((folder + "/" + kIniName).c_str());
}

bool CKVLApp::ReadVersionStrings() {
    CVersionInfo info;
    if (info.Load() < 0)
        return false;
    return info.GetString("InternalName", m_internalName) == 1 &&
           info.GetString("Software DIP", m_softwareDip) == 1 &&
           info.GetString("ProductVersion", m_productVersion) == 1;
}

CKVLApp* GetKVLApp() {
    return dynamic_cast<CKVLApp*>(CWinAppBase::Current());
}

int GetFileMajorVersion(const char* file) {
    CVersionInfo info;
    if (info.Load(file) < 0)
        return -1;
    return info.GetProductVersion()[3];
}

bool CheckColourMapFolder() {
    CString colourMaps;
    GetColourMapFolder(colourMaps);
    const std::string folder = WinPath::Resolve(colourMaps);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsColourMapFile(entry))
            return true;
    }
    AfxMessageBox("Colour Map files not found in ColMap directory\nRe-Install application...", MB_ICONERROR);
    return false;
}
