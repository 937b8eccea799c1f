#include "SettingsDlgFixture.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/shell/SettingsCopies.h"
#include "karvel/shell/SettingsDlgIds.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/WinControls.h"

#include <algorithm>
#include <vector>

namespace {

using SettingsDlgTest = SettingsDlgFixture;
using Ints = std::vector<int>;

int Count(const Ints& values, int value) {
    return int(std::count(values.begin(), values.end(), value));
}

TEST_F(SettingsDlgTest, OpenAndCancelChangesNothingAndRendersTheCrossSectionAgain) {
    const SKVLSettings before = Settings();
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
    EXPECT_EQ(planView->hints, (Ints{100, 100}));
}

TEST_F(SettingsDlgTest, AutoPreviewAppliesAtTheNextTickAndCancelRestoresSettingsAndLevel) {
    const SKVLSettings before = Settings();
    dialogs.Expect(IDD_SETTINGS)
        .Click(IDC_AUTO_PREVIEW)
        .Type(IDC_EDIT_START_GAIN, "3")
        .Do([this](CDialog&) { EXPECT_EQ(doc->GetProcessParams()->ActiveGain.Start_Gain, 1.0); })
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

} // namespace
