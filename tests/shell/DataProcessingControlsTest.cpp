// The data-processing dialog's controls over a real document: the defaults, the automatic
// interpolation limit and depth, the equalisation gains, the data rectangle's radios and the
// background subtraction's hold on the automatic gain.

#include "DataProcessingDlgFixture.h"

#include "karvel/doc/ProcessingDialog.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/WinControls.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using DataProcessingControlsTest = DataProcessingDlgFixture;

double Number(CDialog& d, int id) {
    CString text;
    d.GetDlgItemText(id, text);
    return std::atof(text.GetString());
}

// The velocity and the overlap are first typed away from their defaults, so the values read after
// the click can only come from the button. The fixture also opens with a thickness of 0.05 m and
// with both limits set by the user, so 0.025000 and the two checked automatic limits are changes
// as well.
TEST_F(DataProcessingControlsTest, DefaultsShowTheProgramsDefaultsAndTurnPreviewOn) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Type(IDC_EDIT_VELOCITY, "0.12")
        .Type(IDC_OVERLAP, "30")
        .Click(IDC_DEFAULTS)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_VELOCITY), "0.100000");
            EXPECT_EQ(Text(d, IDC_THICKNESS), "0.025000") << "25 mm";
            EXPECT_EQ(Text(d, IDC_OVERLAP), "0.000000");
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_INTLIMIT_AUTO), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MAXDEPTH_AUTO), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_MIGRATION), BST_CHECKED);
            EXPECT_FALSE(Enabled(d, IDC_INTLIMIT));
            EXPECT_FALSE(Enabled(d, IDC_MAXDEPTH));
            EXPECT_TRUE(Enabled(d, IDC_APPLY));
        })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

// Four X lines 2 m apart and three Y lines 2.5 m apart: the automatic limit is 1.5 times the
// average gap, whatever the user typed.
TEST_F(DataProcessingControlsTest, TheAutomaticInterpolationLimitFollowsTheLineSpacing) {
    // Five gaps in all: three of 2 m between the X lines and two of 2.5 m between the Y lines.
    // That gives 1.5 * (6 + 5) / 5 = 3.3 m, which differs both from the fixture's 3 m and from the
    // typed 150, so neither can pass for the computed limit.
    static constexpr double kAutomatic = 1.5 * (3 * 2.0 + 2 * 2.5) / 5;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) {
            // The fixture's own user limit of 3 m, which is why the edit opens editable.
            EXPECT_EQ(Text(d, IDC_INTLIMIT), "3.000000");
            EXPECT_TRUE(Enabled(d, IDC_INTLIMIT));
        })
        .Type(IDC_INTLIMIT, "150")
        .Click(IDC_INTLIMIT_AUTO)
        .Do([](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_INTLIMIT));
            EXPECT_NEAR(Number(d, IDC_INTLIMIT), kAutomatic, 1e-6);
        })
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    // OK has to store the mode along with the number. The tolerance of 1e-6 covers a value that
    // went through a text with six decimals.
    EXPECT_FALSE(doc->GetProcessParams()->InterpolationLimitUser);
    EXPECT_NEAR(doc->GetProcessParams()->InterpolationLimit.value, kAutomatic, 1e-6);
}

// The greyed depth limit follows the velocity typed, also back to the one the dialog opened with.
TEST_F(DataProcessingControlsTest, TheAutomaticDepthLimitFollowsTheVelocityTypedBack) {
    // Lives outside the script because the steps run later, inside RunDialog: one step writes it
    // and later ones compare with it, all through references.
    double opened = 0.0;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_MAXDEPTH_AUTO)
        .Do([&](CDialog& d) { opened = Number(d, IDC_MAXDEPTH); })
        .Type(IDC_EDIT_VELOCITY, "0.12")
        .Do([&](CDialog& d) {
            // Depth is velocity times travel time, so going from 0.1 to 0.12 m/ns should deepen
            // the limit by a factor of about 1.2. The check asks for more than 1.1, which leaves a
            // margin but still rules out a limit that stayed put.
            EXPECT_GT(Number(d, IDC_MAXDEPTH), opened * 1.1) << "deeper at a faster velocity";
        })
        .Type(IDC_EDIT_VELOCITY, "0.1")
        .Do([&](CDialog& d) { EXPECT_NEAR(Number(d, IDC_MAXDEPTH), opened, 1e-6); })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
    // Shows that the first step really read a depth, and that the automatic limit had replaced the
    // fixture's user limit of 1 m.
    EXPECT_GT(opened, 1.0);
}

// The fixture opens with a user limit of 1 m, so the click on automatic has to grey the edit and
// also replace its number. Going back to the user mode must make the edit editable again.
TEST_F(DataProcessingControlsTest, TheAutomaticDepthLimitIsTheDeepestTheRecordsReach) {
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_MAXDEPTH_AUTO)
        .Do([](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_MAXDEPTH));
            // Deeper than the user's 1 m, within the 128 samples of 0.4 ns at 0.1 m/ns there and back.
            EXPECT_GT(Number(d, IDC_MAXDEPTH), 1.0);
            // 128 samples of 0.4 ns last 51.2 ns. At 0.1 m/ns that is 5.12 m of path, or 2.56 m
            // down and back up. This is an upper bound, not the expected depth itself.
            EXPECT_LE(Number(d, IDC_MAXDEPTH), 128 * 0.4 * 0.1 / 2);
        })
        .Click(IDC_MAXDEPTH_USER)
        .Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, IDC_MAXDEPTH)); })
        .Click(IDCANCEL);
    EXPECT_EQ(RunDialog(), IDCANCEL);
}

// Opens in automatic mode with gains already in the document, switches to user mode and expects
// those gains as the starting values. Two of them are then overtyped and other controls are
// clicked, to show that a refresh of the dialog doesn't fill the edits again.
TEST_F(DataProcessingControlsTest, UserGainsStartFromTheDocumentsAndKeepWhatIsTypedAcrossOtherControls) {
    // A reference to the document's own record: what is set here is what RunDialog loads, and
    // after OK the same reference shows what was saved.
    SProcessParams& p = *doc->GetProcessParams();
    p.AmplitudeEqualization = true;
    p.AmplitudeEqualizationUser = false;
    // What the processing computed in automatic mode.
    p.AmplitudeAttenuation = 7.5;
    // The three gains have exact binary values and at most six decimals, so they survive the trip
    // through the edit's text and can be compared with EXPECT_EQ.
    p.AmpEqStartGain = 3.25;
    p.AmpEqMaxGain = 1234.0;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_START_GAIN)); })
        .Click(IDC_AMPLITUDE_EQ_USER)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, IDC_START_GAIN));
            EXPECT_EQ(Number(d, IDC_AMPLITUDE_EQ), 7.5);
            EXPECT_EQ(Number(d, IDC_START_GAIN), 3.25);
            EXPECT_EQ(Number(d, IDC_MAX_GAIN), 1234.0);
        })
        .Type(IDC_START_GAIN, "5")
        .Type(IDC_MAX_GAIN, "800")
        .Click(IDC_MIGRATION)
        .Click(IDC_DEWOW)
        .Click(IDC_DEWOW)
        .Click(IDC_ENVELOPE)
        .Do([](CDialog& d) {
            // Compares the raw text, not the number. Had a click made the dialog write the field
            // again, it would show 5.000000 in place of the 5 that was typed.
            EXPECT_EQ(Text(d, IDC_START_GAIN), "5");
            EXPECT_EQ(Text(d, IDC_MAX_GAIN), "800");
        })
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_TRUE(p.AmplitudeEqualizationUser);
    EXPECT_EQ(p.AmpEqStartGain, 5.0);
    EXPECT_EQ(p.AmpEqMaxGain, 800.0);
    // The one gain that wasn't typed over keeps the document's value through OK.
    EXPECT_EQ(p.AmplitudeAttenuation, 7.5);
}

// Unlike the test above, the dialog opens in user mode already, so no switch of mode fills the
// edits. All three gains are typed, and the background subtraction's check box is among those
// clicked afterwards. Dewow is clicked twice and so ends as it began.
TEST_F(DataProcessingControlsTest, GainsTypedInUserModeSurviveEveryCheckBox) {
    SProcessParams& p = *doc->GetProcessParams();
    p.AmplitudeEqualization = p.AmplitudeEqualizationUser = true;
    p.AmplitudeAttenuation = 2.0;
    p.AmpEqStartGain = 1.5;
    p.AmpEqMaxGain = 500.0;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([](CDialog& d) { EXPECT_EQ(Number(d, IDC_START_GAIN), 1.5); })
        .Type(IDC_AMPLITUDE_EQ, "4")
        .Type(IDC_START_GAIN, "6")
        .Type(IDC_MAX_GAIN, "900")
        .Click(IDC_DEWOW)
        .Click(IDC_DEWOW)
        .Click(IDC_ENVELOPE)
        .Click(IDC_BACKGROUND_SUBTRACTION)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_AMPLITUDE_EQ), "4");
            EXPECT_EQ(Text(d, IDC_START_GAIN), "6");
            EXPECT_EQ(Text(d, IDC_MAX_GAIN), "900");
        })
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    EXPECT_EQ(p.AmplitudeAttenuation, 4.0);
    EXPECT_EQ(p.AmpEqStartGain, 6.0);
    EXPECT_EQ(p.AmpEqMaxGain, 900.0);
}

TEST_F(DataProcessingControlsTest, TheDataRectangleRadiosShowTheirRectanglesAndOnlyUserIsEditable) {
    // A copy, not a reference: OK saves the user's rectangle over the document's DataLimit, and
    // the comparisons need the outer one.
    const KTQ::SRectMeasure outer = doc->GetProcessParams()->DataLimit;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Do([&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_DATALIMIT_OUTER), BST_CHECKED);
            EXPECT_NEAR(Number(d, IDC_DATALIMIT_LEFT), outer.left, 1e-6);
            EXPECT_NEAR(Number(d, IDC_DATALIMIT_RIGHT), outer.right, 1e-6);
            EXPECT_NEAR(Number(d, IDC_DATALIMIT_UPPER), outer.top, 1e-6);
            EXPECT_NEAR(Number(d, IDC_DATALIMIT_LOWER), outer.bottom, 1e-6);
            for (int id : {IDC_DATALIMIT_LEFT, IDC_DATALIMIT_RIGHT, IDC_DATALIMIT_UPPER, IDC_DATALIMIT_LOWER})
                EXPECT_FALSE(Enabled(d, id)) << id;
        })
        .Click(IDC_DATALIMIT_USER)
        .Do([](CDialog& d) {
            for (int id : {IDC_DATALIMIT_LEFT, IDC_DATALIMIT_RIGHT, IDC_DATALIMIT_UPPER, IDC_DATALIMIT_LOWER})
                EXPECT_TRUE(Enabled(d, id)) << id;
        })
        .Type(IDC_DATALIMIT_LEFT, "1")
        .Type(IDC_DATALIMIT_RIGHT, "4")
        .Click(IDC_DATALIMIT_OUTER)
        .Do([&](CDialog& d) {
            // The 1 typed in user mode must not leak into the outer rectangle. The script then
            // returns to user mode and types both sides again before OK, so the test doesn't
            // depend on whether the earlier entries were remembered.
            EXPECT_NEAR(Number(d, IDC_DATALIMIT_LEFT), outer.left, 1e-6) << "the outer rectangle again";
            EXPECT_FALSE(Enabled(d, IDC_DATALIMIT_LEFT));
        })
        .Click(IDC_DATALIMIT_USER)
        .Type(IDC_DATALIMIT_LEFT, "1")
        .Type(IDC_DATALIMIT_RIGHT, "4")
        .Click(IDOK);
    EXPECT_EQ(RunDialog(), IDOK);
    const SProcessParams& p = *doc->GetProcessParams();
    // 3 is the type stored for the user's rectangle; the fixture starts with 0 for the outer one.
    EXPECT_EQ(p.DataLimitType, 3);
    EXPECT_NEAR(p.DataLimit.left, 1.0, 1e-9);
    EXPECT_NEAR(p.DataLimit.right, 4.0, 1e-9);
}

// Whatever changes the background subtraction makes the automatic gain estimate stale.
TEST_F(DataProcessingControlsTest, BackgroundSubtractionControlsMakeTheAutomaticGainStale) {
    // One scripted action with its starting point: local picks the kind of background subtraction
    // the dialog opens with, and stale says whether the action must invalidate the gain estimate.
    struct Case {
        const char* name;
        bool local;
        std::function<void(ScriptedDialogs::Script&)> act;
        bool stale;
    };
    // Subtraction is on at the start of each case, so a click on its box turns it off. Choosing
    // total starts from local, and choosing local from total, so that each click is a real change.
    // Migration is the counter-example: it must leave the estimate valid.
    const Case cases[] = {
        {"subtraction off", false, [](ScriptedDialogs::Script& s) { s.Click(IDC_BACKGROUND_SUBTRACTION); },
         true},
        {"local chosen", false, [](ScriptedDialogs::Script& s) { s.Click(IDC_LOCAL_BACKGROUND); }, true},
        {"total chosen", true, [](ScriptedDialogs::Script& s) { s.Click(IDC_TOTAL_BACKGROUND); }, true},
        {"local window typed", true, [](ScriptedDialogs::Script& s) { s.Type(IDC_EDIT_BGRSUBSIZE, "2"); },
         true},
        {"migration alone", false, [](ScriptedDialogs::Script& s) { s.Click(IDC_MIGRATION); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so the settings a case relies on are set again on each
        // pass.
        SProcessParams& p = *doc->GetProcessParams();
        p.BackgroundSubtraction = true;
        p.BackgroundSubtractionLocal = c.local;
        p.AutoGain.Valid = true;
        // Filling the local window's edit at the opening counts as a change of it.
        ScriptedDialogs::Script& script = dialogs.Expect(IDD_DATAPROCESSING).Do([&](CDialog&) {
            Dialog().GetWorkingSettings()->AutoGain.Valid = true;
        });
        c.act(script);
        // The working settings are read while the dialog is still running, before Cancel puts the
        // initial settings back. Capturing c by reference works because RunDialog plays the script
        // within the same pass of the loop.
        script.Do([&](CDialog&) { EXPECT_EQ(Dialog().GetWorkingSettings()->AutoGain.Valid, !c.stale); })
            .Click(IDCANCEL);
        EXPECT_EQ(RunDialog(), IDCANCEL);
    }
}

} // namespace
