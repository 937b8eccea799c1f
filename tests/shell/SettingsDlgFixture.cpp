/*
 * Builds a complete working set-up for the settings-dialog tests and takes it down again. The
 * constructor prepares the program folder and the application; SetUp then generates a survey,
 * loads it into a document, writes known settings and attaches two recording views. Tests queue
 * their scripts first and then call a Run method, which sends the settings command to one of the
 * views. The small readers look at controls from inside a script, and the destructor fails the
 * test when a queued answer was not used.
 */
#include "SettingsDlgFixture.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/shell/KVL.h"
#include "karvel/shell/SettingsDlg.h"
#include "karvel/views/ViewCommands.h"

#include "tools/survey-gen/SurveyGenerator.h"

#include "platform/gui/CComboBox.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/WinControls.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

SettingsDlgFixture::SettingsDlgFixture() {
    // Set before the application is created, so that it already holds during the application's
    // construction.
    setenv("KARVEL_PROGRAM_DIR", programFolder.dir().c_str(), 1);
    // The program's own colour maps, as the build puts them beside the program.
    fs::copy(fs::path(KARVEL_PROGRAM_FOLDER) / "COLMAP", programFolder.dir() / "COLMAP");
    app = std::make_unique<CKVLApp>();
    CSettingsDlg::Install();
}

void SettingsDlgFixture::SetUp() {
    // X lines 2 m apart, Y lines 2.5 m apart, 41 traces 0.125 m apart.
    SurveyGen::SurveyOptions options;
    options.outputDir = (surveyFolder.dir() / "survey").string();
    options.name = "settings";
    options.date = "2024-05-17T10:00:00";
    options.xLines = 4;
    options.yLines = YLines();
    options.ySpacing = 2.5;
    options.traces = 41;
    options.step = 0.125;
    // 128 samples of 0.4 ns last 51.2 ns; at 0.1 m/ns, there and back, that is at most 2.56 m of
    // depth.
    options.samples = 128;
    options.intervalNs = 0.4;
    options.timeZero = 20.0;
    options.reversedLine.clear();
    options.splitLine.clear();
    options.timeZeroLine.clear();
    const std::string projectPath = SurveyGen::SurveyGenerator::write(options).projectPath;

    doc = new CKVLDoc;
    // A failed ASSERT leaves SetUp at once and the test body is not run, but the destructor still
    // is, so the views may be null there.
    ASSERT_EQ(doc->m_QsfGprDataFiles.LoadQsfXmlFile(projectPath.c_str()), 1);
    auto* manager = new CProcessedLineMng(doc, &doc->m_QsfGprDataFiles, 0);
    doc->SetLineManager(manager);
    CString error;
    ASSERT_TRUE(manager->LoadDataSet(projectPath.c_str(), error)) << error.GetString();

    SProcessParams& p = *doc->GetProcessParams();
    p.GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution.Set(0.25, KTQ::eMeter);
    p.SliceThickness.Set(0.05, KTQ::eMeter);
    p.MaxSliceDepth.Set(1.0, KTQ::eMeter);
    p.MaxSliceDepthUser = true;
    p.InterpolationLimit.Set(3.0, KTQ::eMeter);
    p.InterpolationLimitUser = true;
    p.BgrSubLocalValue.Set(1.0, KTQ::eMeter);
    p.SliceProcessing = p.Dewow = p.BackgroundSubtraction = true;
    p.Gain = p.User_Gain = true;
    p.ActiveGain = SGainParams{2.0, 1.0, 500.0, true};
    // Differs from ActiveGain in its first three numbers, so a test can tell which set is shown.
    p.AutoGain = SGainParams{3.5, 1.5, 400.0, true};
    p.XY_Slice = 2;
    p.DataLimitType = 0;
    EXPECT_TRUE(doc->m_QsfGprLines.GetDataBounds(p.DataLimit, doc->m_QsfGprDataFiles.GetDataBlock(),
                                                 CQsfGprLines::Outer, -1));
    SViewSettings& v = *doc->GetViewSettings();
    v.DisplayUnit = KTQ::eMeter;
    v.Cursor_Colour = RGB(255, 0, 0);
    v.Scale_Colour = RGB(0, 0, 255);
    v.Lines_Colour = RGB(0, 128, 0);
    v.Slice_Sensitivity = 100;
    v.Slice_Contrast = 0;
    v.CrossSection_Sensitivity = 80;
    v.CrossSection_Contrast = 20;
    v.Full_Depth = false;
    // Has a fourth decimal that the dialog's three-decimal text drops, so a rounded write-back
    // would show.
    v.Depth_Limit.Set(1.2343, KTQ::eMeter);
    SViewSettings::SetColourMapName(v.Slice_Colour_Map, "jet.cmp");
    SViewSettings::SetColourMapName(v.CrossSection_Colour_Map, "bone.cmp");
    // Builds the level list from the processing switches set above, so it has to come after them.
    manager->DetermineProcessingLevels(nullptr);

    planView = std::make_unique<RecordingView>(IDocView::EKind::plan);
    crossSectionView = std::make_unique<RecordingView>(IDocView::EKind::crossSection);
    doc->AddView(planView.get());
    doc->AddView(crossSectionView.get());
}

SettingsDlgFixture::~SettingsDlgFixture() {
    EXPECT_EQ(dialogs.Unused(), 0u);
    EXPECT_EQ(boxes.Unused(), 0u);
    EXPECT_EQ(commonDialogs.Unused(), 0u);
    if (doc) {
        // Removing the last view would otherwise let the document delete itself, and the delete
        // below would be a second one.
        doc->m_bAutoDelete = FALSE;
        for (auto* view : {planView.get(), crossSectionView.get()}) {
            if (view)
                doc->RemoveView(view);
        }
        delete doc;
    }
    planView.reset();
    crossSectionView.reset();
    app.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void SettingsDlgFixture::RunFromPlanView() {
    planView->OnCmdMsg(ID_VIEW_SETTINGS, CN_COMMAND, nullptr, nullptr);
}

void SettingsDlgFixture::RunFromCrossSectionView() {
    crossSectionView->OnCmdMsg(ID_VIEW_SETTINGS, CN_COMMAND, nullptr, nullptr);
}

SKVLSettings SettingsDlgFixture::Settings() const {
    SKVLSettings settings;
    // Each cast assigns one base part; the result is a copy that later changes to the document do
    // not reach.
    static_cast<SProcessParams&>(settings) = *doc->GetProcessParams();
    static_cast<SViewSettings&>(settings) = *doc->GetViewSettings();
    return settings;
}

std::string SettingsDlgFixture::Text(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

bool SettingsDlgFixture::Enabled(CDialog& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowEnabled();
}

bool SettingsDlgFixture::Visible(CDialog& dialog, int id) {
    return dialog.GetDlgItem(id)->IsWindowVisible();
}

bool SettingsDlgFixture::Checked(CDialog& dialog, int id) {
    return dialog.IsDlgButtonChecked(id) == BST_CHECKED;
}

COLORREF SettingsDlgFixture::SwatchColour(CDialog& dialog, int id) {
    CWnd* control = dialog.GetDlgItem(id);
    CRect client;
    control->GetClientRect(&client);
    CDC* dc = control->GetDC();
    // Reads the painted pixel, so it also proves that the swatch was redrawn.
    const COLORREF colour = dc->GetPixel(client.Width() / 2, client.Height() / 2);
    control->ReleaseDC(dc);
    return colour;
}

int SettingsDlgFixture::SelectedLevel(CDialog& dialog) const {
    const int selected = static_cast<CComboBox*>(dialog.GetDlgItem(1074))->GetCurSel();
    const auto& list = doc->GetLineManager()->m_levelList;
    // The selection indexes m_levelList directly, so the combo box and the list have to be in the
    // same order; no selection gives -1.
    return selected >= 0 && selected < list.GetSize() ? int(list[selected].level) : -1;
}

// Searches the list as it is at the moment of the call; the dialog may change that list while it
// is open.
int SettingsDlgFixture::EntryOf(int level) const {
    const auto& list = doc->GetLineManager()->m_levelList;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i].level == level)
            return i;
    }
    return -1;
}

std::string SettingsDlgFixture::ColourMapFolder() const {
    return (programFolder.dir() / "COLMAP").string() + "/";
}
