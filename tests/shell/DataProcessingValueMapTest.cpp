/*
 * Checks the way from the stored record to the dialog's numbers and back. Load turns measures,
 * which carry their own units, into plain numbers in the display unit, or in ns for thickness and
 * depth limit when slicing by time. Save compares those numbers with the record it is about to
 * overwrite and leaves a measure alone when it has not changed, unit included. It therefore has to
 * be given the record that Load has read, still unaltered.
 */
#include "karvel/shell/DataProcessingValueMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using KTQ::SMeasure;

// The record as a document holds it after its loaders: metric, depth slicing.
SKVLSettings Stored() {
    SKVLSettings s;
    s.Clear();
    s.DisplayUnit = KTQ::eMeter;
    s.GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
    // Deliberately not in metres: the dialog shows 0.025 m, so a needless rewrite in Save would be
    // visible as a changed unit.
    s.SliceThickness.Set(25.0, KTQ::eMillimeter);
    s.MaxSliceDepth.Set(2.0, KTQ::eMeter);
    s.SliceResolution.Set(0.2, KTQ::eMeter);
    s.InterpolationLimit.Set(1.0, KTQ::eMeter);
    // With this flag off, Load would replace the 1 m by the automatic limit.
    s.InterpolationLimitUser = true;
    s.BgrSubLocalValue.Set(5.0, KTQ::eMeter);
    // The second number is the top edge and the third the right one.
    s.DataLimit = KTQ::SRectMeasure(0.0, 50.0, 100.0, 0.0, KTQ::eMeter);
    s.SliceOverlap = 10.0;
    s.AmplitudeAttenuation = 1.5;
    s.AmpEqStartGain = 2.0;
    s.AmpEqMaxGain = 300.0;
    // On from the start, so that a case can switch it off and see what background subtraction
    // does.
    s.Dewow = true;
    return s;
}

// Prints six decimals, so that converted values are compared as text without their last binary
// digits.
std::string Shown(double value) {
    // The largest double has 309 digits before the point, so 400 characters are enough for any
    // number.
    char text[400];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

// Gives an automatic interpolation limit of 1.5 * 2 = 3 m.
const SMeasure kSeparation{2.0, KTQ::eMeter};

TEST(DataProcessingValueMap, ValuesAreShownInTheDisplayUnit) {
    SKVLSettings s = Stored();
    SDataProcessingValues metric = CDataProcessingValueMap::Load(s, kSeparation);
    EXPECT_EQ(Shown(metric.GPRVelocity), "0.100000");
    EXPECT_EQ(Shown(metric.SliceThickness), "0.025000");
    EXPECT_EQ(metric.SpeedUnit(), KTQ::eMeterPerNanosecond);

    // The record keeps its metric measures and only the display changes: 0.1 / 0.3048 = 0.328084
    // and 50 / 0.3048 = 164.041995.
    s.DisplayUnit = KTQ::eFoot;
    SDataProcessingValues feet = CDataProcessingValueMap::Load(s, kSeparation);
    EXPECT_EQ(Shown(feet.GPRVelocity), "0.328084");
    EXPECT_EQ(Shown(feet.DataLimitTop), "164.041995");
    EXPECT_EQ(feet.SpeedUnit(), KTQ::eFootPerNanosecond);

    // Another stored unit is shown in that unit.
    s.DisplayUnit = KTQ::eCentimeter;
    EXPECT_DOUBLE_EQ(CDataProcessingValueMap::Load(s, kSeparation).SliceThickness, 2.5);

    // Slicing by time shows thickness and depth limit in ns; a length there cannot be shown.
    s.DisplayUnit = KTQ::eMeter;
    s.SliceByTime = true;
    // The thickness is left at 25 mm on purpose; as a length it cannot be given in ns and loads as
    // 0, while the limit comes through as 40.
    s.MaxSliceDepth.Set(40.0, KTQ::eNanosecond);
    SDataProcessingValues byTime = CDataProcessingValueMap::Load(s, kSeparation);
    EXPECT_DOUBLE_EQ(byTime.MaxSliceDepth, 40.0);
    EXPECT_DOUBLE_EQ(byTime.SliceThickness, 0.0);

    // The automatic interpolation limit is 1.5 line separations.
    s.InterpolationLimitUser = false;
    SDataProcessingValues automatic = CDataProcessingValueMap::Load(s, kSeparation);
    EXPECT_TRUE(automatic.InterpolationLimitAuto);
    EXPECT_DOUBLE_EQ(automatic.InterpolationLimit, 3.0);
}

TEST(DataProcessingValueMap, SavingRewritesOnlyWhatTheUserChanged) {
    const struct {
        const char* name;
        // What the user does to the loaded values before they are saved.
        std::function<void(SDataProcessingValues&)> edit;
        std::function<void(const SKVLSettings&)> check;
    } cases[] = {
        {"untouched thickness keeps millimetres", [](SDataProcessingValues&) {},
         [](const SKVLSettings& s) {
             // Exact comparison is right here, because an untouched measure is not converted there
             // and back.
             EXPECT_EQ(s.SliceThickness.value, 25.0);
             EXPECT_EQ(s.SliceThickness.unit, KTQ::eMillimeter);
         }},
        {"typed thickness is stored in metres", [](SDataProcessingValues& v) { v.SliceThickness = 0.03; },
         [](const SKVLSettings& s) {
             // The typed number is stored as it is, together with the display unit, so it too can
             // be compared exactly.
             EXPECT_EQ(s.SliceThickness.value, 0.03);
             EXPECT_EQ(s.SliceThickness.unit, KTQ::eMeter);
         }},
        {"a change inside the tolerance is none", [](SDataProcessingValues& v) { v.SliceThickness += 5e-7; },
         [](const SKVLSettings& s) { EXPECT_EQ(s.SliceThickness.unit, KTQ::eMillimeter); }},
        {"one edge moved rewrites all four", [](SDataProcessingValues& v) { v.DataLimitRight = 90.0; },
         [](const SKVLSettings& s) {
             EXPECT_EQ(s.DataLimit, KTQ::SRectMeasure(0.0, 50.0, 90.0, 0.0, KTQ::eMeter));
         }},
        {"velocity typed in feet per ns",
         [](SDataProcessingValues& v) {
             v.DisplayUnit = KTQ::eFoot;
             // Stored as 0.5 ft/ns and not converted to metres.
             v.GPRVelocity = 0.5;
         },
         [](const SKVLSettings& s) {
             EXPECT_EQ(s.GPRVelocity.value, 0.5);
             EXPECT_EQ(s.GPRVelocity.unit, KTQ::eFootPerNanosecond);
             EXPECT_EQ(s.DisplayUnit, KTQ::eFoot);
         }},
        {"gains stay while equalisation is off", [](SDataProcessingValues& v) { v.AmpEqMaxGain = 7.0; },
         [](const SKVLSettings& s) { EXPECT_EQ(s.AmpEqMaxGain, 300.0); }},
        {"gains are stored while equalisation is on",
         [](SDataProcessingValues& v) {
             v.AmplitudeEqualization = true;
             v.AmpEqMaxGain = 7.0;
         },
         [](const SKVLSettings& s) { EXPECT_EQ(s.AmpEqMaxGain, 7.0); }},
        {"background subtraction needs dewow",
         [](SDataProcessingValues& v) {
             // The request is dropped and not repaired: subtraction ends up off, and dewow is not
             // switched on for it.
             v.BackgroundSubtraction = true;
             v.Dewow = false;
         },
         [](const SKVLSettings& s) {
             EXPECT_FALSE(s.BackgroundSubtraction);
             EXPECT_FALSE(s.Dewow);
         }},
        {"slicing by time stores thickness and limit in ns",
         [](SDataProcessingValues& v) {
             v.SliceByTime = true;
             v.SliceThickness = 0.5; // a time now, though 0.5 is no change of number
             // The same number as loaded. A comparison of numbers alone would leave 2 m in the
             // record, so the change of unit must count as a change too.
             v.MaxSliceDepth = 2.0;
         },
         [](const SKVLSettings& s) {
             EXPECT_EQ(s.SliceThickness.value, 0.5);
             EXPECT_EQ(s.SliceThickness.unit, KTQ::eNanosecond);
             EXPECT_EQ(s.MaxSliceDepth.value, 2.0);
             EXPECT_EQ(s.MaxSliceDepth.unit, KTQ::eNanosecond);
         }},
        {"automatic interpolation limit is stored with the user flag off",
         [](SDataProcessingValues& v) {
             v.InterpolationLimitAuto = true;
             v.InterpolationLimit = 3.0;
         },
         [](const SKVLSettings& s) {
             EXPECT_FALSE(s.InterpolationLimitUser);
             EXPECT_EQ(s.InterpolationLimit.value, 3.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, since Save writes into it.
        SKVLSettings s = Stored();
        SDataProcessingValues v = CDataProcessingValueMap::Load(s, kSeparation);
        c.edit(v);
        // The record still holds the old measures here, and they decide what counts as changed. A
        // thickness moved by 5e-7 does not; one moved from 0.025 to 0.03 does.
        CDataProcessingValueMap::Save(v, s);
        c.check(s);
    }
}

TEST(DataProcessingValueMap, AnUnchangedRectangleKeepsItsUnitAcrossAUnitSwitch) {
    SKVLSettings s = Stored();
    // In feet while the display is metric: 100 ft are shown as 30.48 m, and saving that number
    // must still be recognised as no change.
    s.DataLimit = KTQ::SRectMeasure(0.0, 100.0, 200.0, 0.0, KTQ::eFoot);
    SDataProcessingValues v = CDataProcessingValueMap::Load(s, kSeparation);
    CDataProcessingValueMap::Save(v, s);
    EXPECT_EQ(s.DataLimit.unit, KTQ::eFoot);
    EXPECT_EQ(s.DataLimit.right, 200.0);

    // A ns thickness leaves ns when slicing goes back to depth.
    s.SliceThickness.Set(1.0, KTQ::eNanosecond);
    v = CDataProcessingValueMap::Load(s, kSeparation);
    v.SliceThickness = 0.05;
    CDataProcessingValueMap::Save(v, s);
    EXPECT_EQ(s.SliceThickness.unit, KTQ::eMeter);
    EXPECT_EQ(s.SliceThickness.value, 0.05);
}

} // namespace
