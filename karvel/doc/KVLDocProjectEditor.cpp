// Editing the project in the project editor, and what opening a project may post: the question
// to fix a project whose data cannot be read, the GPS fixes that could not be read, the advice to
// import the GPS data that lies beside it.

#include "karvel/doc/KVLDoc.h"

#include "karvel/doc/LocalWorldSettingsBlock.h"
#include "karvel/doc/ProjectEditor.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/RegistryValues.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CWinApp.h"

#include <string>

namespace {

constexpr const char* kImportSwitch = " CheckGPSImport";
constexpr const char* kQsfAccessError = "An error occured while accessing QSF file.\nOperation aborted.\n";
constexpr std::size_t kNamedLines = 5;

// "XLINE03 (XLINE03.DT1: no such file)": the file named within the project's folder.
CString UnreadableLineText(const CProcessedLineMng::SUnreadableLine& line, const std::string& folder) {
    std::string problem = line.problem.GetString();
    if (!folder.empty() && problem.rfind(folder, 0) == 0)
        problem.erase(0, folder.size());
    CString text = line.name;
    if (!problem.empty())
        text += CString(" (") + problem.c_str() + ")";
    return text;
}

// The lines whose recordings are missing or unreadable, the first few by name, as the middle of
// the question; empty when none is known.
CString UnreadableLinesText(const std::vector<CProcessedLineMng::SUnreadableLine>& lines,
                            const std::string& projectPath) {
    if (lines.empty())
        return CString();
    const std::size_t slash = projectPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : projectPath.substr(0, slash + 1);
    CString text = "The data files of these lines are missing or cannot be read:\n";
    for (std::size_t i = 0; i < lines.size() && i < kNamedLines; ++i)
        text += UnreadableLineText(lines[i], folder) + "\n";
    if (lines.size() > kNamedLines) {
        CString more;
        more.Format("and %d more.\n", int(lines.size() - kNamedLines));
        text += more;
    }
    return text + "\n";
}

} // namespace

void CKVLDoc::EditCurrentQSFFile(bool gpsImport) {
    KVL_TRACE();
    CString project = GetProjectFilePath();
    if (project.IsEmpty())
        return; // a document of File New has no project to edit
    CWinApp* app = AfxGetApp();
    // Closing writes changed settings into the project first; it also deletes this document.
    OnFileClose();

    RegistryDeleteValue(kEditorRegistryKey, kEditorLastSaveValue);
    // The switch stays inside the project argument, as the editor expects it.
    std::string argument = project.GetString();
    if (gpsImport)
        argument += kImportSwitch;
    if (ProjectEditor::Run(argument)) {
        CString saved;
        RegistryQueryValue(saved, kEditorRegistryKey, kEditorLastSaveValue, MAX_PATH);
        if (!saved.IsEmpty())
            project = saved;
    }
    if (app)
        app->OpenDocumentFile(project);
}

void CKVLDoc::OnFileEditCurrentQSF() {
    KVL_TRACE();
    EditCurrentQSFFile(false);
}

void CKVLDoc::OnQSFFileErrors() {
    KVL_TRACE();
    const CString lines = m_pLineManager ? UnreadableLinesText(m_pLineManager->GetUnreadableLines(),
                                                               GetProjectFilePath().GetString())
                                         : CString();
    const CString question = "QSF File errors.\n" + lines + "Do you want to edit and fix the QSF File?";
    if (AfxMessageBox(question, MB_YESNO) == IDYES) {
        // Closes this document; the project opened again asks its own questions.
        EditCurrentQSFFile(false);
        return;
    }
    PostMalformedGPS();
}

void CKVLDoc::OnMalformedGPS() {
    KVL_TRACE();
    const CString text = m_malformedGPS;
    m_malformedGPS.Empty();
    if (!text.IsEmpty())
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    PostGPSAdvice();
}

CString CKVLDoc::GetUnreadableLineText(const CProcessedGridLine& line) const {
    if (!line.IsUnreadable())
        return CString();
    const std::string path = GetProjectFilePath().GetString();
    const std::size_t slash = path.rfind('/');
    return UnreadableLineText({line.GetLineInfo().name, line.GetRawDataError()},
                              slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
}

void CKVLDoc::OnGPSImportCheck() {
    KVL_TRACE();
    const int answer = AfxMessageBox(
        "GPS information is available for loaded data.\nIt is recommended the GPS data be "
        "imported, and the\nrelationship between local XY Coordinates and World\nCoordinates (GPS "
        "latitude & longitude or UTM) be defined.\n\nLaunch QSF_Edit to import available GPS "
        "information?",
        MB_YESNO);
    if (answer == IDYES) {
        EditCurrentQSFFile(true);
        return;
    }
    // No: the advice is not given again for this project.
    m_GPSInfo.ResetConfiguration(0);
    m_pLocalWorldSettings->AutoImport = false;
    if (WriteLocalWorldSettings(&m_QsfGprDataFiles, *m_pLocalWorldSettings) != 0 ||
        m_QsfGprDataFiles.SaveQsfXmlFile(nullptr) != 0)
        AfxMessageBox(kQsfAccessError, MB_ICONERROR);
}
