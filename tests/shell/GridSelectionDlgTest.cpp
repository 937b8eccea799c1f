/*
 * Drives the grid selection dialog with scripted clicks and checks what it lists, what it warns
 * about and which index it hands back. The dialog gets names, flags and a result pointer through
 * SetData, and DoModal then plays the steps queued in ScriptedDialogs, so every script is set up
 * before the dialog runs. The last test goes through CGridChoice and a loaded project instead, to
 * cover the prompt handler that connects the grid choice to this dialog.
 */
#include "karvel/shell/GridSelectionDlg.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/doc/GridChoice.h"
#include "karvel/doc/GridFlags.h"
#include "karvel/doc/GridSelectionPrompt.h"

#include "common/TempFolder.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WinControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GridFlags;
constexpr int kList = CGridSelectionDlg::IDC_GRID_LIST;

class GridSelectionDlgTest : public ::testing::Test {
protected:
    GridSelectionDlgTest() {
        // DoModal needs the template under its id, so it is registered before a test creates the
        // dialog.
        ResourceTable::AddDialog(CGridSelectionDlg::IDD, CGridSelectionDlg::Template());
    }

    // The list as the dialog shows it.
    static std::vector<std::string> Entries(CDialog& dialog) {
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(kList));
        std::vector<std::string> entries;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            entries.emplace_back(text);
        }
        return entries;
    }
};

// Pins the marks in the list. An axis line alone gives no mark, skew lines beside axis lines give
// [-], and everything else in the table gives [!]: no axis line at all, a rotation, or the
// hardware and interval flags together. Rotation outweighs skew, as the "skew and rotated" row
// shows.
TEST_F(GridSelectionDlgTest, GridsAreMarkedByWhatTheirFlagsSay) {
    const struct {
        const char* name;
        int flags;
        const char* entry;
    } cases[] = {
        {"axis lines", kAxisLine, "axis lines"},
        {"some skew lines", kAxisLine | kSkewLine, "some skew lines   [-]"},
        {"rotated", kAxisLine | kRotated, "rotated   [!]"},
        {"mixed hardware", kAxisLine | kHardware | kInterval, "mixed hardware   [!]"},
        {"skew only", kSkewLine, "skew only   [!]"},
        {"rotated only", kRotated, "rotated only   [!]"},
        {"skew and rotated", kAxisLine | kSkewLine | kRotated, "skew and rotated   [!]"},
        {"empty", 0, "empty   [!]"},
    };
    CStringArray names;
    CArray<int> flags;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        names.Add(c.name);
        flags.Add(c.flags);
        expected.emplace_back(c.entry);
    }
    // A value the dialog would not give by itself, so the -1 expected below proves that it was
    // written and not just left alone.
    int result = 99;
    ScriptedDialogs dialogs;
    dialogs.Expect(CGridSelectionDlg::IDD)
        .Do([&](CDialog& dialog) { EXPECT_EQ(Entries(dialog), expected); })
        .Click(IDCANCEL);
    CGridSelectionDlg dialog;
    // Names and flags are matched by position, and the dialog receives pointers, so both arrays
    // and result must outlive it.
    dialog.SetData(&names, &flags, &result);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(result, -1);
}

TEST_F(GridSelectionDlgTest, OkWithoutASelectionWarnsAndStaysOpen) {
    CStringArray names;
    names.Add("North");
    names.Add("South");
    CArray<int> flags;
    flags.Add(kAxisLine);
    flags.Add(kRotated);
    int result = 99;
    ScriptedMessageBoxes boxes;
    // The first OK is pressed with nothing selected and brings up one warning, which needs its
    // answer ready before the dialog runs.
    boxes.Answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.Expect(CGridSelectionDlg::IDD)
        .Click(IDOK)
        .Do([&](CDialog& dialog) {
            // Between the two OK clicks the dialog must still be open and the result still -1.
            // Only then is row 1 chosen, which makes the second OK end it with result 1.
            EXPECT_FALSE(dialog.HasEnded());
            EXPECT_EQ(result, -1);
        })
        .Choose(kList, 1)
        .Click(IDOK);
    CGridSelectionDlg dialog;
    dialog.SetData(&names, &flags, &result);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A marked grid can be chosen: the grid choice refuses it with its own message.
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Please select a Grid with usable data.\n([!] Grids have no usable data.)");
}

// Each row breaks one condition of SetData: counts that differ (two names, one flag), or one of
// the three pointers null. The list must then be empty and the dialog must still open and cancel
// normally.
TEST_F(GridSelectionDlgTest, IncompleteDataLeavesTheListEmpty) {
    CStringArray names;
    names.Add("North");
    names.Add("South");
    CArray<int> oneFlag;
    oneFlag.Add(kAxisLine);
    // Two flags match the two names, so the rows with a null pointer fail for that pointer and not
    // for a difference in counts.
    CArray<int> twoFlags;
    twoFlags.Add(kAxisLine);
    twoFlags.Add(kAxisLine);
    int result = 99;
    const struct {
        const char* name;
        CStringArray* names;
        CArray<int>* flags;
        int* result;
    } cases[] = {
        {"names and flags of different counts", &names, &oneFlag, &result},
        {"no names", nullptr, &twoFlags, &result},
        {"no flags", &names, nullptr, &result},
        {"no result", &names, &twoFlags, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.Expect(CGridSelectionDlg::IDD)
            .Do([](CDialog& dialog) { EXPECT_TRUE(Entries(dialog).empty()); })
            .Click(IDCANCEL);
        CGridSelectionDlg dialog;
        dialog.SetData(c.names, c.flags, c.result);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(GridSelectionDlgTest, DialogsKeepTheirRunTimeClassNames) {
    CGridSelectionDlg dialog;
    EXPECT_STREQ(dialog.GetRuntimeClass()->m_lpszClassName, "CGridSelectionDlg");
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
}

// A project of two grids written as a user's file: the first rotated, the second clean.
std::string TwoGridProject() {
    const std::string settings =
        "<Settings id=\"S\" timeZeroSample=\"20\" samplingIntervalNs=\"0.4\" traceStep=\"0.1\" "
        "traceStepUnit=\"m\" frequencyMHz=\"500\" surveyMode=\"0\" positionUnit=\"m\">"
        "<Transmitter x=\"-0.05\" y=\"0\" z=\"0\"/><Receiver x=\"0.05\" y=\"0\" z=\"0\"/>"
        "</Settings>\n";
    // Builds one grid with a single X line from 0 to 4 m. With the trace step of 0.1 m that is 40
    // steps and so 41 traces, which keeps the file entry consistent with the line.
    const auto grid = [](const std::string& name, const std::string& rotation) {
        return "<Grid name=\"" + name + "\"><Rotation " + rotation +
               "/><Offset x=\"0\" y=\"0\" unit=\"m\"/>"
               "<Line name=\"" +
               name +
               "X\" type=\"X\" index=\"0\"><Start x=\"0\" y=\"0\" unit=\"m\"/><End x=\"4\" y=\"0\" "
               "unit=\"m\"/>"
               "<File name=\"" +
               name +
               "X\" type=\"GPR\" samples=\"64\" traces=\"41\" format=\"2\" settings=\"S\"/></Line></Grid>\n";
    };
    // The rotation is a direction vector of length 1: 0.8 and 0.6 turn the first grid by about 37
    // degrees, while 1 and 0 leave the second unturned. Their order fixes the indices 0 and 1 used
    // by the test below.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QsfProject version=\"1.10\">\n<Data>\n" + settings +
           grid("Slanted", "x=\"0.8\" y=\"0.6\"") + grid("Square", "x=\"1\" y=\"0\"") +
           "</Data>\n</QsfProject>\n";
}

TEST_F(GridSelectionDlgTest, ARefusedGridBringsTheDialogBack) {
    TempFolder folder;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(folder.Write("two.qsf", TwoGridProject()).c_str()), 1);
    // Installing an empty handler returns the one in place, which is kept so that the end of the
    // test can put it back. The dialog then installs its own.
    GridSelectionPrompt::Handler previous = GridSelectionPrompt::Install({});
    CGridSelectionDlg::Install();

    ScriptedMessageBoxes boxes;
    boxes.Answer(IDOK);
    ScriptedDialogs dialogs;
    dialogs.Expect(CGridSelectionDlg::IDD)
        .Do([](CDialog& dialog) {
            EXPECT_EQ(Entries(dialog), (std::vector<std::string>{"Slanted   [!]", "Square"}));
        })
        .Choose(kList, 0)
        .Click(IDOK);
    // A second dialog is expected because refusing grid 0 asks again. Its choice of row 1 is what
    // Select returns.
    dialogs.Expect(CGridSelectionDlg::IDD).Choose(kList, 1).Click(IDOK);
    EXPECT_EQ(CGridChoice::Select(files.GetDataBlock()), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "The grid is rotated and/or offset.\n");

    // Cancel in the dialog gives no grid.
    dialogs.Expect(CGridSelectionDlg::IDD).Click(IDCANCEL);
    // The same project is asked about again, now with a cancel, which must come back as -1 and not
    // as the earlier choice.
    EXPECT_EQ(CGridChoice::Select(files.GetDataBlock()), -1);
    // Shows that the dialog really came up three times in all; a script left over would mean that
    // a question was skipped.
    EXPECT_EQ(dialogs.Unused(), 0u);
    GridSelectionPrompt::Install(previous);
}

} // namespace
