/*
 * Generates a small survey on disk, loads it into a document with known processing parameters and
 * runs that document's processing dialog for the tests. A test first scripts the dialog's steps,
 * then calls RunDialog, which loads the settings, runs the dialog and saves the outcome, and
 * finally reads the document or the view's recorded hints. The destructor takes the document, the
 * application and the environment down again and fails a test that left scripted steps unplayed.
 */
#include "DataProcessingDlgFixture.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/ProcessingDialog.h"
#include "karvel/shell/DataProcessingDlg.h"
#include "karvel/shell/KVL.h"

#include "tools/survey-gen/SurveyGenerator.h"

#include "platform/gui/CWnd.h"

#include <cstdlib>

DataProcessingDlgFixture::DataProcessingDlgFixture() {
    // Set before the application object exists; the last argument replaces a value that the
    // environment may already hold.
    setenv("KARVEL_PROGRAM_DIR", programFolder.dir().c_str(), 1);
    app = std::make_unique<CKVLApp>();
    CDataProcessingDlg::Install();
    // Four X lines 2 m apart, three Y lines 2.5 m apart, 41 traces 0.125 m apart.
    SurveyGen::SurveyOptions options;
    options.outputDir = (surveyFolder.dir() / "survey").string();
    options.name = "dialog";
    options.date = "2024-05-17T10:00:00";
    options.xLines = 4;
    options.yLines = 3;
    options.ySpacing = 2.5;
    options.traces = 41;
    // 41 traces have 40 steps between them, so a line is 40 * 0.125 = 5 m long.
    options.step = 0.125;
    options.samples = 128;
    options.intervalNs = 0.4;
    options.timeZero = 20.0;
    options.reversedLine.clear();
    options.splitLine.clear();
    options.timeZeroLine.clear();
    projectPath = SurveyGen::SurveyGenerator::write(options).projectPath;

    doc = new CKVLDoc;
    // EXPECT and not ASSERT, since a fatal assertion returns from the function and can't be used
    // in a constructor. After a failure the set-up therefore carries on.
    EXPECT_EQ(doc->m_QsfGprDataFiles.LoadQsfXmlFile(projectPath.c_str()), 1);
    auto* manager = new CProcessedLineMng(doc, &doc->m_QsfGprDataFiles, 0);
    doc->SetLineManager(manager);
    CString error;
    EXPECT_TRUE(manager->LoadDataSet(projectPath.c_str(), error)) << error.GetString();

    SProcessParams& p = *doc->GetProcessParams();
    p.GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution.Set(0.25, KTQ::eMeter);
    p.SliceThickness.Set(0.05, KTQ::eMeter);
    p.MaxSliceDepth.Set(1.0, KTQ::eMeter);
    // With this flag and the one for interpolation below, the dialog opens with both limits
    // editable.
    p.MaxSliceDepthUser = true;
    p.InterpolationLimit.Set(3.0, KTQ::eMeter);
    p.InterpolationLimitUser = true;
    p.BgrSubLocalValue.Set(1.0, KTQ::eMeter);
    p.SliceOverlap = 0.0;
    p.SliceProcessing = p.Dewow = true;
    // The outer rectangle, as the project was last saved with it.
    p.DataLimitType = 0;
    // Needs the lines loaded above, because the bounds are computed from them.
    EXPECT_TRUE(doc->m_QsfGprLines.GetDataBounds(p.DataLimit, doc->m_QsfGprDataFiles.GetDataBlock(),
                                                 CQsfGprLines::Outer, -1));
    SViewSettings& v = *doc->GetViewSettings();
    v.DisplayUnit = KTQ::eMeter;
    v.Depth_Limit.Set(1.0, KTQ::eMeter);
    doc->AddView(&view);
}

DataProcessingDlgFixture::~DataProcessingDlgFixture() {
    // A dialog or an answer that was scripted but never used means the program didn't get as far
    // as the test assumed.
    EXPECT_EQ(dialogs.Unused(), 0u);
    EXPECT_EQ(boxes.Unused(), 0u);
    // Otherwise removing the last view would make the document delete itself, and the delete below
    // would free it twice. The view is a member of the fixture, so it has to be detached, not
    // destroyed, by the document.
    doc->m_bAutoDelete = FALSE;
    doc->RemoveView(&view);
    delete doc;
    app.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

IProcessingDialog& DataProcessingDlgFixture::Dialog() const {
    return *doc->GetProcessingDialog();
}

SKVLSettings DataProcessingDlgFixture::Settings() const {
    SKVLSettings settings;
    // Each assignment fills just one base part of the combined record.
    static_cast<SProcessParams&>(settings) = *doc->GetProcessParams();
    static_cast<SViewSettings&>(settings) = *doc->GetViewSettings();
    return settings;
}

INT_PTR DataProcessingDlgFixture::RunDialog() {
    IProcessingDialog& dialog = Dialog();
    // Loading here after a handover would overwrite the working record, and with it the calibrated
    // velocity and the edits not yet applied.
    if (!dialog.GetHyperbolaFlag()) {
        const SKVLSettings settings = Settings();
        dialog.LoadSettings(&settings);
    }
    const INT_PTR result = dialog.DoModal();
    // Stays null for any other result, such as the handover to the calibration, and the document
    // is then left as it is.
    const SKVLSettings* applied = nullptr;
    if (result == IDOK)
        applied = dialog.GetWorkingSettings();
    if (result == IDCANCEL)
        applied = dialog.GetInitialSettings();
    if (applied) {
        doc->SaveViewSettings(applied);
        doc->SaveProcessParams(applied);
    }
    return result;
}

std::string DataProcessingDlgFixture::Text(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

bool DataProcessingDlgFixture::Enabled(CDialog& dialog, int id) {
    // The id must belong to a control of the dialog, as the result of the lookup is used directly.
    return dialog.GetDlgItem(id)->IsWindowEnabled();
}
