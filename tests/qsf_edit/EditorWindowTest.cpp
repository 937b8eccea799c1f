/*
 * Drives the editor's window with scripted input and checks the result on disk. Each test first
 * queues the answers to the message boxes and the steps of the dialog, and only then calls
 * DoModal, during which they are used up in order. The tests that save a project load it again
 * through a new ProjectDocument, so they see what was written and not what the window holds in
 * memory. Where an existing project is needed, the command line program makes it first, in the
 * same temporary home.
 */
#include "EditorRun.h"

#include "platform/qsf_edit/EditorActions.h"
#include "platform/qsf_edit/EditorDialog.h"
#include "platform/qsf_edit/EditorRegistry.h"
#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "platform/gui/CListBox.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WinControls.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace fs = std::filesystem;
using QsfEdit::EditorDialog;

// Gives each test its own home and the two scripts that stand in for the user. Both scripts report
// through Fail, so they hold a pointer to the fixture and must not outlive it.
class EditorWindow : public ::testing::Test {
protected:
    // The application object has to exist before a test opens a window, and the template has to be
    // registered before DoModal can find it.
    void SetUp() override {
        GuiApplication::Ensure();
        EditorDialog::RegisterTemplate();
    }

    // ADD_FAILURE is not fatal, so a problem met in the middle of a dialog is recorded and the
    // dialog can still run to its end.
    void Fail(const std::string& problem) { ADD_FAILURE() << problem; }

    // Declared first, so it is set up before the scripts and removed after them.
    const TempHome m_home;
    ScriptedDialogs m_dialogs{[this](const std::string& problem) { Fail(problem); }};
    ScriptedMessageBoxes m_boxes{[this](const std::string& problem) { Fail(problem); }};
};

// The check between the clicks on Create and Cancel shows that the window goes on with the project
// it has just made. Closing then asks nothing, since there are no unsaved changes: the only box is
// the one that reports the creation.
TEST_F(EditorWindow, MakesANewProjectFromAFolder) {
    const TempFolder folder;
    WriteDt1(folder.dir() / "X1.DT1", 11, 64, 50.0);
    WriteDt1(folder.dir() / "X2.DT1", 11, 64, 50.0);
    const std::string project = (folder.dir() / "survey.qsf").string();
    m_boxes.Answer(IDOK); // "Created ..."
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Type(EditorDialog::kFolder, folder.dir().string())
        .Type(EditorDialog::kProject, project)
        .Type(EditorDialog::kXLines, "X*")
        .Type(EditorDialog::kXSpacing, "2")
        .Type(EditorDialog::kReversed, "X2")
        .Type(EditorDialog::kTraceStep, "0.5")
        .Type(EditorDialog::kSeparation, "0.2")
        .Type(EditorDialog::kFrequency, "250")
        .Click(EditorDialog::kCreate)
        .Do([&](CDialog& dialog) {
            auto& editor = static_cast<EditorDialog&>(dialog);
            EXPECT_TRUE(editor.IsOpen());
            EXPECT_EQ(editor.ProjectPath(), project);
            // "X*" has to match both recordings in the folder and nothing else.
            EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(EditorDialog::kLineList))->GetCount(), 2);
        })
        .Click(IDCANCEL);
    EditorDialog dialog("", false);
    dialog.DoModal();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("Created " + project), std::string::npos)
        << m_boxes.Shown()[0].text;
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("NEW FILE"), project);
    QsfEdit::ProjectDocument saved;
    std::string error;
    ASSERT_TRUE(saved.Load(project, error)) << error;
    const auto rows = QsfEdit::ProjectEditor::Lines(saved, 0);
    ASSERT_EQ(rows.size(), 2u);
    // The second line lies one spacing from the first: 1 * 2 = 2 m across.
    EXPECT_DOUBLE_EQ(rows[1].place.across, 2.0);
    EXPECT_TRUE(rows[1].place.reversed);
}

// The window's defaults and fields are the command line's: the GPS import is on when the
// recordings have .GPS files, "Read values" shows each value with its source, and the fields
// for every second reversed line and per-line time zero make the same project.
TEST_F(EditorWindow, ShowsTheRecordingsValuesAndMakesAZigZagGrid) {
    // The four lines are numbered from 0, so XLINE002 is the third row and the second and fourth
    // rows are the reversed ones.
    const TempFolder folder;
    for (int i = 0; i < 4; ++i)
        WriteRecordedLine(folder.dir(), i);
    const std::string project = (folder.dir() / "survey.qsf").string();
    m_boxes.Answer(IDOK); // the velocity refused
    m_boxes.Answer(IDOK); // "Created ..."
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Do([](CDialog& dialog) {
            // Before a folder is typed there are no .GPS files to find, so the box starts clear;
            // the same box is looked at again once the folder is known.
            EXPECT_EQ(dialog.IsDlgButtonChecked(EditorDialog::kImportGps), BST_UNCHECKED);
        })
        .Type(EditorDialog::kFolder, folder.dir().string())
        .Do([](CDialog& dialog) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(EditorDialog::kImportGps), BST_CHECKED);
        })
        .Type(EditorDialog::kProject, project)
        .Type(EditorDialog::kXLines, "XLINE*")
        .Type(EditorDialog::kXSpacing, "0.5")
        .Choose(EditorDialog::kReverseEvery, 1)
        .Type(EditorDialog::kTimeZero, "63")
        .Type(EditorDialog::kLineTimeZeros, "XLINE002=61")
        .Click(EditorDialog::kReadValues)
        .Do([](CDialog& dialog) {
            CString text;
            dialog.GetDlgItemText(EditorDialog::kSources, text);
            const std::string sources = text.GetString();
            // The texts include the padding between the columns, so a change of layout fails here
            // too. The 0.8 ns are the .HD window over the samples, 340 / 425; the window in the
            // trace headers would give 800 / 425, about 1.88 ns.
            for (const char* said : {"sampling interval   0.8 ns          (.HD files)",
                                     "date                2019-07-14      (.HD files)",
                                     "time zero           sample 61       (window; XLINE002)"})
                EXPECT_NE(sources.find(said), std::string::npos) << said << "\n" << sources;
        })
        .Type(EditorDialog::kVelocity, "3e8")
        .Click(EditorDialog::kCreate)
        .Type(EditorDialog::kVelocity, "0.1")
        .Click(EditorDialog::kCreate)
        .Click(IDCANCEL);
    EditorDialog dialog("", false);
    dialog.DoModal();
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    // The refusal leaves the window open with its fields as they were: the script replaces just
    // the velocity before it clicks Create again.
    EXPECT_NE(m_boxes.Shown()[0].text.find(
                  "The field \"Velocity\": 3e+08 is outside the range the program takes, 0.01 to 0.3 m/ns."),
              std::string::npos)
        << m_boxes.Shown()[0].text;
    EXPECT_NE(m_boxes.Shown()[1].text.find("Created " + project), std::string::npos)
        << m_boxes.Shown()[1].text;
    QsfEdit::ProjectDocument saved;
    std::string error;
    ASSERT_TRUE(saved.Load(project, error)) << error;
    EXPECT_EQ(saved.SurveyDate(), "2019-07-14");
    // The saved interval must be the one "Read values" showed, so both take the .HD window over
    // the trace headers'.
    EXPECT_DOUBLE_EQ(*QsfEdit::ProjectEditor::Parameters(saved, 0).samplingIntervalNs, 0.8);
    EXPECT_NE(saved.Text().find("type=\"GPS\""), std::string::npos);
    const auto rows = QsfEdit::ProjectEditor::Lines(saved, 0);
    ASSERT_EQ(rows.size(), 4u);
    // Row 2 carries its own time zero of 61 and the others take the common 63. Rows 1 and 3 are
    // reversed, which comes from the "every second line" choice, as no line was named.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].place.reversed, i % 2 == 1) << rows[i].name;
        EXPECT_DOUBLE_EQ(rows[i].timeZeroSample, i == 2 ? 61.0 : 63.0) << rows[i].name;
    }
}

// The project path lies in a folder that exists, so the missing recordings folder is the reason
// for the refusal and not a project that cannot be written.
TEST_F(EditorWindow, RefusedInputShowsTheReasonAndWritesNothing) {
    const TempFolder folder;
    m_boxes.Answer(IDOK);
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Type(EditorDialog::kFolder, (folder.dir() / "missing").string())
        .Type(EditorDialog::kProject, (folder.dir() / "survey.qsf").string())
        .Type(EditorDialog::kXLines, "X*")
        .Type(EditorDialog::kTraceStep, "0.5")
        .Type(EditorDialog::kSeparation, "0.2")
        .Type(EditorDialog::kFrequency, "250")
        .Click(EditorDialog::kCreate)
        .Click(IDCANCEL);
    EditorDialog dialog("", false);
    dialog.DoModal();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_NE(m_boxes.Shown()[0].text.find("does not exist"), std::string::npos);
    // The type also holds the button bits, so the mask picks out the icon before the comparison.
    EXPECT_EQ(m_boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
    // An empty folder rules out a partly written project as well as a whole one.
    EXPECT_TRUE(fs::is_empty(folder.dir()));
}

// The program's form "<project> CheckGPSImport": the check runs first; the user then moves a
// line, turns the grid and saves.
TEST_F(EditorWindow, ChecksGpsMovesALineAndSaves) {
    // These arguments include --no-gps, so the saved project has no GPS files yet and what the
    // check registers is a real change.
    const FieldFolder folder;
    ASSERT_EQ(RunEditorProgram(FieldCreateArgs(folder)).exitCode, 0);
    m_boxes.Answer(IDOK); // the check's report
    m_boxes.Answer(IDOK); // "Saved ..."
    // The first step finds the project already modified, before any input: the check has run and
    // its result is not saved yet. Row 1 is XLINEA1, which starts at 1 * 20 = 20 m across and is
    // moved to 25. The rotation has no apply button in this script; Save has to pick it up from
    // the field.
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Do([](CDialog& dialog) { EXPECT_TRUE(static_cast<EditorDialog&>(dialog).IsModified()); })
        .Choose(EditorDialog::kLineList, 1)
        .Type(EditorDialog::kLineAcross, "25")
        .Click(EditorDialog::kApplyLine)
        .Type(EditorDialog::kRotation, "10")
        .Click(EditorDialog::kSave)
        .Click(IDCANCEL);
    EditorDialog dialog(folder.Project(), true);
    dialog.DoModal();
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_NE(
        m_boxes.Shown()[0].text.find("XLINEA1: 1219 of 1219 marked traces have a position fix; imported."),
        std::string::npos)
        << m_boxes.Shown()[0].text;
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), folder.Project());
    QsfEdit::ProjectDocument saved;
    std::string error;
    ASSERT_TRUE(saved.Load(folder.Project(), error)) << error;
    const auto rows = QsfEdit::ProjectEditor::Lines(saved, 0);
    EXPECT_DOUBLE_EQ(rows[1].place.across, 25.0);
    // The line was reversed when the project was created; moving it must not lose that.
    EXPECT_TRUE(rows[1].place.reversed);
    EXPECT_NEAR(*QsfEdit::ProjectEditor::Parameters(saved, 0).rotationDegrees, 10.0, 1e-9);
    // The files registered by the check are saved together with the edits made after it.
    EXPECT_NE(saved.Text().find("type=\"GPS\""), std::string::npos);
}

// The window shows the lines whose time zero differs and saves a corrected one.
TEST_F(EditorWindow, CorrectsTheTimeZeroOfALine) {
    // All lines are created with time zero 76, and YLINEA1 alone is then given 75.
    const FieldFolder folder;
    std::vector<std::string> args = FieldCreateArgs(folder);
    args.insert(args.end(), {"--time-zero-line", "YLINEA1=75"});
    ASSERT_EQ(RunEditorProgram(args).exitCode, 0);
    m_boxes.Answer(IDOK); // "Saved ..."
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Do([](CDialog& dialog) {
            CString text;
            dialog.GetDlgItemText(EditorDialog::kLineTimeZeros, text);
            // Lines at the common value are left out of the field, so just the one exception is
            // listed.
            EXPECT_STREQ(text.GetString(), "YLINEA1=75");
        })
        .Type(EditorDialog::kLineTimeZeros, "YLINEA1=75, XLINEA2=74.5")
        .Click(EditorDialog::kSave)
        .Click(IDCANCEL);
    EditorDialog dialog(folder.Project(), false);
    dialog.DoModal();
    QsfEdit::ProjectDocument saved;
    std::string error;
    ASSERT_TRUE(saved.Load(folder.Project(), error)) << error;
    std::vector<double> zeros;
    for (const auto& row : QsfEdit::ProjectEditor::Lines(saved, 0))
        zeros.push_back(row.timeZeroSample);
    // Rows come as XLINEA0 to XLINEA2, then YLINEA0 and YLINEA1. The typed list adds 74.5 for the
    // third and keeps 75 for the last, while the lines it does not name stay at 76.
    EXPECT_EQ(zeros, (std::vector<double>{76.0, 76.0, 74.5, 76.0, 75.0}));
}

TEST_F(EditorWindow, ClosingWithUnsavedChangesAsksFirst) {
    const FieldFolder folder;
    ASSERT_EQ(RunEditorProgram(FieldCreateArgs(folder)).exitCode, 0);
    const std::string before = ReadFile(folder.Project());
    // One answer for each attempt to close, in this order: the first must leave the window
    // running, which the script checks with HasEnded, and the second must end it.
    m_boxes.Answer(IDCANCEL); // stay
    m_boxes.Answer(IDNO);     // close without saving
    m_dialogs.Expect(EditorDialog::kTemplate)
        .Choose(EditorDialog::kLineList, 0)
        .Type(EditorDialog::kLineFrom, "5")
        .Click(EditorDialog::kApplyLine)
        .Click(IDCANCEL)
        .Do([](CDialog& dialog) { EXPECT_FALSE(dialog.HasEnded()); })
        .Click(IDCANCEL);
    EditorDialog dialog(folder.Project(), false);
    dialog.DoModal();
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Save the changes to " + folder.Project() + "?");
    // The whole text is compared, so even a rewrite that changed a single byte would show.
    EXPECT_EQ(ReadFile(folder.Project()), before);
}

} // namespace
