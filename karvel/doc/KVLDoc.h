#pragma once
// The document: one open project file with the grid that the user works on, and everything
// that belongs to it while it is open. Its settings change only through its setters, so that a
// change is stored once, marks the document changed and reaches the views.

#include "karvel/data/ProcessingDocument.h"
#include "karvel/doc/DocSelection.h"
#include "karvel/doc/HyperbolaParam.h"
#include "karvel/settings/GainParams.h"
#include "karvel/settings/KVLSettings.h"
#include "karvel/settings/LocalWorldSettings.h"

#include "karvel/GPSINFO/CGPSInfo.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProjectLock.h"
#include "karvel/data/QSFFocusList.h"
#include "karvel/data/QsfGprLines.h"

#include "ktq_utils/CStr.h"
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "platform/gui/CDocument.h"
#include "platform/win/CString.h"

#include <cstdio>
#include <vector>

class CCmdUI;
class CCrossSection;
class CExportedFiles;
class CFrameWnd;
class CGPSDraw;
class CProcessedGridLine;
class CProcessedLineMng;
class CSlice;
class CView;
class CWnd;
class IPlanViewExport;
class IProcessingDialog;

namespace KTQ {
class CQsfDataBlockInterface_V110;
class CQsfSettingsBlock_V110;
} // namespace KTQ

class CKVLDoc : public CDocument, public IProcessingDocument {
    DECLARE_DYNCREATE(CKVLDoc)

public:
    using SGainParams = ::SGainParams;
    using SProcessParams = ::SProcessParams;
    using SViewSettings = ::SViewSettings;
    using SKVLSettings = ::SKVLSettings;

    // Commands the document posts to the main frame while a project opens.
    static constexpr UINT kOpenPlanViewCommand = 2306; // open a plan view and tile the windows
    static constexpr UINT kFileErrorsCommand = 1281;   // a line's raw data cannot be read
    static constexpr UINT kMalformedGPSCommand = 1282; // tell the GPS fixes that could not be read
    static constexpr UINT kGPSImportCommand = 1283;    // advise importing the GPS data
    // Results of writing the settings into the project file.
    static constexpr int kSaveReadOnly = -202;
    static constexpr int kSaveNoFile = -200;
    static constexpr int kMaxDocNumber = 30;
    // Menu commands of the exports.
    static constexpr UINT kExportCurrentSliceCommand = 32905;
    static constexpr UINT kExportAllSlicesCommand = 32906;
    static constexpr UINT kExport3DCommand = 32859;
    // The document's other menu commands, and the main frame's command that it posts.
    static constexpr UINT kDataProcessingCommand = 32791;
    static constexpr UINT kCalibrationCommand = 32792;
    static constexpr UINT kEditProjectCommand = 32868;
    static constexpr UINT kCleanTempFilesCommand = 32871;
    static constexpr UINT kRemoveSettingsCommand = 32872;
    static constexpr UINT kNewCrossSectionViewCommand = 32793;
    // Update hints of the calibration: at its start and end, and when the dialog started it.
    static constexpr LPARAM kHintCalibration = 0;
    static constexpr LPARAM kHintCalibrationFromDialog = 104;
    // Results of WriteKMZ besides 0 and the error number of a KML document that cannot be made.
    static constexpr int kKmzWriteFailed = 2; // a picture or the KML document could not be written
    static constexpr int kKmzNoArchive = 3;   // the archive could not be created
    static constexpr int kKmzEntryFailed = 4; // an entry could not be added
    static constexpr int kKmzBadPosition = 5; // the local-to-world tie gives no valid place

    // Everything empty, the settings cleared, number assigned; no project yet.
    CKVLDoc();
    CKVLDoc(const CKVLDoc&) = delete;
    CKVLDoc& operator=(const CKVLDoc&) = delete;
    // Deletes the line manager (which removes the temporary files unless the user keeps
    // them), the builders, the processing dialog and the local-world settings.
    ~CKVLDoc() override;

    // Stores and loads nothing: the project is read in OnOpenDocument.
    void Serialize(CArchive& archive) override;
    // The title is the project path, with a trailing ":<n>" of the given title kept.
    void SetTitle(LPCTSTR title) override;
    BOOL OnNewDocument() override;
    // Loads the project file, its grid, its lines and its settings, then asks the main frame
    // for a plan view. FALSE after a message when any of it fails or another running copy of
    // the program has the project open; the framework then discards the document, and nothing
    // of the project stays open.
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Writes changed settings into the project file, offering to retry when that fails. A
    // document without a grid has no project to write into: it closes without a word.
    void OnCloseDocument() override;
    // Without a grid (a document of File New) the document's commands, Close apart, have
    // nothing to work on: they show disabled and do nothing when sent.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Accessors.
    CDocSelection* GetSelection() { return &m_selection; }
    int GetDocNumber() const { return m_docNumber; }
    // Null before a grid is loaded.
    CProcessedLineMng* GetLineManager() const { return m_pLineManager; }
    // False for a document of File New, which never loads a project.
    bool HasGrid() const { return m_pLineManager != nullptr; }
    CCrossSection* GetCrossSection() const { return m_pCrossSection; }
    CSlice* GetSlice() const { return m_pSlice; }
    // Never null while the document lives; both give the same record.
    SProcessParams* GetProcessParams() { return &m_settings; }
    const SProcessParams* GetProcessParams() const override { return &m_settings; }
    SViewSettings* GetViewSettings() { return &m_settings; }
    // AmplitudeAttenuation, AmpEqStartGain and AmpEqMaxGain, one after another.
    double* GetAmpEqParams() { return &m_settings.AmplitudeAttenuation; }
    // 0 while no calibration runs, 1 when the menu started it, -1 when the processing dialog did.
    int GetCalibrationState() const;
    // Null while no calibration runs.
    SHyperbolaParam* GetHyperbolaCalibration() { return m_calibrationState != 0 ? &m_hyperbola : nullptr; }
    SLinePosition* GetLinePosition() { return &m_selection.m_line; }
    // Parent frame of the first view; null without a view.
    CFrameWnd* GetFirstViewFrame() const;
    // Empty when no project file is open.
    CString GetProjectFilePath() const;
    int GetPlanViewCount() const;
    // -1 without a line manager.
    int GetGridIndex() const;
    // With useStored false and a linked plan view, that view's slice inside the slice list;
    // otherwise the stored one.
    int GetCurrentSlice(bool useStored);
    int GetMaxLength() const { return m_maxLength; }
    // For a line whose recordings could not be read, its name and why, the file named within
    // the project's folder: "XLINE03 (XLINE03.DT1: no such file)"; empty for any other line.
    CString GetUnreadableLineText(const CProcessedGridLine& line) const;
    IProcessingDialog* GetProcessingDialog() const { return m_pProcessingDlg; }
    // Whether no stored change waits to be written into the project file.
    bool IsSettingsUnchanged() const { return m_settingsUnchanged; }

    // The automatic cross-section gain: stores each value that moved by 1e-6 or more, then makes
    // the estimate valid and the gain in use, and drops the request for a new estimate. Neither
    // marks the document changed nor tells the views.
    void SetAutoGainParams(double attenuation, double startGain, double maxGain) override;
    // The automatic amplitude equalisation, stored the same way; no flag, no notification.
    void SetAmpEqParams(double attenuation, double startGain, double maxGain) override;

    // Into the display unit, in place: 1 converted, -1 already in it or not a length, 0 when
    // the display unit is not a length.
    int ConvertToDisplayUnit(KTQ::SMeasure& measure) const;
    int ConvertToDisplayUnit(KTQ::S2DMeasure& measure) const;
    int ConvertToDisplayUnit(KTQ::SRectMeasure& measure) const;

    // Tools and tests that load lines without opening a project hand the manager over here;
    // the document owns it. Setting another deletes the one held.
    void SetLineManager(CProcessedLineMng* manager);
    // The slice and cross-section builders of the line manager and the settings; opening a
    // project makes them once its lines are loaded, tools and tests after SetLineManager.
    void CreateBuilders();

    // Settings, selection and view notifications.
    void SaveViewSettings(const SViewSettings* settings);
    void SaveProcessParams(const SProcessParams* params);
    void UpdateDepthLimits();
    void SwitchCalibrationSettings(bool end);
    bool CalculateOptimumSliceThickness(KTQ::CQsfSettingsBlock_V110* block);
    // Stores the index whatever its value and tells every view (hint 102).
    void SelectSlice(CView* sender, int slice);
    // After the slicing changed: rebuilds the slice list and keeps a current slice that still
    // exists, or the last one when no slice starts after the previous current one.
    void ReselectSlice() override;
    void SelectLine(int line, int lineSet);
    bool GetDataBounds(KTQ::SRectMeasure& out);
    int GetVelocity(KTQ::SMeasure& out);
    KTQ::SMeasure GetCrossSectionDepthLimit(KTQ::SMeasure& out, const SKVLSettings* settings);

    // INI settings.
    void LoadViewDlgSettingsFromINI(SProcessParams* process, SViewSettings* view);
    bool LoadProcessingDlgParamsFromINI(SProcessParams* process, SViewSettings* view);
    void SaveAutoProcessingDlgOpenToINI();
    KTQ::SMeasure ReadMeasureFromINI(const CString& section, const CString& key, const CString& defaultText);
    KTQ::SRectMeasure ReadRectFromINI(const CString& section, const CString& key, const CString& defaultText);

    // The project file's settings block. The writers save the file: 0, kSaveReadOnly, another
    // negative number on failure, kSaveNoFile without a file.
    int SaveProcessingDlgParamsToQSF();
    int SaveViewDlgSettingsToQSF();
    bool LoadViewDlgSettingsFromQSF();
    bool LoadProcessingDlgParamsFromQSF(KTQ::CQsfSettingsBlock_V110* block);
    void GetCollectionDate(CString& out);

    // Grid choice on opening: -1 when the project cannot be used or the user cancelled.
    int EvaluateQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block, int grid, CString* name);
    int GetSelectedQSFLineSet(KTQ::CQsfDataBlockInterface_V110* block);

    // Commands.
    void OnToolDataprocessing();
    void OnUpdateToolDataprocessing(CCmdUI* ui);
    void OnToolHyperbolavelocitycalibration();
    void OnUpdateToolHyperbolavelocitycalibration(CCmdUI* ui);
    void OnFileEditCurrentQSF();
    void OnQSFFileErrors();
    void OnMalformedGPS();
    void OnGPSImportCheck();
    void OnAdvancedfileoptionsDeletetemporaryfiles();
    void OnAdvancedfileoptionsRemovekarvel();
    void OnUpdateExport3D(CCmdUI* ui);
    void OnUpdateExportAllSlices(CCmdUI* ui);
    void OnUpdateExportCurrentSlice(CCmdUI* ui);
    void EditCurrentQSFFile(bool gpsImport);
    void ImportLineGPSData();
    bool CheckFiducialsPresent();

    // Exports. The current-slice exports write the slice the plan view shows; every export
    // leaves the slice builder on the current slice.
    void OnExportCurrentSlice();
    void OnExportAllSlices();
    void ExportSliceData(bool currentOnly);
    bool ExportSlicesToFiles(const char* path, bool currentOnly, int format, CExportedFiles* files = nullptr);
    KTQ::CStr MakeSliceExportFileName(const char* path, int slice, int format);
    void SaveClientAreaToClipBoard(CWnd* window, int rightMargin, int bottomMargin);
    void OnExportVoxler();
    void ExportKMZ(CString fileName, bool currentOnly);
    int WriteKMZ(const char* title, const char* archivePath, const char* kmlPath,
                 std::vector<KTQ::CStr> picturePaths, std::vector<KTQ::CStr> overlayNames, CGPSDraw* gpsDraw,
                 int count, int currentSlice);
    // False when a fiducial has no valid place (it is left out).
    bool OutputFidsToKML(FILE* kml, CGPSDraw* gpsDraw);

    // The project's line geometry, its open project file, the path given to OnOpenDocument,
    // the focus lines, the local-world settings (owned) and the GPS information working on them.
    CQsfGprLines m_QsfGprLines;
    CQsfGprDataFiles m_QsfGprDataFiles;
    CString m_projectPath;
    CFocusEntryList m_FocusList;
    SLocalWorldSettings* m_pLocalWorldSettings;
    CGPSInfo m_GPSInfo;

private:
    // The linked plan view as the exports step it; null without one.
    IPlanViewExport* GetExportPlanView();
    // Whether the linked plan view holds a slice image, which the exports need.
    bool HasSliceImage();
    // A slice's range as exports name it: its time range when slicing by time, else its depth
    // range in the display unit.
    KTQ::S2DMeasure GetSliceExportRange(int slice);

    // The lowest number from 1 to 29 that no document of the first template has; 30 when all
    // are taken.
    static int AssignDocNumber();
    // False after a message when another running copy of the program has the project open.
    bool LockProject(LPCTSTR path);
    // The opening steps after the framework's; false after the failure's message.
    bool LoadProject(LPCTSTR path);
    void LoadSettingsFromProject();
    // The plan view, the file-error question, the malformed GPS fixes and the GPS advice, in
    // this order; each box follows the answer to the one before.
    void PostOpeningCommands();
    // The malformed GPS fixes once, when the opening found any; else the GPS advice.
    void PostMalformedGPS();
    // The GPS advice once, when the opening found GPS data to import.
    void PostGPSAdvice();
    // To the main frame, which routes it to the active view and its document.
    void PostToMainFrame(UINT command) const;
    // Writes both parts of the settings until they are written or the user gives up.
    void WriteSettingsAsking();
    void StartCalibration();
    // False when the user keeps the calibration running.
    bool EndCalibration();
    // The traces that the line's raw data files hold when they are what the project says; 0
    // when any of them is not.
    int CheckedLineTraces(int line) const;

    CProcessedLineMng* m_pLineManager = nullptr;
    CCrossSection* m_pCrossSection = nullptr;
    CSlice* m_pSlice = nullptr;
    SKVLSettings m_settings;
    CDocSelection m_selection;
    int m_docNumber = 0;
    int m_maxLength = 0; // INI MAX_LENGTH, for the plan view's information block
    bool m_settingsUnchanged = true;
    int m_calibrationState = 0; // 0 none, 1 from the menu, -1 from the processing dialog
    // The opening found GPS data to import: the advice follows the opening's other questions.
    bool m_gpsAdviceDue = false;
    // What the opening's GPS import could not read, to be told once; empty when nothing.
    CString m_malformedGPS;
    SHyperbolaParam m_hyperbola;
    IProcessingDialog* m_pProcessingDlg = nullptr;
    SKVLSettings m_settingsBackup; // taken when a calibration starts
    // Held while the project is open; a member, so that it is dropped only after the destructor
    // has removed the temporary files.
    CProjectLock m_projectLock;

    DECLARE_MESSAGE_MAP()
};
