#include "shell/KVL.h"

#include "karvel/shell/BundledEditor.h"
#include "karvel/shell/GridSelectionDlg.h"
#include "karvel/shell/HelpErrDlg.h"

#include "data/ProgramFolder.h"
#include "runtime/CodeLogger.h"
#include "runtime/VersionInfo.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/ResourceTable.h"
#include "platform/win/KnownFolders.h"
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

CKVLApp* GetKVLApp() {
    return dynamic_cast<CKVLApp*>(CWinAppBase::Current());
}

INIAccess* GetAppIniAccess() {
    CKVLApp* app = GetKVLApp();
    return app ? app->GetIniAccess() : nullptr;
}

int GetAppTempFilesFlags() {
    const CKVLApp* app = GetKVLApp();
    return app ? app->GetTempFilesFlags() : 0;
}

void BeginAppBusyStep() {
    CKVLApp* app = GetKVLApp();
    if (app && app->GetBusyIndicator())
        app->GetBusyIndicator()->Begin();
}

void EndAppBusySteps(int steps) {
    CKVLApp* app = GetKVLApp();
    if (app && app->GetBusyIndicator())
        app->GetBusyIndicator()->End(steps);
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
