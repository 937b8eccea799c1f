/*
 * Runs the dialog against a loaded document and checks what reaches the document and its views on
 * preview, OK, Cancel and the handover to the velocity calibration, and then how units,
 * suggestions and the help text are shown. Each test queues its steps, and any message box
 * answers, before RunDialog plays them. Checks inside a step see the dialog while it is open;
 * those after RunDialog see what was saved. The view's hints tell whether a save counted as a
 * change.
 */
#include "DataProcessingDlgFixture.h"

#include "karvel/doc/ProcessingDialog.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/gui/CComboBox.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/WinControls.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using DataProcessingDlgTest = DataProcessingDlgFixture;
using Hints = std::vector<int>;

// Cancel still saves the initial settings into the document, so the empty list of hints shows that
// saving equal settings notifies no view.
TEST_F(DataProcessingDlgTest, OpenAndCancelTellsTheViewsNothing) {
    const SKVLSettings before = Settings();
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_VELOCITY), "0.100000");
            EXPECT_EQ(Text(d, IDC_THICKNESS), "0.050000");
            EXPECT_EQ(Text(d, IDC_RESOLUTION), "0.250000");
            EXPECT_FALSE(Enabled(d, IDC_APPLY));
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_EQ(view.hints, Hints{});
    const SKVLSettings after = Settings();
    // The combined record is compared one base part at a time, with the inequality that each part
    // offers.
    EXPECT_FALSE(static_cast<const SProcessParams&>(after) != before);
    EXPECT_FALSE(static_cast<const SViewSettings&>(after) != before);
}

// Apply writes to the document while the dialog stays open, so Cancel has something to undo: the
// velocity goes from 0.1 to 0.12 and back, and the views hear of it both times.
TEST_F(DataProcessingDlgTest, PreviewThenCancelReturnsToTheStartingSettings) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Type(IDC_EDIT_VELOCITY, "0.12")
        .Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, IDC_APPLY)); })
        .Click(IDC_APPLY)
        .Do([this](CDialog& d) {
            // Once the preview is applied nothing is left to apply, so the button is greyed until
            // the next edit.
            EXPECT_FALSE(Enabled(d, IDC_APPLY));
            EXPECT_DOUBLE_EQ(doc->GetProcessParams()->GPRVelocity.value, 0.12);
            EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), 101), 1);
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_DOUBLE_EQ(doc->GetProcessParams()->GPRVelocity.value, 0.1);
    // The return is a real change again; the rectangle never moved.
    EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), 101), 2);
    EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), 107), 0);
}

TEST_F(DataProcessingDlgTest, OkWithAVelocityOutOfRangeKeepsTheDialogOpen) {
    // Queued beforehand, because the box comes up in the middle of the run and one without a
    // prepared answer fails the test.
    boxes.Answer(IDOK);
    dialogs.Expect(IDD_DATAPROCESSING)
        .Type(IDC_EDIT_VELOCITY, "0.31")
        .Click(IDOK)
        .Do([this](CDialog& d) {
            EXPECT_FALSE(d.HasEnded());
            // Guards the index below. Inside a step, a fatal assertion leaves only that step, and
            // the rest of the script still runs.
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, "Please enter a number between 0.01 and 0.3.");
            EXPECT_DOUBLE_EQ(doc->GetProcessParams()->GPRVelocity.value, 0.1);
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_DOUBLE_EQ(doc->GetProcessParams()->GPRVelocity.value, 0.1);
    EXPECT_EQ(view.hints, Hints{});
}

// Two runs make up one session. The first applies an overlap of 50, types a thickness of 1000 that
// is never applied, and hands over. The second opens on the kept working record and is cancelled,
// which must go back to the settings from before the first run, not to the preview.
TEST_F(DataProcessingDlgTest, TheHyperbolaButtonHandsOverUncheckedAndCancelLaterRestoresTheFirstSettings) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Type(IDC_OVERLAP, "50")
        .Click(IDC_APPLY)
        .Type(IDC_THICKNESS, "1000")
        .Click(IDC_HYPERBOLA);
    EXPECT_EQ(RunDialog(), IProcessingDialog::kHyperbolaResult);
    EXPECT_TRUE(Dialog().GetHyperbolaFlag());
    // A thickness far deeper than the survey goes through without a message box: the handover
    // takes the edits as typed.
    EXPECT_EQ(Dialog().GetWorkingSettings()->SliceThickness.value, 1000.0);
    // The preview's overlap is still in the document, since RunDialog saves nothing for this
    // result.
    EXPECT_EQ(doc->GetProcessParams()->SliceOverlap, 50.0);
    // The calibration ends with a velocity that the document writes into the working record.
    Dialog().GetWorkingSettings()->GPRVelocity.Set(0.09, KTQ::eMeterPerNanosecond);
    // The flag is still set, so this run skips loading from the document. The working record has
    // 0.09 and 1000 where the document has 0.1 and 0.05, hence the enabled Apply.
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_VELOCITY), "0.090000");
            EXPECT_EQ(Text(d, IDC_THICKNESS), "1000.000000");
            EXPECT_TRUE(Enabled(d, IDC_APPLY));
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    EXPECT_FALSE(Dialog().GetHyperbolaFlag());
    // Back to the overlap from before the preview, although the document held 50 when this second
    // run opened.
    EXPECT_EQ(doc->GetProcessParams()->SliceOverlap, 0.0);
    EXPECT_DOUBLE_EQ(doc->GetProcessParams()->GPRVelocity.value, 0.1);
    // One from the preview in the first run and one from the restoring Cancel in the second.
    EXPECT_EQ(std::count(view.hints.begin(), view.hints.end(), 101), 2);
}

TEST_F(DataProcessingDlgTest, SlicingByTimeTurnsTheThicknessIntoNanosecondsAndBack) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_SLICE_TIME)
        .Do([](CDialog& d) {
            // The travel time there and back through 0.05 m at 0.1 m/ns: 2 * 0.05 / 0.1 = 1 ns.
            EXPECT_EQ(Text(d, IDC_THICKNESS), "1.000000");
            EXPECT_EQ(Text(d, IDC_THICKNESS_LABEL), "Thic&kness (ns):");
            EXPECT_EQ(Text(d, IDC_MAXDEPTH_LABEL), "Depth limit (ns):");
            // The interpolation limit is a distance between lines, so it stays in metres.
            EXPECT_EQ(Text(d, IDC_INTLIMIT_LABEL), "Interpolation limit (m):");
        })
        .Click(IDC_SLICE_DEPTH)
        .Do([](CDialog& d) {
            // The way back must give the starting numbers again, without rounding left over from
            // the conversion.
            EXPECT_EQ(Text(d, IDC_THICKNESS), "0.050000");
            EXPECT_EQ(Text(d, IDC_MAXDEPTH), "1.000000");
            EXPECT_EQ(Text(d, IDC_THICKNESS_LABEL), "Thic&kness (m):");
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

TEST_F(DataProcessingDlgTest, ImperialShowsFeetAndFeetPerNanosecond) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_IMPERIAL)
        .Do([](CDialog& d) {
            // 0.1 m/ns divided by 0.3048 m per foot.
            EXPECT_EQ(Text(d, IDC_EDIT_VELOCITY), "0.328084");
            EXPECT_EQ(Text(d, IDC_VELOCITY_LABEL), "Signal &velocity (ft/ns):");
            EXPECT_EQ(Text(d, IDC_DATALIMIT_GROUP), "Data position limits (ft)");
            EXPECT_EQ(Text(d, IDC_LOCAL_BACKGROUND), "Local  background (ft)");
        })
        .Click(IDC_METRIC)
        .Do([](CDialog& d) { EXPECT_EQ(Text(d, IDC_VELOCITY_LABEL), "Signal &velocity (m/ns):"); })
        .Click(IDC_IMPERIAL)
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(doc->GetViewSettings()->DisplayUnit, KTQ::eFoot);
    // Untouched, the velocity keeps its unit.
    EXPECT_EQ(doc->GetProcessParams()->GPRVelocity.unit, KTQ::eMeterPerNanosecond);
    // Changing the display unit alone sends this single hint and not the 101 that a changed
    // velocity causes.
    EXPECT_EQ(view.hints, Hints{100});
}

TEST_F(DataProcessingDlgTest, ChoosingASuggestionSetsTheResolutionAndItsCellCounts) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) {
            auto* list = static_cast<CComboBox*>(d.GetDlgItem(IDC_RESOLUTION));
            // Fatal, because the steps below read and choose index 3, the last of the four.
            ASSERT_EQ(list->GetCount(), 4);
            CString last;
            list->GetLBText(3, last);
            // The finest suggestion equals the fixture's trace distance of 0.125 m. The suffix
            // belongs to the list's text only, and choosing the entry must still store the plain
            // number.
            EXPECT_EQ(std::string(last.GetString()), "0.1250 (max)");
        })
        .Choose(IDC_RESOLUTION, 3)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, IDC_APPLY));
            // rfind from position 0 can match only at the start, so this checks the prefix and
            // leaves the counts open.
            EXPECT_EQ(Text(d, IDC_RESOLUTION_SAMPLES).rfind("Samples: ", 0), 0u);
        })
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_DOUBLE_EQ(doc->GetProcessParams()->SliceResolution.value, 0.125);
}

// The same button is clicked twice: first with no file in the program folder, which gives the
// error box, then after a step has written the file, which gives its text.
TEST_F(DataProcessingDlgTest, TheVelocityReadMeIsShownOrItsAbsenceTold) {
    const std::string path = programFolder.dir().string() + "/VelocityReadMe.txt";
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_BTN_VELQUESTION)
        .Do([&](CDialog&) { std::ofstream(path) << "Velocity\r\nin m/ns\r\n"; })
        .Click(IDC_BTN_VELQUESTION)
        .Do([](CDialog& d) { EXPECT_FALSE(d.HasEnded()); })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "An error occured while atempting to access file:\n" + path +
                  "\nOperation aborted.\nReinstalling application may fix this problem.");
    EXPECT_EQ(boxes.Shown()[0].type, UINT(MB_ICONEXCLAMATION));
    // The file's CR LF line ends arrive in the box as plain line feeds.
    EXPECT_EQ(boxes.Shown()[1].text, "Velocity\nin m/ns\n");
    EXPECT_EQ(boxes.Shown()[1].type, UINT(MB_ICONINFORMATION));
}

} // namespace
