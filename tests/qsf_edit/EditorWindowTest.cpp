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

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace fs = std::filesystem;
using QsfEdit::EditorDialog;

class EditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        GuiApplication::Ensure();
        EditorDialog::RegisterTemplate();
    }

    void Fail(const std::string& problem) { ADD_FAILURE() << problem; }

    const TempHome m_home;
    ScriptedDialogs m_dialogs{[this](const std::string& problem) { Fail(problem); }};
    ScriptedMessageBoxes m_boxes{[this](const std::string& problem) { Fail(problem); }};
};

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
    EXPECT_DOUBLE_EQ(rows[1].place.across, 2.0);
    EXPECT_TRUE(rows[1].place.reversed);
}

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
    EXPECT_EQ(m_boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_TRUE(fs::is_empty(folder.dir()));
}

// The program's form "<project> CheckGPSImport": the check runs first; the user then moves a
// line, turns the grid and saves.
TEST_F(EditorWindow, ChecksGpsMovesALineAndSaves) {
    const FieldFolder folder;
    ASSERT_EQ(RunEditorProgram(FieldCreateArgs(folder)).exitCode, 0);
    m_boxes.Answer(IDOK); // the check's report
    m_boxes.Answer(IDOK); // "Saved ..."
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
    EXPECT_TRUE(rows[1].place.reversed);
    EXPECT_NEAR(*QsfEdit::ProjectEditor::Parameters(saved, 0).rotationDegrees, 10.0, 1e-9);
    EXPECT_NE(saved.Text().find("type=\"GPS\""), std::string::npos);
}

TEST_F(EditorWindow, ClosingWithUnsavedChangesAsksFirst) {
    const FieldFolder folder;
    ASSERT_EQ(RunEditorProgram(FieldCreateArgs(folder)).exitCode, 0);
    const std::string before = ReadFile(folder.Project());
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
    EXPECT_EQ(ReadFile(folder.Project()), before);
}

} // namespace
