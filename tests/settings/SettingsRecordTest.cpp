/*
 * Checks the settings records: how they compare, copy, clear and take their defaults. FilledParams
 * and FilledView give a known record, each table row changes a copy of it, and the parameterized
 * test compares copy and original in both directions. The two comparisons follow different rules:
 * processing values are matched by physical size across units, while view settings count a change
 * of unit as a difference. The remaining tests cover what those tables can't show, such as fields
 * the comparison ignores, limits on colour map names and the joined record.
 */
#include "karvel/settings/KVLSettings.h"
#include "karvel/settings/LineDisplaySettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using KTQ::eCentimeter;
using KTQ::eFoot;
using KTQ::eMeter;
using KTQ::eMeterPerNanosecond;
using KTQ::eNanosecond;

namespace {

// These values are the reference for every row of the table below, so changing one here can turn a
// row that tests a difference into one that changes nothing. XY_Slice, for example, must stay
// other than 1, and Dewow must stay true.
SProcessParams FilledParams() {
    SProcessParams p;
    p.BackgroundSubtraction = p.Gain = p.SliceProcessing = p.Dewow = true;
    p.ActiveGain = {3.0, 1.5, 40.0, true};
    p.AutoGain = {2.5, 1.0, 30.0, true};
    p.IniGain = {0.0, 2.0, 50.0, false};
    p.SliceOverlap = 10.0;
    p.AmplitudeAttenuation = 0.5;
    p.AmpEqStartGain = 1.0;
    p.AmpEqMaxGain = 20.0;
    p.XY_Slice = 2;
    p.DataLimitType = 3;
    p.BgrSubLocalValue = KTQ::SMeasure(2.0, eMeter);
    p.GPRVelocity = KTQ::SMeasure(0.1, eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(0.05, eMeter);
    p.SliceThickness = KTQ::SMeasure(0.1, eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(2.5, eMeter);
    p.InterpolationLimit = KTQ::SMeasure(1.5, eMeter);
    // The sides come in the order left, top, right, bottom, so this is a square of 10 m with its
    // top at 10 and its bottom at 0.
    p.DataLimit = KTQ::SRectMeasure(0.0, 10.0, 10.0, 0.0, eMeter);
    return p;
}

// One row: an edit made to a copy of the filled record, and whether the two must still compare
// equal. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct SParamsCase {
    const char* name;
    std::function<void(SProcessParams&)> change;
    bool equal;
};

class ProcessParamsComparison : public ::testing::TestWithParam<SParamsCase> {};

TEST_P(ProcessParamsComparison, DecidesByTheProcessingValuesOnly) {
    const SProcessParams base = FilledParams();
    SProcessParams changed = base;
    GetParam().change(changed);
    // Both orders are tried because a comparison that converts one side to the other's unit could
    // give different answers; != must be the exact opposite.
    EXPECT_EQ(changed == base, GetParam().equal);
    EXPECT_EQ(base == changed, GetParam().equal);
    EXPECT_EQ(changed != base, !GetParam().equal);
}

const SParamsCase kParamsCases[] = {
    {"Unchanged", [](SProcessParams&) {}, true},
    {"DataLimitInCentimetres",
     [](SProcessParams& p) {
         p.DataLimit = {0, 1000, 1000, 0, eCentimeter};
     },
     true},
    {"DataLimitInFeet",
     [](SProcessParams& p) {
         // 10 / 0.3048 is about 32.808 ft, which is again 10 m, but the division isn't exact, so
         // the comparison has to allow for rounding.
         p.DataLimit = {0, 10 / 0.3048, 10 / 0.3048, 0, eFoot};
     },
     true},
    {"DataLimitSideMovedOneCentimetre", [](SProcessParams& p) { p.DataLimit.left = 0.01; }, false},
    {"DataLimitTopInCentimetresMoved",
     [](SProcessParams& p) {
         // 1001 cm is 10.01 m, one centimetre above the original top.
         p.DataLimit = {0, 1001, 1000, 0, eCentimeter};
     },
     false},
    {"VelocityInFeetPerNanosecond",
     [](SProcessParams& p) { p.GPRVelocity = KTQ::SMeasure(0.1 / 0.3048, KTQ::eFootPerNanosecond); }, true},
    {"VelocityChanged", [](SProcessParams& p) { p.GPRVelocity.value = 0.11; }, false},
    {"ThicknessInCentimetres", [](SProcessParams& p) { p.SliceThickness = KTQ::SMeasure(10.0, eCentimeter); },
     true},
    {"ThicknessInNanoseconds", [](SProcessParams& p) { p.SliceThickness = KTQ::SMeasure(0.1, eNanosecond); },
     false},
    {"ResolutionChanged", [](SProcessParams& p) { p.SliceResolution.value = 0.1; }, false},
    {"MaxDepthChanged", [](SProcessParams& p) { p.MaxSliceDepth.value = 3.0; }, false},
    {"InterpolationLimitChanged", [](SProcessParams& p) { p.InterpolationLimit.value = 1.0; }, false},
    {"LocalBackgroundChanged", [](SProcessParams& p) { p.BgrSubLocalValue.value = 4.0; }, false},
    {"OnlyDataLimitType", [](SProcessParams& p) { p.DataLimitType = 0; }, true},
    {"OnlyAutoGainDue", [](SProcessParams& p) { p.AutoGainDue = true; }, true},
    {"OnlyActiveGainValid", [](SProcessParams& p) { p.ActiveGain.Valid = false; }, true},
    {"OnlyAutoGainValid", [](SProcessParams& p) { p.AutoGain.Valid = false; }, true},
    {"OnlyIniGainValid", [](SProcessParams& p) { p.IniGain.Valid = true; }, true},
    {"OnlyIniGainAttenuation", [](SProcessParams& p) { p.IniGain.Media_Attenuation = 7.0; }, true},
    {"IniGainStart", [](SProcessParams& p) { p.IniGain.Start_Gain = 2.1; }, false},
    {"IniGainMaximum", [](SProcessParams& p) { p.IniGain.Maximum_Gain = 51.0; }, false},
    {"ActiveGainAttenuation", [](SProcessParams& p) { p.ActiveGain.Media_Attenuation = 3.1; }, false},
    {"AutoGainMaximum", [](SProcessParams& p) { p.AutoGain.Maximum_Gain = 31.0; }, false},
    {"OverlapInsideTolerance", [](SProcessParams& p) { p.SliceOverlap = 10.0000005; }, true},
    {"OverlapOutsideTolerance", [](SProcessParams& p) { p.SliceOverlap = 10.000002; }, false},
    {"AmplitudeAttenuation", [](SProcessParams& p) { p.AmplitudeAttenuation = 0.6; }, false},
    {"AmpEqStartGain", [](SProcessParams& p) { p.AmpEqStartGain = 1.5; }, false},
    {"AmpEqMaxGain", [](SProcessParams& p) { p.AmpEqMaxGain = 21.0; }, false},
    {"XYSlice", [](SProcessParams& p) { p.XY_Slice = 1; }, false},
    {"BackgroundSubtraction", [](SProcessParams& p) { p.BackgroundSubtraction = false; }, false},
    {"BackgroundSubtractionLocal", [](SProcessParams& p) { p.BackgroundSubtractionLocal = true; }, false},
    {"Gain", [](SProcessParams& p) { p.Gain = false; }, false},
    {"UserGain", [](SProcessParams& p) { p.User_Gain = true; }, false},
    {"SliceProcessing", [](SProcessParams& p) { p.SliceProcessing = false; }, false},
    {"Migration", [](SProcessParams& p) { p.Migration = true; }, false},
    {"Dewow", [](SProcessParams& p) { p.Dewow = false; }, false},
    {"Envelope", [](SProcessParams& p) { p.Envelope = true; }, false},
    {"SliceByTime", [](SProcessParams& p) { p.SliceByTime = true; }, false},
    {"MaxSliceDepthUser", [](SProcessParams& p) { p.MaxSliceDepthUser = true; }, false},
    {"InterpolationLimitUser", [](SProcessParams& p) { p.InterpolationLimitUser = true; }, false},
    {"AmplitudeEqualization", [](SProcessParams& p) { p.AmplitudeEqualization = true; }, false},
    {"AmplitudeEqualizationUser", [](SProcessParams& p) { p.AmplitudeEqualizationUser = true; }, false},
    {"AutoProcessingDlgOpen", [](SProcessParams& p) { p.AutoProcessingDlgOpen = true; }, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProcessParamsComparison, ::testing::ValuesIn(kParamsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessParams, ConstructionGivesMetresAndCopiesTakeEveryField) {
    // No Clear or assignment comes first: the constructor itself must set zero and metres, even
    // for the velocity, which is not a length.
    const SProcessParams fresh;
    for (const KTQ::SMeasure* m : {&fresh.BgrSubLocalValue, &fresh.GPRVelocity, &fresh.SliceResolution,
                                   &fresh.SliceThickness, &fresh.MaxSliceDepth, &fresh.InterpolationLimit}) {
        EXPECT_EQ(m->value, 0.0);
        EXPECT_EQ(m->unit, eMeter);
    }
    EXPECT_EQ(fresh.DataLimit.unit, eMeter);

    SProcessParams source = FilledParams();
    // The == operator ignores AutoGainDue, DataLimitType and Valid, so a copy that lost them would
    // still compare equal; they are checked one by one.
    source.AutoGainDue = true;
    SProcessParams copy;
    copy = source;
    EXPECT_TRUE(copy.AutoGainDue);
    EXPECT_EQ(copy.DataLimitType, 3);
    EXPECT_TRUE(copy.ActiveGain.Valid);
    EXPECT_EQ(copy.GPRVelocity.unit, eMeterPerNanosecond);
}

TEST(ProcessParams, DataLimitMovedComparesInTheHeldUnit) {
    const SProcessParams p = FilledParams();
    // The feet are brought to the metres held by the record: 32.808 ft gives 10 m, no move. In the
    // next call 1001 cm gives 10.01 m on the right side, which is one.
    EXPECT_FALSE(p.DataLimitMoved({0, 10 / 0.3048, 10 / 0.3048, 0, eFoot}));
    EXPECT_TRUE(p.DataLimitMoved({0, 1000, 1001, 0, eCentimeter}));
    // A cleared record (no unit) against itself has not moved.
    SProcessParams cleared;
    cleared.Clear();
    // A side other than zero makes sure the comparison without a unit works on a real number.
    cleared.DataLimit.right = 5.0;
    EXPECT_FALSE(cleared.DataLimitMoved(cleared.DataLimit));
    EXPECT_TRUE(cleared == cleared);
}

SViewSettings FilledView() {
    SViewSettings v;
    v.DisplayUnit = eMeter;
    v.Cursor_Colour = RGB(255, 0, 0);
    v.Scale_Colour = RGB(0, 0, 0);
    v.Lines_Colour = RGB(192, 192, 192);
    v.Slice_Contrast = 10;
    v.Slice_Sensitivity = 80;
    v.CrossSection_Contrast = 20;
    v.CrossSection_Sensitivity = 70;
    v.Full_Depth = true;
    v.Depth_Limit = KTQ::SMeasure(1.0, eMeter);
    std::strcpy(v.Slice_Colour_Map, "jet.cmp");
    std::strcpy(v.CrossSection_Colour_Map, "bone.cmp");
    return v;
}

// Here the flag says that the records differ, the reverse of the equal flag in SParamsCase.
struct SViewCase {
    const char* name;
    std::function<void(SViewSettings&)> change;
    bool differs;
};

class ViewSettingsComparison : public ::testing::TestWithParam<SViewCase> {};

TEST_P(ViewSettingsComparison, DiffersOnAnyChange) {
    const SViewSettings base = FilledView();
    SViewSettings changed = base;
    GetParam().change(changed);
    EXPECT_EQ(changed != base, GetParam().differs);
    EXPECT_EQ(base != changed, GetParam().differs);
}

// View values are compared exactly as stored: 100 cm is not the same as 1 m, a depth limit off by
// 0.0000001 differs, and letter case in a colour map name counts. The one change that is ignored
// lies behind the end of the names.
const SViewCase kViewCases[] = {
    {"Unchanged", [](SViewSettings&) {}, false},
    {"BytesAfterTheName",
     [](SViewSettings& v) {
         // "jet.cmp" ends at index 7 and "bone.cmp" at index 8, so both letters lie past the
         // terminator and are no part of the name.
         v.Slice_Colour_Map[200] = 'x';
         v.CrossSection_Colour_Map[259] = 'y';
     },
     false},
    {"DepthLimitInCentimetres", [](SViewSettings& v) { v.Depth_Limit = KTQ::SMeasure(100.0, eCentimeter); },
     true},
    {"DepthLimitValue", [](SViewSettings& v) { v.Depth_Limit.value = 1.0000001; }, true},
    {"ColourMapLetterCase", [](SViewSettings& v) { std::strcpy(v.Slice_Colour_Map, "JET.cmp"); }, true},
    {"CrossSectionColourMap", [](SViewSettings& v) { std::strcpy(v.CrossSection_Colour_Map, "bone2.cmp"); },
     true},
    {"DisplayUnit", [](SViewSettings& v) { v.DisplayUnit = eFoot; }, true},
    {"CursorColour", [](SViewSettings& v) { v.Cursor_Colour = RGB(0, 255, 0); }, true},
    {"ScaleColour", [](SViewSettings& v) { v.Scale_Colour = RGB(1, 0, 0); }, true},
    {"LinesColour", [](SViewSettings& v) { v.Lines_Colour = RGB(0, 0, 0); }, true},
    {"SliceContrast", [](SViewSettings& v) { v.Slice_Contrast = 11; }, true},
    {"SliceSensitivity", [](SViewSettings& v) { v.Slice_Sensitivity = 81; }, true},
    {"CrossSectionContrast", [](SViewSettings& v) { v.CrossSection_Contrast = 21; }, true},
    {"CrossSectionSensitivity", [](SViewSettings& v) { v.CrossSection_Sensitivity = 71; }, true},
    {"FullDepth", [](SViewSettings& v) { v.Full_Depth = false; }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewSettingsComparison, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewSettings, ColourMapNamesHoldAtMost259Characters) {
    SViewSettings v = FilledView();
    // 259 characters and the terminator fill 260 bytes. One character more is refused, and the
    // name already held stays whole instead of being cut or emptied.
    const std::string longest(259, 'a');
    EXPECT_TRUE(SViewSettings::SetColourMapName(v.Slice_Colour_Map, longest.c_str()));
    EXPECT_EQ(std::string(v.Slice_Colour_Map), longest);
    EXPECT_FALSE(SViewSettings::SetColourMapName(v.Slice_Colour_Map, std::string(260, 'b').c_str()));
    EXPECT_EQ(std::string(v.Slice_Colour_Map), longest);
    EXPECT_FALSE(SViewSettings::SetColourMapName(v.Slice_Colour_Map, nullptr));
    // A shorter name leaves nothing of the longer one behind.
    EXPECT_TRUE(SViewSettings::SetColourMapName(v.Slice_Colour_Map, "jet.cmp"));
    // Index 100 held an 'a' of the long name; a plain string copy would have stopped after index 7
    // and left it.
    EXPECT_EQ(v.Slice_Colour_Map[100], '\0');
}

TEST(KVLSettings, HoldsBothPartsAndCopiesThem) {
    SKVLSettings settings;
    static_cast<SProcessParams&>(settings) = FilledParams();
    static_cast<SViewSettings&>(settings) = FilledView();
    const SKVLSettings copy = settings;
    EXPECT_TRUE(static_cast<const SProcessParams&>(copy) == FilledParams());
    EXPECT_FALSE(static_cast<const SViewSettings&>(copy) != FilledView());

    settings.Clear();
    // Clear isn't the same as construction: it takes the unit away altogether, where a new
    // SProcessParams has metres.
    EXPECT_EQ(settings.GPRVelocity.unit, KTQ::eUnitNone);
    EXPECT_EQ(settings.Depth_Limit.unit, KTQ::eUnitNone);
    EXPECT_EQ(settings.Slice_Colour_Map[0], '\0');
}

TEST(LineDisplaySettings, DefaultsPerKindAndState) {
    using S = SLineDisplaySettings;
    S display;
    display.SetDefaults();
    const COLORREF teal = RGB(0, 128, 128);
    const COLORREF purple = RGB(64, 0, 128);
    struct SExpected {
        S::ELineKind kind;
        S::EState state;
        SLineStyle style;
    };
    // Active and inactive styles are set separately for each kind. GPS_Trace looks the same in
    // both states, LocalXY turns from red to black, and Raw_GPS keeps its teal while other members
    // change.
    const SExpected expected[] = {
        {S::LocalXY, S::Active, {0, RGB(255, 0, 0), 2, 3, RGB(255, 0, 0), 5}},
        {S::LocalXY, S::InActive, {0, RGB(0, 0, 0), 0, 3, RGB(0, 0, 0), 5}},
        {S::GPS_Trace, S::Active, {5, purple, 0, 3, purple, 7}},
        {S::GPS_Trace, S::InActive, {5, purple, 0, 3, purple, 7}},
        {S::Raw_GPS, S::Active, {0, teal, 2, 1, teal, 6}},
        {S::Raw_GPS, S::InActive, {0, teal, 0, 3, teal, 7}},
        {S::Whiskers, S::Active, {2, teal, 0, 3, teal, 7}},
        {S::Whiskers, S::InActive, {5, teal, 0, 3, teal, 7}},
    };
    for (const SExpected& e : expected) {
        const SLineStyle& s = display.Style(e.kind, e.state);
        SCOPED_TRACE(testing::Message() << "kind " << e.kind << " state " << e.state);
        EXPECT_EQ(s.Line_Style, e.style.Line_Style);
        EXPECT_EQ(s.Line_Color, e.style.Line_Color);
        EXPECT_EQ(s.Line_Weight, e.style.Line_Weight);
        EXPECT_EQ(s.MarkerStyle, e.style.MarkerStyle);
        EXPECT_EQ(s.MarkerColor, e.style.MarkerColor);
        EXPECT_EQ(s.MarkerSize, e.style.MarkerSize);
    }
    EXPECT_TRUE(display.Selected[S::LocalXY]);
    EXPECT_FALSE(display.Selected[S::GPS_Trace]);
    EXPECT_TRUE(display.Selected[S::Raw_GPS]);
    EXPECT_TRUE(display.Selected[S::Whiskers]);
}

} // namespace
