// The document's data-processing command and hyperbola velocity calibration, driven through the
// real document with its real processing dialog and scripted dialogs and message boxes.

#include "DataProcessingDlgFixture.h"

#include "karvel/doc/DocMainFrame.h"
#include "karvel/doc/ProcessingDialog.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/KVL.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CWnd.h"

#include <algorithm>

namespace {

// A main window that says the program is closing.
class ClosingMainFrame : public CWnd, public IDocMainFrame {
public:
    bool IsClosing() const override { return true; }
};

class DocCalibrationTest : public DataProcessingDlgFixture {
protected:
    // The frame is a member of this fixture and dies with it, so the application must let go of
    // the pointer first.
    ~DocCalibrationTest() override { app->m_pMainWnd = nullptr; }

    void Closing(bool closing) { app->m_pMainWnd = closing ? &closingFrame : nullptr; }
    // 0 is no calibration, 1 one started from the menu and -1 one started from the processing
    // dialog.
    int State() const { return doc->GetCalibrationState(); }
    // Converted, because the document may hold the velocity in ft/ns after a change in that unit.
    double Velocity() const {
        return KTQ::CMeasure::ConvertTo(doc->GetProcessParams()->GPRVelocity, KTQ::eMeterPerNanosecond).value;
    }
    // The menu item's state as the message map's update handler sets it.
    CCmdUI Update(UINT id) const {
        CCmdUI ui(id);
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
        return ui;
    }
    void Command(UINT id) const { EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)); }
    // Counts since the hints were last cleared, so a test with several cases has to clear them for
    // each.
    int Hints(int hint) const { return int(std::count(view.hints.begin(), view.hints.end(), hint)); }

    ClosingMainFrame closingFrame;
};

constexpr const char* kQuestion =
    "Do you wish to change the velocity?\nCurrent velocity:\t%.3f %s\nNew velocity:\t%.3f %s";

std::string Question(double current, double fitted, const char* unit) {
    CString text;
    text.Format(kQuestion, current, unit, fitted, unit);
    return text.GetString();
}

TEST_F(DocCalibrationTest, AMenuCalibrationStartsAndEndsByTheAnswer) {
    struct Case {
        const char* name;
        double fitted; // m/ns, as the cross-section view leaves it
        bool closing;
        int answer; // 0: no question expected
        int state;  // after the end
        double velocity;
    };
    const Case cases[] = {
        {"EqualToThreeDecimalsAsksNothing", 0.1004, false, 0, 0, 0.1},
        {"ClosingTheProgramAsksNothing", 0.12, true, 0, 0, 0.1},
        {"YesTakesTheFittedVelocity", 0.12, false, IDYES, 0, 0.12},
        {"NoKeepsTheVelocity", 0.12, false, IDNO, 0, 0.1},
        {"CancelKeepsTheCalibrationRunning", 0.12, false, IDCANCEL, 1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have taken 0.12.
        doc->GetProcessParams()->GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
        view.hints.clear();
        Command(CKVLDoc::kCalibrationCommand);
        // The same command starts and ends a calibration, so the rest makes sense only if this one
        // started.
        ASSERT_EQ(State(), 1);
        SHyperbolaParam* record = doc->GetHyperbolaCalibration();
        ASSERT_NE(record, nullptr);
        // The record begins with the project's velocity, and the view then changes it in place.
        EXPECT_DOUBLE_EQ(record->velocity, 0.1);
        EXPECT_TRUE(doc->GetProcessParams()->SliceByTime);
        EXPECT_EQ(view.hints, std::vector<int>{0});
        // Processing is barred while a calibration runs, and the calibration item carries the
        // check mark.
        EXPECT_FALSE(Update(CKVLDoc::kDataProcessingCommand).m_bEnabled);
        EXPECT_EQ(Update(CKVLDoc::kCalibrationCommand).m_nCheck, 1);

        record->velocity = c.fitted;
        // The closing window is in place just for the ending command and is taken away right after
        // it.
        Closing(c.closing);
        // The boxes pile up over the cases, so the difference is what counts.
        const std::size_t shown = boxes.Shown().size();
        // The answer has to be waiting before the command, which asks and returns in one call.
        if (c.answer)
            boxes.Answer(c.answer);
        Command(CKVLDoc::kCalibrationCommand);
        Closing(false);
        EXPECT_EQ(boxes.Shown().size() - shown, c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes.Shown().back().text, Question(0.1, 0.12, "m/ns"));
            EXPECT_EQ(boxes.Shown().back().type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        }
        EXPECT_EQ(State(), c.state);
        EXPECT_NEAR(Velocity(), c.velocity, 1e-12);
        EXPECT_EQ(Update(CKVLDoc::kDataProcessingCommand).m_bEnabled, c.state == 0);
        EXPECT_EQ(Update(CKVLDoc::kCalibrationCommand).m_nCheck, c.state != 0 ? 1 : 0);
        if (c.state != 0) {
            // Still running: slicing by time, the record handed out, no end hint.
            EXPECT_TRUE(doc->GetProcessParams()->SliceByTime);
            EXPECT_NE(doc->GetHyperbolaCalibration(), nullptr);
            EXPECT_EQ(Hints(0), 1);
            // Ends the calibration that Cancel left running; otherwise the next case's first
            // command would end it instead of starting one.
            boxes.Answer(IDNO);
            Command(CKVLDoc::kCalibrationCommand);
            continue;
        }
        EXPECT_FALSE(doc->GetProcessParams()->SliceByTime);
        EXPECT_EQ(doc->GetHyperbolaCalibration(), nullptr);
        // One hint from the start and one from the end.
        EXPECT_EQ(Hints(0), 2);
        // This hint goes out only when the velocity was really changed. Comparing with 0.1 is
        // exact, since both come from the same literal.
        EXPECT_EQ(Hints(101), c.velocity != 0.1 ? 1 : 0);
    }
}

TEST_F(DocCalibrationTest, TheQuestionAndTheTakenVelocityAreInTheDisplayUnit) {
    doc->GetViewSettings()->DisplayUnit = KTQ::eFoot;
    doc->OnToolHyperbolavelocitycalibration();
    // The record stays in m/ns even with feet on display; 0.12 / 0.3048 = 0.394 is what the
    // question shows.
    doc->GetHyperbolaCalibration()->velocity = 0.12;
    boxes.Answer(IDYES);
    doc->OnToolHyperbolavelocitycalibration();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, Question(0.328, 0.394, "ft/ns"));
    const KTQ::SMeasure& velocity = doc->GetProcessParams()->GPRVelocity;
    // Taking the fit also changes the stored unit to the displayed one.
    EXPECT_EQ(velocity.unit, KTQ::eFootPerNanosecond);
    EXPECT_NEAR(velocity.value, 0.12 / 0.3048, 1e-9);
}

TEST_F(DocCalibrationTest, DataProcessingAppliesOkAndCancelUndoesThePreviews) {
    // The script is laid down before the command because the dialog opens and closes inside it.
    // Apply changes the document at once, so Cancel has something to take back.
    dialogs.Expect(IDD_DATAPROCESSING).Type(IDC_EDIT_VELOCITY, "0.12").Click(IDC_APPLY).Click(IDCANCEL);
    Command(CKVLDoc::kDataProcessingCommand);
    EXPECT_NEAR(Velocity(), 0.1, 1e-12);
    EXPECT_EQ(Hints(101), 2); // the preview and its undoing
    dialogs.Expect(IDD_DATAPROCESSING).Type(IDC_EDIT_VELOCITY, "0.11").Click(IDOK);
    Command(CKVLDoc::kDataProcessingCommand);
    EXPECT_NEAR(Velocity(), 0.11, 1e-12);
    EXPECT_EQ(State(), 0);
}

TEST_F(DocCalibrationTest, TheDialogsCalibrationEndsInTheDialogAgain) {
    struct Case {
        const char* name;
        int answer;
        const char* shown; // the velocity the reopened dialog shows
        int button;        // that the reopened dialog ends with
        double velocity;   // the project's afterwards, m/ns
    };
    const Case cases[] = {
        {"YesShowsTheFittedVelocity", IDYES, "0.110000", IDOK, 0.11},
        {"NoShowsTheVelocityOfTheStart", IDNO, "0.090000", IDOK, 0.09},
        {"CancelInTheDialogKeepsTheProject", IDYES, "0.110000", IDCANCEL, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases change the project's velocity, so each starts again from 0.1.
        doc->GetProcessParams()->GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
        view.hints.clear();
        dialogs.Expect(IDD_DATAPROCESSING).Type(IDC_EDIT_VELOCITY, "0.09").Click(IDC_HYPERBOLA);
        Command(CKVLDoc::kDataProcessingCommand);
        ASSERT_EQ(State(), -1);
        SHyperbolaParam* record = doc->GetHyperbolaCalibration();
        ASSERT_NE(record, nullptr);
        // The velocity typed in the dialog starts the calibration, while the project keeps 0.1
        // until the dialog is confirmed.
        EXPECT_DOUBLE_EQ(record->velocity, 0.09);
        EXPECT_DOUBLE_EQ(record->currentVelocity.value, 0.09);
        EXPECT_EQ(view.hints, (std::vector<int>{0, 104}));
        EXPECT_NEAR(Velocity(), 0.1, 1e-12); // nothing applied yet

        record->velocity = 0.11;
        // Both the answer and the next dialog must be queued first: the command asks, then reopens
        // the dialog before it returns.
        boxes.Answer(c.answer);
        dialogs.Expect(IDD_DATAPROCESSING)
            .Do([&c](CDialog& d) { EXPECT_EQ(Text(d, IDC_EDIT_VELOCITY), c.shown); })
            .Click(c.button);
        Command(CKVLDoc::kCalibrationCommand);
        EXPECT_EQ(boxes.Shown().back().text, Question(0.09, 0.11, "m/ns"));
        EXPECT_EQ(State(), 0);
        // Yes only fills the reopened dialog. Its OK brings 0.11 into the project, and its Cancel
        // leaves 0.1 there.
        EXPECT_NEAR(Velocity(), c.velocity, 1e-12);
        EXPECT_FALSE(doc->GetProcessParams()->SliceByTime);
    }
}

TEST_F(DocCalibrationTest, TheDialogsCalibrationWaitsOnCancelAndStopsWhenTheProgramCloses) {
    dialogs.Expect(IDD_DATAPROCESSING).Click(IDC_HYPERBOLA);
    doc->OnToolDataprocessing();
    doc->GetHyperbolaCalibration()->velocity = 0.12;
    boxes.Answer(IDCANCEL);
    doc->OnToolHyperbolavelocitycalibration();
    // Still -1 and not 1, so the end will lead back to the dialog.
    EXPECT_EQ(State(), -1);
    EXPECT_EQ(Update(CKVLDoc::kCalibrationCommand).m_nCheck, 1);
    // No question and no dialog while the program closes.
    Closing(true);
    // Neither an answer nor a dialog is queued, and the calibration still ends.
    doc->OnToolHyperbolavelocitycalibration();
    Closing(false);
    EXPECT_EQ(State(), 0);
    // The one box is the question answered with Cancel.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(DocCalibrationTest, TheHyperbolaButtonOfTheReopenedDialogStartsTheNextCalibration) {
    dialogs.Expect(IDD_DATAPROCESSING).Click(IDC_HYPERBOLA);
    doc->OnToolDataprocessing();
    doc->GetHyperbolaCalibration()->velocity = 0.12;
    boxes.Answer(IDYES);
    // This script is for the dialog that reopens after Yes, so ending one calibration starts the
    // next within the same command.
    dialogs.Expect(IDD_DATAPROCESSING).Click(IDC_HYPERBOLA);
    doc->OnToolHyperbolavelocitycalibration();
    ASSERT_EQ(State(), -1);
    // The second run starts from the fitted velocity shown in the dialog and no longer from the
    // project's.
    EXPECT_DOUBLE_EQ(doc->GetHyperbolaCalibration()->velocity, 0.12);
    EXPECT_TRUE(doc->GetProcessParams()->SliceByTime);
    // The second calibration ends as the first: here unchanged, so the dialog comes at once.
    dialogs.Expect(IDD_DATAPROCESSING).Click(IDOK);
    doc->OnToolHyperbolavelocitycalibration();
    EXPECT_EQ(State(), 0);
    // The fit reaches the project through the OK of the last dialog, after two calibrations.
    EXPECT_NEAR(Velocity(), 0.12, 1e-12);
}

} // namespace
