/*
 * Starts the application, answers the commands that need no open document and shuts it down again.
 * InitInstance registers resources and hooks, reads the settings, creates the frame, starts the
 * usage clock and the log, and checks the installation before the window is shown. ExitInstance
 * undoes the log and the clock in reverse order. The commands share the ini settings, the
 * application folder and RunAndWait, which hides the main window while another program runs.
 */
#include "karvel/shell/KVL.h"

#include "karvel/doc/HelpErrorPrompt.h"
#include "karvel/shell/AboutDlg.h"
#include "karvel/shell/BundledEditor.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/shell/DataProcessingDlg.h"
#include "karvel/shell/EditorLocator.h"
#include "karvel/shell/FrameResources.h"
#include "karvel/shell/GridSelectionDlg.h"
#include "karvel/shell/HelpErrDlg.h"
#include "karvel/shell/MainFrm.h"
#include "karvel/shell/SCFileDialog.h"
#include "karvel/shell/SettingsDlg.h"
#include "karvel/views/KVLCrossSectionView.h"
#include "karvel/views/KVLPlanView.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/doc/ProjectEditor.h"

#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"
#include "karvel/runtime/RegistryValues.h"
#include "karvel/runtime/VersionInfo.h"
#include "karvel/views/KVLView.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CCommandLineInfo.h"
#include "platform/gui/CFontDialog.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/ShellExecute.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/LastError.h"
#include "platform/win/ProcessRunner.h"
#include "platform/win/WinPath.h"
#include "platform/win/WinTime.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Commands of the application (menu ids of the frames); New and Open are the framework's.
constexpr UINT ID_APP_ABOUT = 57664;
// These ids must match the menu rows and prompts in FrameResources.cpp; a number that differs
// leaves its menu item without a handler.
constexpr UINT ID_FILE_NEW_QSF = 32803;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_VIEW_FONT = 32855;
constexpr UINT ID_RESTORE_DEFAULT_SETTINGS = 32875;
constexpr UINT ID_REMOVE_KARVEL_PROCESSING = 32883;
constexpr UINT ID_CLEAN_ON_EXIT = 32884;

constexpr const char* kManual = "MANUAL/KarvelHelp.pdf";
constexpr const char* kPdfReaderPage = "https://pdfreaders.org/";
constexpr const char* kProjectFilter = "QSF file|*.qsf||";
constexpr const char* kQsfAccessError = "An error occured while accessing QSF file.\nOperation aborted.\n";
constexpr int kLastShellError = 32;

constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
constexpr const char* kCompanyFolder = "Korvane";
constexpr const char* kIniName = "kvl.ini";
constexpr int kPollMs = 10;
constexpr UINT kMainResource = 128;
constexpr UINT kDocResource = 129;
constexpr UINT kAppTitleString = 57344;

// No filter and no extension: projects are never opened through the framework's own dialogs.
void RegisterStrings() {
    // The document string has seven fields divided by line breaks: window title, document name,
    // name for File New, filter text, filter extension, registry type id and registry type name.
    // Empty fields still need their line break, or the later ones move up.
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
        // An argument that is empty or holds a blank is put in quotes, so {"/opt/my editor",
        // "new"} reads "/opt/my editor" new. Quotes inside an argument are not escaped, so the
        // text is for display and not for starting a program.
        const bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        text += quote ? '"' + argument + '"' : argument;
    }
    return CString(text.c_str());
}

bool IsColourMapFile(const std::filesystem::directory_entry& entry) {
    std::string extension = entry.path().extension().string();
    // The extension is lowered first, so "Rain.CMP" is accepted like "rain.cmp". The unsigned char
    // matters because tolower is undefined for negative values, which plain char can yield for
    // non-ASCII letters.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cmp" && entry.is_regular_file();
}

} // namespace

// File New goes straight to the framework's handler, while File Open has its own so that it can
// use the program's file dialog. Clean on Exit has two entries: one toggles the setting, the other
// sets the check mark.
BEGIN_MESSAGE_MAP(CKVLApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CKVLApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CKVLApp::OnFileOpen)
ON_COMMAND(ID_FILE_NEW_QSF, &CKVLApp::OnFileNewQSF)
ON_COMMAND(ID_HELP_FINDER, &CKVLApp::OnHelpFinder)
ON_COMMAND(ID_VIEW_FONT, &CKVLApp::OnViewFont)
ON_COMMAND(ID_RESTORE_DEFAULT_SETTINGS, &CKVLApp::OnAdvancedfileoptionsRestoredefaultsettings)
ON_COMMAND(ID_REMOVE_KARVEL_PROCESSING, &CKVLApp::OnAdvancedfileoptionsRemovekarvel)
ON_COMMAND(ID_CLEAN_ON_EXIT, &CKVLApp::OnCleanOnExit)
ON_UPDATE_COMMAND_UI(ID_CLEAN_ON_EXIT, &CKVLApp::OnUpdateCleanOnExit)
END_MESSAGE_MAP()

CKVLApp::CKVLApp() : m_pBusyIndicator(new CBusyIndicator) {
    KVL_TRACE();
}

CKVLApp::~CKVLApp() {
    delete m_pBusyIndicator;
}

BOOL CKVLApp::InitInstance() {
    KVL_TRACE();
    // Set before anything else because RegisterBundledEditor and the help command read it.
    m_appFolder = KnownFolders::ProgramFolder().c_str();
    if (!CWinApp::InitInstance())
        return FALSE;
    // Strings, menus and dialog templates are looked up by id, so they all have to be registered
    // before the frame is created below.
    RegisterStrings();
    RegisterFrameResources();
    CGridSelectionDlg::Install();
    CDataProcessingDlg::Install();
    CSettingsDlg::Install();
    ResourceTable::AddDialog(CHelpErrDlg::IDD, CHelpErrDlg::Template());
    // The document reports a file the desktop could not show (a KMZ export) in this dialog.
    HelpErrorPrompt::Install(
        [](const char* heading, const char* detail, const char* explanation, const char* link) {
            CHelpErrDlg(nullptr, heading, detail, explanation, link).DoModal();
        });
    // The document edits its project in the editor the registry names or the user locates.
    ProjectEditor::Install([](const std::string& argument) {
        CKVLApp* app = GetKVLApp();
        // The version check is off here, so a recorded editor of whatever version may edit a
        // project; only OnFileNewQSF asks for it. Without an application object the hook reports
        // false.
        return app && CEditorLocator::Run(argument, false, [app](const std::vector<std::string>& arguments) {
                   return app->RunAndWait(arguments);
               });
    });
    // The key has to be set before the next call, which reads the list of recent files from it; 4
    // is the number of files kept.
    SetRegistryKey(kProfileKey);
    LoadStdProfileSettings(4);
    CreateTemplates();

    const CString iniPath = CreateIniPath();
    m_iniAccess.Initialize(iniPath, true);
    LOGFONTA font{};
    // Without a stored font the program font stays as it was constructed.
    if (m_iniAccess.GetFont()->GetLogFont(&font))
        m_prgFont.Recreate(&font);
    m_tempFiles =
        m_iniAccess.ReadIni("General", "TempFiles", 3, 0, kTempFilesCache | kTempFilesKeep | kTempFilesAll);
    RegisterBundledEditor(m_appFolder);

    if (!CreateMainFrame())
        return FALSE;
    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);

    // Asks the clock every 10 ms until it reports state 1, without a time limit. The log created
    // next receives a pointer to this clock, so the clock has to be started first.
    while (m_usageClock.SetState(1) != 1)
        Sleep(kPollMs);
    delete g_pCodeLogger;
    g_pCodeLogger = new CCodeLogger(iniPath, "", &m_usageClock);

    if (!ReadVersionStrings()) {
        AfxMessageBox("Unable to retrieve File Properties", MB_ICONERROR);
        return FALSE;
    }
    // The check shows its own message, so none is needed here.
    if (!CheckColourMapFolder())
        return FALSE;
    // Only a project named on the command line is opened: the program starts without a document.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen && !ProcessShellCommand(commandLine))
        return FALSE;
    // The frame has existed since CreateMainFrame but is shown only now, after the checks that may
    // still end the start.
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CKVLApp::CreateTemplates() {
    // Both templates pair the same document class with a different view, so one project can have
    // windows of either kind. AddDocTemplate hands the objects to the framework, which deletes
    // them; the members are only for access and must not be deleted.
    m_pCrossSectionTemplate =
        new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CChildFrame),
                              RUNTIME_CLASS(CKVLCrossSectionView));
    AddDocTemplate(m_pCrossSectionTemplate);
    m_pPlanTemplate = new CMultiDocTemplate(kDocResource, RUNTIME_CLASS(CKVLDoc), RUNTIME_CLASS(CChildFrame),
                                            RUNTIME_CLASS(CKVLPlanView));
    AddDocTemplate(m_pPlanTemplate);
}

bool CKVLApp::CreateMainFrame() {
    auto* frame = new CMainFrame;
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
    // The counterpart of the wait in InitInstance: -1 is requested until the clock reports 0. The
    // log holds a pointer to the clock, so it is deleted before this.
    while (m_usageClock.SetState(-1) != 0)
        Sleep(kPollMs);
    return CWinApp::ExitInstance();
}

void CKVLApp::RunViewSettings(CKVLView* view, bool crossSectionPage) {
    KVL_TRACE();
    CSettingsDlg dialog;
    dialog.Init(view->GetDocument(), view, crossSectionPage, nullptr);
    dialog.DoModal();
}

void CKVLApp::SetMouseMode(int mode) {
    m_mouseMode = mode;
    // The cast gives null when there is no main window, so a mode can be set before the frame
    // exists. Only mode 0 puts the hint about copying coordinates in the status bar.
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (mode == 0 && frame)
        frame->SetMessageText("Copy coordinates with F8/Shift-F8 ->");
}

bool CKVLApp::RunAndWait(const std::vector<std::string>& arguments) {
    KVL_TRACE();
    // The main window is hidden while the other program runs and shown again whatever the outcome,
    // before an error message can appear. The null tests allow a call before the frame exists.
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
    // The folder is named after the program file without its extension, so a copy of the program
    // under another name keeps its own settings.
    const std::string programName = std::filesystem::path(KnownFolders::ProgramPath()).stem().string();
    const std::string folder = KnownFolders::LocalAppData() + "/" + kCompanyFolder + "/" + programName;
    // The folder is created here because a settings file cannot be written into a missing one.
    // Restoring the defaults calls this method again and so gets the same path as the start did.
    WinPath::CreateFolders(folder.c_str());
    return CString((folder + "/" + kIniName).c_str());
}

bool CKVLApp::ReadVersionStrings() {
    CVersionInfo info;
    if (info.Load() < 0)
        return false;
    // Only a return of 1 counts as found. The chain stops at the first missing string, so after a
    // failure some members may be filled and others not.
    return info.GetString("InternalName", m_internalName) == 1 &&
           info.GetString("Software DIP", m_softwareDip) == 1 &&
           info.GetString("ProductVersion", m_productVersion) == 1;
}

void CKVLApp::OnAppAbout() {
    KVL_TRACE();
    CAboutDlg about;
    about.DoModal();
}

void CKVLApp::OnFileOpen() {
    KVL_TRACE();
    SCFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, kProjectFilter, nullptr, nullptr, 0);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void CKVLApp::OnFileNewQSF() {
    KVL_TRACE();
    // The key stays and the value goes, so that only what the editor reports is read back.
    static const char mark[] = "x";
    RegistrySetValue(kEditorRegistryKey, kEditorNewFileValue, reinterpret_cast<const BYTE*>(mark),
                     sizeof mark);
    // Deleted before the editor runs; a value left from an earlier run would otherwise be opened
    // as if the user had just created that project.
    RegistryDeleteValue(kEditorRegistryKey, kEditorNewFileValue);
    if (!CEditorLocator::Run(
            "new", true, [this](const std::vector<std::string>& arguments) { return RunAndWait(arguments); }))
        return;
    CString project;
    RegistryQueryValue(project, kEditorRegistryKey, kEditorNewFileValue, MAX_PATH);
    // A path is longer than one character. The test rejects an empty answer, and also the mark "x"
    // of length 1 should it still be there.
    if (project.GetLength() > 1)
        OpenDocumentFile(project);
}

void CKVLApp::OnHelpFinder() {
    KVL_TRACE();
    // The desktop's opener may find no program for the manual only after it started.
    const HINSTANCE result =
        ShellExecuteWatched(nullptr, "open", kManual, nullptr, m_appFolder, SW_SHOWMAXIMIZED, [](int) {
            if (CKVLApp* app = GetKVLApp())
                app->ShowHelpError();
        });
    // A value above 32 means that the opener started. Should it fail after that, the callback
    // above shows the error, so the two ways do not report the same failure twice.
    if (reinterpret_cast<intptr_t>(result) > kLastShellError)
        return;
    ShowHelpError();
}

void CKVLApp::ShowHelpError() {
    CString detail;
    // Fetched first, because later system calls could replace the last error.
    GetSystemErrorText(detail, false);
    detail += "\nHelp File is ";
    // The two parts are joined as they are, so m_appFolder has to end with a separator.
    detail += m_appFolder + kManual;
    // The dialog keeps only a pointer to detail, which is declared before it and therefore
    // outlives it.
    CHelpErrDlg dialog(nullptr, "Unable to display help file.", detail, nullptr, kPdfReaderPage);
    dialog.DoModal();
}

void CKVLApp::OnViewFont() {
    KVL_TRACE();
    LOGFONTA font{};
    m_iniAccess.GetFont()->GetLogFont(&font);
    CFontDialog dialog(&font, CF_SCREENFONTS);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.GetCurrentFont(&font);
    // The first call stores the font in the settings for the next start, the second applies it to
    // the running program; both are needed.
    m_iniAccess.SetFont(&font);
    m_prgFont.Recreate(&font);
}

void CKVLApp::OnAdvancedfileoptionsRestoredefaultsettings() {
    KVL_TRACE();
    std::error_code error;
    // The result is false for a file that does not exist as well as for one that cannot be
    // deleted, so the message covers both. The error code keeps remove from throwing.
    if (!std::filesystem::remove(CreateIniPath().GetString(), error)) {
        AfxMessageBox(
            "An error occured while attempting to delete kvl.ini file.\nDefault settings could not be "
            "restored.",
            MB_ICONERROR);
        return;
    }
    AfxMessageBox(
        "Current settings have been deleted successfuly.\n The application must be restarted for the "
        "default settings to take effect.",
        MB_ICONINFORMATION);
}

void CKVLApp::OnAdvancedfileoptionsRemovekarvel() {
    KVL_TRACE();
    SCFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, kProjectFilter, nullptr, nullptr, 0);
    if (dialog.DoModal() != IDOK)
        return;
    CQsfGprDataFiles project;
    // Loading reports success as 1, while the save below reports it as 0. A failed load and a
    // missing XML object both end as null and share one message.
    KTQ::CQSFXmlFile* xml =
        project.LoadQsfXmlFile(dialog.GetPathName()) == 1 ? project.GetXmlFile() : nullptr;
    if (!xml) {
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
        return;
    }
    // The push and the pop belong together and restore the reading position after the move to the
    // root. A project without the settings node is not an error: nothing is removed and the file
    // is still saved.
    xml->PushPosition();
    xml->GotoRootNode();
    if (xml->GotoChildNode("Karvel_Settings", 0))
        xml->RemoveCurrentNode();
    xml->GotoTopPosition();
    xml->PopPosition();
    // A failed save leaves the file as it was; the user is told instead of left guessing.
    if (project.SaveQsfXmlFile(nullptr) != 0)
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
}

void CKVLApp::OnCleanOnExit() {
    KVL_TRACE();
    // Flips this one bit and leaves the other flags as they are, then stores the whole value at
    // once.
    m_tempFiles ^= kTempFilesKeep;
    m_iniAccess.WriteIni("General", "TempFiles", m_tempFiles);
}

void CKVLApp::OnUpdateCleanOnExit(CCmdUI* ui) {
    ui->Enable(TRUE);
    // The flag means keep while the menu item says clean, so the item is checked when the bit is
    // clear.
    ui->SetCheck((m_tempFiles & kTempFilesKeep) == 0 ? 1 : 0);
}

CKVLApp* GetKVLApp() {
    // Null when no application is running or when it is of another class, so callers have to test
    // the result.
    return dynamic_cast<CKVLApp*>(CWinAppBase::Current());
}

int GetFileMajorVersion(const char* file) {
    CVersionInfo info;
    if (info.Load(file) < 0)
        return -1;
    // The most significant of the four words.
    return info.GetProductVersion()[0];
}

bool CheckColourMapFolder() {
    CString colourMaps;
    GetColourMapFolder(colourMaps);
    const std::string folder = WinPath::Resolve(colourMaps);
    std::error_code ec;
    // With the error code a missing folder gives an empty range instead of an exception, so it
    // leads to the same message as a folder without colour maps. One matching file is enough, and
    // its content is not looked at.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsColourMapFile(entry))
            return true;
    }
    AfxMessageBox("Colour Map files not found in ColMap directory\nRe-Install application...", MB_ICONERROR);
    return false;
}
