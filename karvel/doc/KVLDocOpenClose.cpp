#include "karvel/doc/KVLDoc.h"

#include "karvel/data/CrossSection.h"
#include "karvel/data/EarlierVolumes.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/ProcessingDialog.h"
#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CWinApp.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "platform/qsf3/ELineType.h"

#include "ktq_utils/CMeasure.h"

#include <filesystem>

namespace {

void ShowError(const CString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// An earlier volume that an export stopped midway left aside beside the project goes back.
void PutBackEarlierVolumes(const char* project) {
    std::error_code ec;
    const std::string kept = CEarlierVolumes::PutBack(std::filesystem::absolute(project, ec).parent_path());
    if (!kept.empty())
        AfxMessageBox(kept.c_str(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

BOOL CKVLDoc::OnOpenDocument(LPCTSTR path) {
    KVL_TRACE();
    m_projectPath = path;
    m_settingsUnchanged = true;
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    if (!LockProject(path))
        return FALSE;
    PutBackEarlierVolumes(path);
    if (!LoadProject(path)) {
        // The framework discards the document: closing it must not write anything back.
        m_settingsUnchanged = true;
        return FALSE;
    }
    return TRUE;
}

bool CKVLDoc::LockProject(LPCTSTR path) {
    // Where no lock can be made, the project opens as it always did.
    if (m_projectLock.Acquire(path) != CProjectLock::EResult::heldElsewhere)
        return true;
    CString holder;
    if (m_projectLock.GetHolder() > 0)
        holder.Format(" (process %d)", m_projectLock.GetHolder());
    CString text;
    text.Format("%s\nis open in another copy of Karvel%s.\nClose it there to open it here.", path,
                holder.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CKVLDoc::LoadProject(LPCTSTR path) {
    // The heading names the file; the line below it says what is wrong and where.
    CString text;
    text.Format("Error Loading %s XmlFile.\n", path);
    if (!m_QsfGprDataFiles.LoadQsfXmlFile(path)) {
        ShowError(text + m_QsfGprDataFiles.GetLoadError());
        return false;
    }
    const int grid = GetSelectedQSFLineSet(m_QsfGprDataFiles.GetDataBlock());
    if (grid < 0)
        return false; // the grid choice has told the user
    // The settings block of the grid's first data file; a grid whose first line has no data
    // file cannot be read.
    KTQ::CQsfDataBlockInterface::SFileInfo first;
    if (!m_QsfGprDataFiles.GetDataBlock()->GetFileInfo(&first, 0, 0, eAllLines, grid, 1) || !first.settings) {
        KTQ::CQsfDataBlockInterface::SLineInfo line;
        m_QsfGprDataFiles.GetDataBlock()->GetLineInfo(&line, 0, eAllLines, grid, 1);
        ShowError(text + "line " + line.name + ", the first of its grid, has no data file with settings");
        return false;
    }
    *m_QsfGprDataFiles.GetSettingsBlock() = first.settings;
    SelectLine(0, grid);

    m_pLineManager = new CProcessedLineMng(this, &m_QsfGprDataFiles, grid);
    CString error;
    if (!m_pLineManager->LoadDataSet(path, error)) {
        text.Format("%s\nError Loading Data, Set %d.", error.GetString(), grid);
        ShowError(text);
        return false;
    }
    LoadViewDlgSettingsFromINI(&m_settings, &m_settings);
    if (!LoadProcessingDlgParamsFromINI(&m_settings, &m_settings)) {
        ShowError("Error loading Parameters from INI. Aborting.");
        return false;
    }
    LoadSettingsFromProject();
    CreateBuilders();
    PostOpeningCommands();
    return true;
}

void CKVLDoc::LoadSettingsFromProject() {
    // The antenna gives the slice thickness unless the project file holds its own.
    CalculateOptimumSliceThickness(m_QsfGprDataFiles.GetSettingsBlock());
    LoadViewDlgSettingsFromQSF();
    ImportLineGPSData();
    // Decided now: while the processing dialog below is up, the views draw, and drawing settles
    // a pending GPS check as if the data had been imported.
    SGPSConfiguration& gps = m_pLocalWorldSettings->Configuration;
    m_gpsAdviceDue = gps.mode == 2;
    if (m_gpsAdviceDue)
        gps.mode = 0;
    const bool processed = LoadProcessingDlgParamsFromQSF(m_QsfGprDataFiles.GetSettingsBlock());
    UpdateDepthLimits();
    // A project never processed here asks for its processing before anything is drawn; so does
    // one whose settings leave the slice cell size unchosen (the project editor stores only the
    // velocity), with which no slice can be made. Where the user switched that question off,
    // the cell size is the one the dialog would have selected; it goes into the project file
    // only with the user's own changes.
    const bool cellChosen = KTQ::CMeasure::ConvertTo(m_settings.SliceResolution, KTQ::eMeter).value > 1e-6;
    if (!cellChosen && !m_settings.AutoProcessingDlgOpen && m_pProcessingDlg)
        m_settings.SliceResolution = m_pProcessingDlg->SuggestedResolution(m_settings);
    m_pLineManager->DoInitialSetup();
    if ((!processed || !cellChosen) && m_settings.AutoProcessingDlgOpen)
        OnToolDataprocessing();
}

void CKVLDoc::CreateBuilders() {
    m_pCrossSection = new CCrossSection(m_pLineManager, &m_settings);
    m_pSlice = new CSlice(m_pLineManager, &m_settings);
}

void CKVLDoc::PostOpeningCommands() {
    CView* planView = nullptr;
    if (!m_selection.GetPlanView(planView) && GetFirstViewPosition()) {
        SelectSlice(nullptr, m_pLineManager->m_sliceList.GetSize() > 0 ? 0 : -1);
        PostToMainFrame(kOpenPlanViewCommand);
    }
    m_hyperbola.colour = m_settings.Cursor_Colour;
    // After the plan view's command, so that the question follows the opened plan view. One
    // question at a time: a box serves posted messages while it is up, so the GPS advice is
    // posted only once the file errors are answered.
    if (m_pLineManager->ReportLoadErrors())
        PostToMainFrame(kFileErrorsCommand);
    else
        PostMalformedGPS();
}

void CKVLDoc::PostMalformedGPS() {
    if (m_malformedGPS.IsEmpty())
        PostGPSAdvice();
    else
        PostToMainFrame(kMalformedGPSCommand);
}

void CKVLDoc::PostGPSAdvice() {
    if (!m_gpsAdviceDue)
        return;
    m_gpsAdviceDue = false;
    PostToMainFrame(kGPSImportCommand);
}

void CKVLDoc::PostToMainFrame(UINT command) const {
    const CFrameWnd* frame = GetFirstViewFrame();
    CWnd* mainFrame = frame ? frame->GetParentFrame() : nullptr;
    if (!mainFrame)
        mainFrame = AfxGetMainWnd();
    if (mainFrame)
        mainFrame->PostMessage(WM_COMMAND, command);
}

void CKVLDoc::OnCloseDocument() {
    KVL_TRACE();
    if (!m_settingsUnchanged && HasGrid())
        WriteSettingsAsking();
    CDocument::OnCloseDocument();
}

void CKVLDoc::WriteSettingsAsking() {
    for (;;) {
        const int view = SaveViewDlgSettingsToQSF();
        const int processing = SaveProcessingDlgParamsToQSF();
        if (view == 0 && processing == 0)
            return;
        CString question;
        if (view == kSaveReadOnly || processing == kSaveReadOnly)
            question.Format("Saving changes to %s\nfailed because the file is read-only. Would you like to "
                            "retry?\nAnswering no will close the application without saving.",
                            m_projectPath.GetString());
        else
            question.Format(
                "Saving changes to %s failed.\nWould you like to retry?\nAnswering no will close the "
                "application without saving.",
                m_projectPath.GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
}
