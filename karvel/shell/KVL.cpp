#include "karvel/shell/KVL.h"

#include "karvel/shell/AboutDlg.h"
#include "karvel/shell/BundledEditor.h"
#include "karvel/shell/EditorLocator.h"
#include "karvel/shell/GridSelectionDlg.h"
#include "karvel/shell/HelpErrDlg.h"
#include "karvel/shell/SCFileDialog.h"

#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/ProgramFolder.h"
#include "karvel/runtime/RegistryValues.h"
#include "karvel/runtime/VersionInfo.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CFontDialog.h"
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
constexpr UINT ID_FILE_NEW_QSF = 32803;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_VIEW_FONT = 32855;
constexpr UINT ID_RESTORE_DEFAULT_SETTINGS = 32875;
constexpr UINT ID_REMOVE_KARVEL_PROCESSING = 32883;
constexpr UINT ID_CLEAN_ON_EXIT = 32884;

constexpr const char* kManual = "MANUAL\\KarvelHelp.pdf";
constexpr const char* kPdfReaderPage = "https://pdfreaders.org/";
constexpr const char* kProjectFilter = "QSF file|*.qsf||";
constexpr const char* kQsfAccessError = "An error occured while accessing QSF file.\nOperation aborted.\n";
constexpr int kLastShellError = 32;

constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
constexpr const char* kCompanyFolder = "Korvane";
constexpr const char* kIniName = "kvl.ini";
constexpr int kPollMs = 10;

bool IsColourMapFile(const std::filesystem::directory_entry& entry) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cmp" && entry.is_regular_file();
}

} // namespace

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
    m_appFolder = KnownFolders::ProgramFolder().c_str();
    if (!CWinApp::InitInstance())
        return FALSE;
    CGridSelectionDlg::Install();
    ResourceTable::AddDialog(CHelpErrDlg::IDD, CHelpErrDlg::Template());
    SetRegistryKey(kProfileKey);
    LoadStdProfileSettings(4);

    const CString iniPath = CreateIniPath();
    m_iniAccess.Initialize(iniPath, true);
    LOGFONTA font{};
    if (m_iniAccess.GetFont()->GetLogFont(&font))
        m_prgFont.Recreate(&font);
    m_tempFiles = m_iniAccess.ReadIni("General", "TempFiles", 3);
    RegisterBundledEditor(m_appFolder);

    while (m_usageClock.SetState(1) != 1)
        Sleep(kPollMs);
    delete g_pCodeLogger;
    g_pCodeLogger = new CCodeLogger(iniPath, "", &m_usageClock);

    if (!ReadVersionStrings()) {
        AfxMessageBox("Unable to retrieve File Properties", MB_ICONERROR);
        return FALSE;
    }
    return CheckColourMapFolder() ? TRUE : FALSE;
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

bool CKVLApp::RunAndWait(const std::vector<std::string>& arguments) {
    KVL_TRACE();
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_HIDE);
    const DWORD error = ProcessRunner::RunAndWait(arguments);
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_SHOWNORMAL);
    if (error == ERROR_SUCCESS)
        return true;
    std::string commandLine;
    for (const std::string& argument : arguments) {
        const bool quote = argument.find(' ') != std::string::npos;
        commandLine += (commandLine.empty() ? "" : " ") + (quote ? "\"" + argument + "\"" : argument);
    }
    std::vector<char> text(commandLine.size() + 64);
    std::snprintf(text.data(), text.size(), "CreateProcess failed (%d).\n%s", static_cast<int>(error),
                  commandLine.c_str());
    AfxMessageBox(text.data());
    return false;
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
    RegistryDeleteValue(kEditorRegistryKey, kEditorNewFileValue);
    if (!CEditorLocator::Run(
            "new", true, [this](const std::vector<std::string>& arguments) { return RunAndWait(arguments); }))
        return;
    CString project;
    RegistryQueryValue(project, kEditorRegistryKey, kEditorNewFileValue, MAX_PATH);
    if (project.GetLength() > 1)
        OpenDocumentFile(project);
}

void CKVLApp::OnHelpFinder() {
    KVL_TRACE();
    const HINSTANCE result = ShellExecute(nullptr, "open", kManual, nullptr, m_appFolder, SW_SHOWMAXIMIZED);
    if (reinterpret_cast<intptr_t>(result) > kLastShellError)
        return;
    CString detail;
    GetSystemErrorText(detail, false);
    detail += "\nHelp File is ";
    detail += m_appFolder + kManual;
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
    m_iniAccess.SetFont(&font);
    m_prgFont.Recreate(&font);
}

void CKVLApp::OnAdvancedfileoptionsRestoredefaultsettings() {
    KVL_TRACE();
    std::error_code error;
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
    KTQ::CQSFXmlFile* xml =
        project.LoadQsfXmlFile(dialog.GetPathName()) == 1 ? project.GetXmlFile() : nullptr;
    if (!xml) {
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
        return;
    }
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
    m_tempFiles ^= kTempFilesKeep;
    m_iniAccess.WriteIni("General", "TempFiles", m_tempFiles);
}

void CKVLApp::OnUpdateCleanOnExit(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck((m_tempFiles & kTempFilesKeep) == 0 ? 1 : 0);
}

int GetFileMajorVersion(const char* file) {
    CVersionInfo info;
    if (info.Load(file) < 0)
        return -1;
    return info.GetProductVersion()[0];
}

CKVLApp* GetKVLApp() {
    return dynamic_cast<CKVLApp*>(CWinAppBase::Current());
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
