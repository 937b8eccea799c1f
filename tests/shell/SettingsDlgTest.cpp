/*
 * Drives the settings dialog through scripted clicks, typing and timer ticks and compares its
 * controls with the document and the views. A test queues its steps with dialogs.Expect, and
 * nothing runs until RunFromPlanView or RunFromCrossSectionView opens the dialog. The Do lambdas
 * then run in order while it is open, and the lines after the Run call see the state it left. The
 * recorded hints tell whether settings reached the views: 100 comes with changed slice or colour
 * settings, 101 with a changed gain.
 */
#include "SettingsDlgFixture.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/shell/SettingsCopies.h"
#include "karvel/shell/SettingsDlgIds.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CSliderCtrl.h"
#include "platform/gui/ControlWidgets.h"
#include "platform/gui/WinControls.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using SettingsDlgTest = SettingsDlgFixture;
using Ints = std::vector<int>;

int Count(const Ints& values, int value) {
    return int(std::count(values.begin(), values.end(), value));
}

// Cancel is not silent: the cross-section view is told once more to show level 8, the one it had,
// while neither view gets a hint and no setting differs.
TEST_F(SettingsDlgTest, OpenAndCancelChangesNothingAndRendersTheCrossSectionAgain) {
    const SKVLSettings before = Settings();
    // The wait gives the dialog's own timer time to compare; with nothing touched, Preview has to
    // stay off afterwards too.
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW));
            EXPECT_TRUE(Checked(d, IDC_RDO_SLICE));
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "jet.cmp");
            EXPECT_EQ(Text(d, IDC_EDIT_SENSITIVITY), "100");
            EXPECT_EQ(Text(d, IDC_EDIT_CONTRAST), "0");
            EXPECT_TRUE(Checked(d, IDC_MIXED_RADIO));
            EXPECT_FALSE(Visible(d, IDC_GPR_COMBO));
        })
        .Wait(450)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
        .Click(IDCANCEL);
    RunFromPlanView();
    EXPECT_EQ(planView->hints, Ints{});
    EXPECT_EQ(crossSectionView->hints, Ints{});
    EXPECT_FALSE(CSettingsCopies::Differ(Settings(), before));
    EXPECT_EQ(crossSectionView->renders, Ints{8});
    EXPECT_EQ(planView->GetProcessingLevel(), 8);
}

// Preview depends on a comparison of values, not on whether something was touched: 100 to 60 turns
// it on, and back to 100 turns it off. After a click the applied values become the new reference,
// so it goes off again with contrast 30 in the document.
TEST_F(SettingsDlgTest, ASliderMovedAndMovedBackTurnsPreviewOnAndOff) {
    dialogs.Expect(IDD_SETTINGS)
        .Slide(IDC_SLIDER_SENSITIVITY, 60)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW));
            EXPECT_EQ(Text(d, IDC_EDIT_SENSITIVITY), "60");
        })
        .Slide(IDC_SLIDER_SENSITIVITY, 100)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
        .Slide(IDC_SLIDER_CONTRAST, 30)
        .Click(IDC_SETTINGS_PREVIEW)
        .Do([this](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW));
            EXPECT_EQ(doc->GetViewSettings()->Slice_Contrast, 30);
            EXPECT_EQ(planView->hints, Ints{100});
        })
        .Click(IDCANCEL);
    RunFromPlanView();
    EXPECT_EQ(doc->GetViewSettings()->Slice_Contrast, 0);
    // One hint for the preview and one for the cancel that puts contrast 0 back.
    EXPECT_EQ(planView->hints, (Ints{100, 100}));
}

// Typing alone leaves the document at 1.0; the tick hands over 3.0. A chosen level is on the view
// by the next step, with no tick fired for it. Cancel has to undo both, which brings a second 101
// hint.
TEST_F(SettingsDlgTest, AutoPreviewAppliesAtTheNextTickAndCancelRestoresSettingsAndLevel) {
    const SKVLSettings before = Settings();
    // EntryOf(2) is evaluated here, while the script is written, so it uses the level list as
    // SetUp left it.
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_AUTO_PREVIEW)
        // Typed and read in one step: between two steps the real timer may tick on a busy machine.
        .Do([this](CDialog& d) {
            control_widgets::UserType(d.GetDlgItem(IDC_EDIT_START_GAIN)->m_hWnd, "3");
            EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Start_Gain, 1.0);
        })
        .FireTimer(1)
        .Do([this](CDialog&) {
            EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Start_Gain, 3.0);
            EXPECT_EQ(Count(crossSectionView->hints, 101), 1);
        })
        .Choose(IDC_GPR_COMBO, EntryOf(2))
        .Do([this](CDialog&) { EXPECT_EQ(crossSectionView->level, 2); })
        .Click(IDCANCEL);
    RunFromCrossSectionView();
    EXPECT_FALSE(CSettingsCopies::Differ(static_cast<const SProcessParams&>(Settings()), before));
    EXPECT_EQ(crossSectionView->level, 8);
    EXPECT_EQ(Count(crossSectionView->hints, 101), 2);
}

// At level 6 the dialog displays the slice's jet.cmp and 100 in place of the cross-section's
// bone.cmp and 80, and locks the controls. OK has to leave these displayed values out; otherwise
// they would overwrite the cross-section palette.
TEST_F(SettingsDlgTest, AtTheSliceLevelsThePaletteIsTheSlicesAndTheCrossSectionPaletteIsKept) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "bone.cmp");
            EXPECT_EQ(Text(d, IDC_EDIT_SENSITIVITY), "80");
            EXPECT_TRUE(Enabled(d, IDC_SLIDER_SENSITIVITY));
        })
        .Choose(IDC_GPR_COMBO, EntryOf(6))
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "jet.cmp");
            EXPECT_EQ(Text(d, IDC_EDIT_SENSITIVITY), "100");
            for (int id :
                 {IDC_CMB_COLOURLIST, IDC_SLIDER_SENSITIVITY, IDC_SLIDER_CONTRAST, IDC_EDIT_SENSITIVITY,
                  IDC_EDIT_CONTRAST, IDC_SENSITIVITY_LABEL, IDC_CONTRAST_LABEL}) {
                SCOPED_TRACE(id);
                EXPECT_FALSE(Enabled(d, id));
            }
        })
        .Click(IDOK);
    RunFromCrossSectionView();
    const SViewSettings& view = *doc->GetViewSettings();
    EXPECT_STREQ(view.CrossSection_Colour_Map, "bone.cmp");
    EXPECT_EQ(view.CrossSection_Sensitivity, 80);
    EXPECT_EQ(view.CrossSection_Contrast, 20);
    EXPECT_EQ(crossSectionView->level, 6);
}

// The cases share one document, so each starts from what the last one left: 32767 is accepted, the
// empty text then stores 0, and both rejected values have to fall back to that 0. The script is
// extended for the failing cases because a rejected OK leaves the dialog open and something must
// still end it.
TEST_F(SettingsDlgTest, OkChecksTheNumberFieldsAndKeepsNoticingChangesAfterAFailure) {
    struct Case {
        const char* text;
        // Null when OK accepts the text.
        const char* problem;
        // What the document holds right after OK, even when the value is rejected.
        double stored;
    };
    const std::vector<Case> cases = {
        {"32767", nullptr, 32767.0},
        {"", nullptr, 0.0},
        {"-0.5", "Invalid Field.\nValue cannot be negative.\nPlease correct.", -0.5},
        {"32767.5", "Invalid Field.\nValue must be less than 32767.\nPlease correct.", 32767.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Boxes pile up over the loop, so this count is the index of the next one.
        const std::size_t shown = boxes.Shown().size();
        const double before = doc->GetProcessParams()->ActiveGain.Start_Gain;
        auto& script =
            dialogs.Expect(IDD_SETTINGS).Click(IDC_RDO_XSEC).Type(IDC_EDIT_START_GAIN, c.text).Click(IDOK);
        if (c.problem) {
            // Has to be queued before the dialog runs, or the message box would count as
            // unexpected.
            boxes.Answer(IDOK);
            script
                .Do([&](CDialog& d) {
                    EXPECT_FALSE(d.HasEnded());
                    ASSERT_EQ(boxes.Shown().size(), shown + 1);
                    EXPECT_EQ(boxes.Shown()[shown].text, c.problem);
                    EXPECT_EQ(boxes.Shown()[shown].type, UINT(MB_OK | MB_ICONWARNING));
                    EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_EDIT_START_GAIN));
                    // Already handed to the document.
                    EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Start_Gain, c.stored);
                })
                .Type(IDC_EDIT_START_GAIN, "2")
                .Wait(450)
                .Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
                .Click(IDCANCEL);
        }
        RunFromPlanView();
        EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Start_Gain, c.problem ? before : c.stored);
    }
}

// The text is clipped to the upper end of the range and selected from 0 to 3, its whole length, so
// the next key replaces it.
TEST_F(SettingsDlgTest, TypingMoreThan100IntoTheSensitivityGives100AndMovesTheSlider) {
    doc->GetViewSettings()->Slice_Sensitivity = 40;
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_EQ(static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_SLIDER_SENSITIVITY))->GetPos(), 40);
        })
        .Type(IDC_EDIT_SENSITIVITY, "150")
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_SENSITIVITY), "100");
            int start = -1;
            int end = -1;
            static_cast<CEdit*>(d.GetDlgItem(IDC_EDIT_SENSITIVITY))->GetSel(start, end);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, 3);
            EXPECT_EQ(static_cast<CSliderCtrl*>(d.GetDlgItem(IDC_SLIDER_SENSITIVITY))->GetPos(), 100);
        })
        .Click(IDOK);
    RunFromPlanView();
    EXPECT_EQ(doc->GetViewSettings()->Slice_Sensitivity, 100);
}

// Changes are judged on the rounded text: 1.2343 and 1.2344 both read 1.234 and count as equal,
// 1.5 does not. The tick is fired by hand so that the comparison has happened before each check.
TEST_F(SettingsDlgTest, ADepthThatShowsTheSameAtThreeDecimalsIsNoChange) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH), "1.234");
            EXPECT_EQ(Text(d, IDC_DEPTH_UNIT), "m");
            EXPECT_TRUE(Checked(d, IDC_USER_RADIO));
            EXPECT_TRUE(Enabled(d, IDC_EDIT_DEPTH));
            EXPECT_FALSE(Enabled(d, IDC_EDIT_DEPTH_FACTOR));
        })
        .Type(IDC_EDIT_DEPTH, "1.2344")
        .FireTimer(1)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
        .Type(IDC_EDIT_DEPTH, "1.5")
        .FireTimer(1)
        .Do([](CDialog& d) { EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
        .Click(IDOK);
    RunFromCrossSectionView();
    EXPECT_EQ(doc->GetViewSettings()->Depth_Limit.value, 1.5);
    EXPECT_EQ(doc->GetViewSettings()->Depth_Limit.unit, KTQ::eMeter);
}

// The factor is the depth divided by the maximum slice depth, 1 m here, so both fields show the
// same number until 0.5 is typed; 0.5 x 1 m then gives 0.500 at the next tick. Going to the user
// depth keeps that 0.500 and empties the factor.
TEST_F(SettingsDlgTest, TheDepthLimitRadiosSwitchBetweenTheWholeDepthAUserDepthAndAFactor) {
    std::string whole;
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_ALL_RADIO)
        .Do([&](CDialog& d) {
            whole = Text(d, IDC_EDIT_DEPTH);
            EXPECT_GT(std::atof(whole.c_str()), 1.0);
            EXPECT_FALSE(Enabled(d, IDC_EDIT_DEPTH));
            EXPECT_FALSE(Enabled(d, IDC_EDIT_DEPTH_FACTOR));
            EXPECT_TRUE(Checked(d, IDC_ALL_RADIO));
        })
        .Click(IDC_MAX_SLICE_RADIO)
        .Do([&](CDialog& d) {
            // The whole depth as a factor of the 1 m maximum slice depth.
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH_FACTOR), whole);
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH), whole);
            EXPECT_TRUE(Enabled(d, IDC_EDIT_DEPTH_FACTOR));
        })
        .Type(IDC_EDIT_DEPTH_FACTOR, "0.5")
        .FireTimer(1)
        .Do([](CDialog& d) { EXPECT_EQ(Text(d, IDC_EDIT_DEPTH), "0.500"); })
        .Click(IDC_USER_RADIO)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH), "0.500");
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH_FACTOR), "");
            EXPECT_TRUE(Checked(d, IDC_USER_RADIO));
        })
        .Click(IDOK);
    RunFromCrossSectionView();
    const SViewSettings& view = *doc->GetViewSettings();
    EXPECT_FALSE(view.Full_Depth);
    EXPECT_EQ(view.Depth_Limit.value, 0.5);
    EXPECT_EQ(view.Depth_Limit.unit, KTQ::eMeter);
}

// A factor of a zero depth cannot be formed, so the choice falls back to the user depth.
TEST_F(SettingsDlgTest, WithoutAMaximumSliceDepthTheFactorRadioKeepsTheDepth) {
    doc->GetProcessParams()->MaxSliceDepth.Set(0.0, KTQ::eMeter);
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_MAX_SLICE_RADIO)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Checked(d, IDC_USER_RADIO));
            EXPECT_FALSE(Checked(d, IDC_MAX_SLICE_RADIO));
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH), "1.234");
            EXPECT_EQ(Text(d, IDC_EDIT_DEPTH_FACTOR), "");
            EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW));
        })
        .Click(IDOK);
    RunFromCrossSectionView();
    // Still the full 1.2343: OK does not write back the rounded 1.234 of an untouched field.
    EXPECT_EQ(doc->GetViewSettings()->Depth_Limit.value, 1.2343);
    EXPECT_EQ(crossSectionView->hints, Ints{});
}

// Switching the gain off takes level 8 out of the manager's list while the dialog is open, and the
// selection drops to 2; switching it on brings both back. The third click leaves the gain off, so
// that Cancel has a shortened list to rebuild.
TEST_F(SettingsDlgTest, TheGainBoxSwitchesTheLevelBetweenTheGainAndTheBackgroundSubtraction) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([this](CDialog& d) { EXPECT_EQ(SelectedLevel(d), 8); })
        .Click(IDC_GAIN_CHK)
        .Do([this](CDialog& d) {
            EXPECT_EQ(SelectedLevel(d), 2);
            EXPECT_EQ(EntryOf(8), -1);
            EXPECT_FALSE(Enabled(d, IDC_EDIT_START_GAIN));
        })
        .Click(IDC_GAIN_CHK)
        .Do([this](CDialog& d) {
            EXPECT_EQ(SelectedLevel(d), 8);
            EXPECT_TRUE(Enabled(d, IDC_EDIT_START_GAIN));
        })
        .Click(IDC_GAIN_CHK)
        .Click(IDCANCEL);
    RunFromCrossSectionView();
    // The list follows the document's settings again, which never lost the gain.
    EXPECT_NE(EntryOf(8), -1);
    EXPECT_TRUE(doc->GetProcessParams()->Gain);
    EXPECT_EQ(crossSectionView->level, 8);
}

// Each radio shows its own set: 2.00 and 500.00 for the user, 3.50 and 1.50 for auto, whose start
// gain is locked. Returning to the user set restores the starting values, so Preview goes off
// again.
TEST_F(SettingsDlgTest, AutoAndUserShowTheirGains) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Checked(d, IDC_SEC_USER));
            EXPECT_EQ(Text(d, IDC_ATTENUATION), "2.00");
            EXPECT_EQ(Text(d, IDC_EDIT_MAX_GAIN), "500.00");
        })
        .Click(IDC_SEC_AUTO)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_ATTENUATION), "3.50");
            EXPECT_EQ(Text(d, IDC_EDIT_START_GAIN), "1.50");
            EXPECT_FALSE(Enabled(d, IDC_EDIT_START_GAIN));
            EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW));
        })
        .Click(IDC_SEC_USER)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_ATTENUATION), "2.00");
            EXPECT_TRUE(Enabled(d, IDC_EDIT_START_GAIN));
            EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW));
        })
        .Click(IDC_SEC_AUTO)
        .Click(IDOK);
    RunFromCrossSectionView();
    const SProcessParams& p = *doc->GetProcessParams();
    EXPECT_FALSE(p.User_Gain);
    // The auto set's 3.5 has become the active gain, and an auto gain is flagged as due.
    EXPECT_EQ(p.ActiveGain.Media_Attenuation, 3.5);
    EXPECT_TRUE(p.AutoGainDue);
}

// The gain fields are locked here, and their contents must not be taken for a change, neither by
// the timer nor by OK.
TEST_F(SettingsDlgTest, WithTheGainOffTheUsersGainsAreKept) {
    doc->GetProcessParams()->Gain = false;
    // SetUp built the list with the gain on. It is rebuilt without level 8, and the view moves to
    // a level that still exists.
    doc->GetLineManager()->DetermineProcessingLevels(nullptr);
    crossSectionView->level = CProcessedGridLine::eBgrSub;
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_FALSE(Checked(d, IDC_GAIN_CHK));
            EXPECT_FALSE(Enabled(d, IDC_EDIT_START_GAIN));
        })
        .Wait(450)
        .Do([](CDialog& d) { EXPECT_FALSE(Enabled(d, IDC_SETTINGS_PREVIEW)); })
        .Click(IDOK);
    RunFromCrossSectionView();
    EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Maximum_Gain, 500.0);
    EXPECT_EQ(crossSectionView->hints, Ints{});
}

TEST_F(SettingsDlgTest, TheColourDialogSetsTheCursorColourAndItsSwatch) {
    // Answers are used in order: the colour goes to the cursor button, the cancel to the scale
    // button, whose swatch therefore stays blue.
    commonDialogs.AnswerColor(RGB(10, 200, 30));
    commonDialogs.Cancel();
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_CURSOR_COLOUR)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW));
            EXPECT_EQ(SwatchColour(d, IDC_CURSOR_SWATCH), RGB(10, 200, 30));
            EXPECT_EQ(SwatchColour(d, IDC_SCALE_SWATCH), RGB(0, 0, 255));
            EXPECT_EQ(SwatchColour(d, IDC_LINES_SWATCH), RGB(0, 128, 0));
        })
        .Click(IDC_SCALE_COLOUR)
        .Do([](CDialog& d) { EXPECT_EQ(SwatchColour(d, IDC_SCALE_SWATCH), RGB(0, 0, 255)); })
        .Click(IDOK);
    RunFromPlanView();
    EXPECT_EQ(doc->GetViewSettings()->Cursor_Colour, RGB(10, 200, 30));
    EXPECT_EQ(doc->GetViewSettings()->Scale_Colour, RGB(0, 0, 255));
    EXPECT_EQ(planView->hints, Ints{100});
}

// The dialog opens with a palette that differs from the stored gone.cmp, so Preview is on before
// anything is touched, and OK stores jet.cmp.
TEST_F(SettingsDlgTest, AStoredPaletteMissingFromTheFolderGivesWayToTheDefault) {
    SViewSettings::SetColourMapName(doc->GetViewSettings()->Slice_Colour_Map, "gone.cmp");
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "jet.cmp");
            EXPECT_TRUE(Enabled(d, IDC_SETTINGS_PREVIEW));
        })
        .Click(IDOK);
    RunFromPlanView();
    EXPECT_STREQ(doc->GetViewSettings()->Slice_Colour_Map, "jet.cmp");
}

// Visibility follows the page button. Near the end Y is clicked while its page is hidden and X
// after returning to it; X, the later choice, is stored as 0.
TEST_F(SettingsDlgTest, ThePagesShowTheirOwnControls) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            for (int id : {IDC_MIXED_RADIO, IDC_X_RADIO, IDC_Y_RADIO, IDC_LINES_COLOUR, IDC_LINES_SWATCH})
                EXPECT_TRUE(Visible(d, id)) << id;
            for (int id : {IDC_GPR_COMBO, IDC_GPR_LABEL, IDC_GAIN_CHK, IDC_EDIT_DEPTH, IDC_ALL_RADIO})
                EXPECT_FALSE(Visible(d, id)) << id;
        })
        .Click(IDC_RDO_XSEC)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Checked(d, IDC_RDO_XSEC));
            EXPECT_EQ(Text(d, IDC_CMB_COLOURLIST), "bone.cmp");
            for (int id : {IDC_MIXED_RADIO, IDC_X_RADIO, IDC_Y_RADIO, IDC_LINES_COLOUR, IDC_LINES_SWATCH})
                EXPECT_FALSE(Visible(d, id)) << id;
            for (int id : {IDC_GPR_COMBO, IDC_GPR_LABEL, IDC_GAIN_CHK, IDC_EDIT_DEPTH, IDC_ALL_RADIO})
                EXPECT_TRUE(Visible(d, id)) << id;
        })
        .Click(IDC_Y_RADIO)
        .Click(IDC_RDO_SLICE)
        .Click(IDC_X_RADIO)
        .Click(IDOK);
    RunFromPlanView();
    EXPECT_EQ(doc->GetProcessParams()->XY_Slice, 0);
}

class XOnlySettingsDlgTest : public SettingsDlgFixture {
protected:
    // Works because SetUp asks for it; a call from the fixture's constructor would still get the
    // base's 3.
    int YLines() const override { return 0; }
};

// Mixed needs lines in both directions, so it is off together with Y, although SetUp stores 2, the
// mixed choice, here as well.
TEST_F(XOnlySettingsDlgTest, AProjectWithXLinesOnlyOffersNeitherYNorMixed) {
    dialogs.Expect(IDD_SETTINGS)
        .Do([](CDialog& d) {
            EXPECT_TRUE(Enabled(d, IDC_X_RADIO));
            EXPECT_FALSE(Enabled(d, IDC_Y_RADIO));
            EXPECT_FALSE(Enabled(d, IDC_MIXED_RADIO));
        })
        .Click(IDCANCEL);
    RunFromPlanView();
}

} // namespace
