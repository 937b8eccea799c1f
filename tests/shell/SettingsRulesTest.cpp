/*
 * Exercises the rules that work on a settings record: what counts as a change, which level and
 * gain values apply, and how the depth limit is shown, read back and converted. Most tests walk a
 * table of cases; where a record is involved, each case starts from a fresh baseline, edits it
 * through a small function and compares the rule's answer with the table. The gain and change
 * rules compare two records, an edited one and an applied one, while the depth-limit rules rewrite
 * a single record in place. Trace messages name the failing row, since many rows share the same
 * expectations.
 */
#include "karvel/shell/SettingsCopies.h"
#include "karvel/shell/SettingsDepthLimit.h"
#include "karvel/shell/SettingsFieldCheck.h"
#include "karvel/shell/SettingsGain.h"
#include "karvel/shell/SettingsLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Levels = CSettingsLevels;
using DepthLimit = CSettingsDepthLimit;

// Baseline for the tests that need a record. The expected numbers elsewhere are worked out from
// these values, so changing one here means recalculating them: a factor of 0.5, for example, gives
// 1 m only because the maximum slice depth is 2 m.
SKVLSettings Record() {
    SKVLSettings s;
    s.Gain = s.User_Gain = true;
    // The values in braces are media attenuation, start gain, maximum gain and the valid flag. The
    // user's and the automatic set differ in all three numbers, so a test can tell which set was
    // copied.
    s.ActiveGain = SGainParams{2.0, 1.0, 500.0, true};
    s.AutoGain = SGainParams{3.5, 1.5, 400.0, true};
    s.GPRVelocity.Set(0.1, KTQ::eMeterPerNanosecond);
    s.MaxSliceDepth.Set(2.0, KTQ::eMeter);
    s.DataLimit = KTQ::SRectMeasure(0.0, 10.0, 10.0, 0.0, KTQ::eMeter);
    s.DisplayUnit = KTQ::eMeter;
    // Has one digit more than the three decimals shown for metres, so a test can tell the stored
    // value from one read back out of its text.
    s.Depth_Limit.Set(1.2343, KTQ::eMeter);
    SViewSettings::SetColourMapName(s.Slice_Colour_Map, "jet.cmp");
    SViewSettings::SetColourMapName(s.CrossSection_Colour_Map, "bone.cmp");
    return s;
}

// Keeps the order given, so an entry number in the tests is a position in this list and not a
// level: in {0, 1, 2, 8, 6} level 8 is entry 3 and level 6 is entry 4.
Levels::LevelList List(const std::vector<int>& levels) {
    Levels::LevelList list;
    for (int level : levels) {
        CProcessedGridLine::SProcessLevelInfo info;
        info.level = static_cast<CProcessedGridLine::EProcessLevel>(level);
        list.Add(info);
    }
    return list;
}

TEST(SettingsCopiesTest, AnyValueAtAllIsAChangeButBytesAfterANameAreNot) {
    struct Case {
        const char* name;
        std::function<void(SKVLSettings&)> change;
        bool differs;
    };
    // The two map rows write behind the terminator: "jet.cmp" ends at index 7, well before 200,
    // and "bone.cmp" ends at index 8, so filling from 9 leaves the name whole. Numbers get no
    // tolerance here, so even 1e-9 counts, and 200 cm differs from 2 m because value and unit are
    // compared as stored.
    const std::vector<Case> cases = {
        {"nothing", [](SKVLSettings&) {}, false},
        {"bytes after the slice map's end", [](SKVLSettings& s) { s.Slice_Colour_Map[200] = 'x'; }, false},
        {"bytes after the cross-section map's end",
         [](SKVLSettings& s) { std::memset(s.CrossSection_Colour_Map + 9, '?', 100); }, false},
        {"map name case",
         [](SKVLSettings& s) { SViewSettings::SetColourMapName(s.Slice_Colour_Map, "JET.cmp"); }, true},
        {"velocity below the tolerance", [](SKVLSettings& s) { s.GPRVelocity.value += 1e-9; }, true},
        {"same length in another unit", [](SKVLSettings& s) { s.MaxSliceDepth.Set(200.0, KTQ::eCentimeter); },
         true},
        {"automatic gain due", [](SKVLSettings& s) { s.AutoGainDue = true; }, true},
        {"a valid flag", [](SKVLSettings& s) { s.AutoGain.Valid = false; }, true},
        {"data-limit type", [](SKVLSettings& s) { s.DataLimitType = 3; }, true},
        {"a side of the data rectangle", [](SKVLSettings& s) { s.DataLimit.left = 1e-9; }, true},
        {"line directions", [](SKVLSettings& s) { s.XY_Slice = 1; }, true},
        {"start gain", [](SKVLSettings& s) { s.ActiveGain.Start_Gain = 1.001; }, true},
        {"cross-section contrast", [](SKVLSettings& s) { s.CrossSection_Contrast = 5; }, true},
        {"depth limit unit", [](SKVLSettings& s) { s.Depth_Limit.unit = KTQ::eFoot; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SKVLSettings a = Record();
        SKVLSettings b = a;
        c.change(b);
        // Asked in both directions, as the answer must not depend on which record comes first.
        EXPECT_EQ(CSettingsCopies::Differ(a, b), c.differs);
        EXPECT_EQ(CSettingsCopies::Differ(b, a), c.differs);
    }
}

TEST(SettingsCopiesTest, TheLevelAloneIsAChangeUntilApplied) {
    CSettingsCopies copies;
    const SKVLSettings record = Record();
    // Both records are the same and stay so; from here on the level is the one thing that can make
    // Changed() true.
    copies.Take(record, record, 6);
    EXPECT_FALSE(copies.Changed());
    copies.workingLevel = 2;
    EXPECT_TRUE(copies.Changed());
    copies.MarkApplied();
    EXPECT_FALSE(copies.Changed());
    // Applying moves the applied level up to the working one but leaves the initial level as it
    // was taken.
    EXPECT_EQ(copies.initialLevel, 6);
    EXPECT_EQ(copies.appliedLevel, 2);
}

// FindEntry returns the entry and also writes the level it settled on back through its second
// argument.
TEST(SettingsLevelsTest, AMissingLevelFallsBackToTheNearestLevelTheListHolds) {
    struct Case {
        std::vector<int> list;
        int level;
        int entry;
        int found;
    };
    // The fallback is not simply the closest number. Level 7 goes to 6 even where 8 is listed,
    // while level 8 without an entry goes down to 2, or to 1 if 2 is absent too, although 6 is
    // listed. An empty list gives entry 0 and level 0, and so does level 0 in {1, 2}, where entry
    // 0 holds level 1.
    const std::vector<Case> cases = {
        {{0, 1, 2, 8, 6}, 8, 3, 8},
        {{0, 1, 2, 8, 6}, 6, 4, 6},
        {{0, 1, 2, 8, 6}, 7, 4, 6},
        {{0, 1, 2, 8, 6}, 5, 2, 2},
        {{0, 1, 2, 6}, 8, 2, 2},
        {{0, 1, 6}, 8, 1, 1},
        {{0, 1, 2, 3, 4, 5, 6}, 7, 6, 6},
        {{0}, 3, 0, 0},
        {{}, 8, 0, 0},
        {{1, 2}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " in a list of " << c.list.size());
        // A copy, because the call overwrites it; the level is checked after the call for the same
        // reason.
        int level = c.level;
        EXPECT_EQ(Levels::FindEntry(List(c.list), level), c.entry);
        EXPECT_EQ(level, c.found);
    }
}

// The last two arguments are the current level and the selected entry. Switching on from level 2
// gives 8; switching off at level 8, entry 3, steps back to entry 2, which is level 2. Level 6
// stays put when the box is cleared, even though the entry before it holds 8.
TEST(SettingsLevelsTest, TheGainBoxSwitchesBetweenTheGainLevelAndTheEntryBeforeIt) {
    const Levels::LevelList list = List({0, 1, 2, 8, 6});
    EXPECT_EQ(Levels::AfterGainToggle(list, true, 2, 2), 8);
    EXPECT_EQ(Levels::AfterGainToggle(list, false, 8, 3), 2);
    EXPECT_EQ(Levels::AfterGainToggle(list, false, 6, 4), 6);
    // No entry before the selection: the level stays, to fall back when the list is refilled.
    EXPECT_EQ(Levels::AfterGainToggle(list, false, 8, 0), 8);
    EXPECT_EQ(Levels::AfterGainToggle(list, false, 8, -1), 8);
}

TEST(SettingsLevelsTest, PalettesAndRangesFollowTheLevel) {
    struct Case {
        int level;
        bool envelope;
        bool slicePalette;
        int low;
    };
    // The envelope matters at level 4, where it lifts the lower end from -32768 to 0. Levels 2 and
    // 8 keep the signed range with the envelope on, and levels 6 and 7 start at 0 without it.
    const std::vector<Case> cases = {
        {0, false, false, -32768}, {2, true, false, -32768}, {4, false, false, -32768},
        {4, true, false, 0},       {5, true, false, 0},      {6, false, true, 0},
        {7, false, true, 0},       {8, true, false, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.envelope ? " with envelope" : ""));
        EXPECT_EQ(Levels::ShowsSlicePalette(c.level), c.slicePalette);
        // With a first argument of true, the two palettes exclude each other at every level in the
        // table; with false, the cross-section palette is not edited at any of them.
        EXPECT_EQ(Levels::EditsCrossSectionPalette(true, c.level), !c.slicePalette);
        EXPECT_FALSE(Levels::EditsCrossSectionPalette(false, c.level));
        EXPECT_EQ(Levels::CrossSectionRange(c.level, c.envelope), std::make_pair(c.low, 32767));
    }
}

TEST(SettingsGainTest, ANewAutomaticEstimateIsDueOnlyForChangesThatShowAtTwoDecimals) {
    struct Case {
        const char* name;
        std::function<void(SKVLSettings&)> change;
        bool due;
    };
    // The baseline has the user's values chosen, so ActiveGain is what gets compared: 1.004 and
    // 1.0 both read 1.00 and are equal, while 500.01 and 500.00 are not. Flipping either switch is
    // a change by itself, whatever the numbers are.
    const std::vector<Case> cases = {
        {"nothing", [](SKVLSettings&) {}, false},
        {"user gain below two decimals", [](SKVLSettings& w) { w.ActiveGain.Start_Gain = 1.004; }, false},
        {"user gain at two decimals", [](SKVLSettings& w) { w.ActiveGain.Maximum_Gain = 500.01; }, true},
        {"automatic values chosen", [](SKVLSettings& w) { w.User_Gain = false; }, true},
        {"gain off", [](SKVLSettings& w) { w.Gain = false; }, true},
        {"gain off, user gain changed", [](SKVLSettings& w) { w.Gain = false, w.ActiveGain.Start_Gain = 9; },
         true},
        {"automatic value changed while the user's are chosen",
         [](SKVLSettings& w) { w.AutoGain.Start_Gain = 9; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SKVLSettings applied = Record();
        SKVLSettings working = applied;
        c.change(working);
        EXPECT_EQ(CSettingsGain::Changed(working, applied), c.due);
    }
}

TEST(SettingsGainTest, WithAutomaticGainAMissingEstimateIsAlwaysDue) {
    SKVLSettings applied = Record();
    applied.User_Gain = false;
    SKVLSettings working = applied;
    EXPECT_FALSE(CSettingsGain::Changed(working, applied));
    // Both records get the same zero start gain, so nothing differs between them; the zero alone
    // marks the estimate as missing and makes a new one due.
    working.AutoGain.Start_Gain = applied.AutoGain.Start_Gain = 0.0;
    EXPECT_TRUE(CSettingsGain::Changed(working, applied));
    // Gain is turned off on both sides, since turning it off on one side would itself count as a
    // change. With gain off, the missing estimate no longer matters.
    working.Gain = applied.Gain = false;
    EXPECT_FALSE(CSettingsGain::Changed(working, applied));
}

// Both functions return true if they switched and false if that choice was already in force. They
// fill ActiveGain along with the flag, and the steps below build on one another, so their order
// matters.
TEST(SettingsGainTest, UserAndAutoBringTheirValues) {
    SKVLSettings applied = Record();
    SKVLSettings working = applied;
    // Automatic values: taken from the edited copy, since the applied one had the user's.
    EXPECT_TRUE(CSettingsGain::ChooseAuto(working, applied));
    EXPECT_FALSE(working.User_Gain);
    EXPECT_EQ(working.ActiveGain.Media_Attenuation, 3.5);
    EXPECT_FALSE(CSettingsGain::ChooseAuto(working, applied));
    // Back to the user's: those last applied.
    EXPECT_TRUE(CSettingsGain::ChooseUser(working, applied));
    EXPECT_TRUE(working.User_Gain);
    EXPECT_EQ(working.ActiveGain.Maximum_Gain, 500.0);
    EXPECT_FALSE(CSettingsGain::ChooseUser(working, applied));
    // With the automatic values applied, "Auto" takes the applied estimate and "User" keeps
    // what the edited copy holds.
    applied.User_Gain = false;
    // Set in the applied record alone; the working copy's own estimate still starts at 1.5, so
    // reading 7.0 afterwards shows where the value came from.
    applied.AutoGain.Start_Gain = 7.0;
    working.ActiveGain.Start_Gain = 4.0;
    EXPECT_TRUE(CSettingsGain::ChooseAuto(working, applied));
    EXPECT_EQ(working.ActiveGain.Start_Gain, 7.0);
    EXPECT_TRUE(CSettingsGain::ChooseUser(working, applied));
    // The 4.0 entered before choosing "Auto" is gone: switching back keeps the 7.0 that "Auto" put
    // there.
    EXPECT_EQ(working.ActiveGain.Start_Gain, 7.0);
}

TEST(SettingsDepthLimitTest, TextsShowTheFormInTheDisplayUnit) {
    struct Case {
        const char* name;
        std::function<void(SKVLSettings&)> set;
        const char* depth;
        const char* factor;
    };
    // The factor text stays empty unless the limit has no unit, which marks it as a factor of the
    // maximum slice depth. The depth text then shows the product: 0.5 x 2 m is 1.000 m or 3.28 ft,
    // and 0.25 x 60 ns is 15.000 ns. Feet get two decimals in both texts, metres and nanoseconds
    // three.
    const std::vector<Case> cases = {
        {"metres", [](SKVLSettings&) {}, "1.234", ""},
        {"feet", [](SKVLSettings& s) { s.DisplayUnit = KTQ::eFoot; }, "4.05", ""},
        {"time", [](SKVLSettings& s) { s.SliceByTime = true, s.Depth_Limit.Set(40.0, KTQ::eNanosecond); },
         "40.000", ""},
        {"factor", [](SKVLSettings& s) { s.Depth_Limit.Set(0.5, KTQ::eUnitNone); }, "1.000", "0.500"},
        {"factor in feet",
         [](SKVLSettings& s) { s.DisplayUnit = KTQ::eFoot, s.Depth_Limit.Set(0.5, KTQ::eUnitNone); }, "3.28",
         "0.50"},
        {"factor of a time",
         [](SKVLSettings& s) {
             s.SliceByTime = true, s.MaxSliceDepth.Set(60.0, KTQ::eNanosecond),
             s.Depth_Limit.Set(0.25, KTQ::eUnitNone);
         },
         "15.000", "0.250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SKVLSettings s = Record();
        c.set(s);
        const DepthLimit::STexts texts = DepthLimit::Texts(s);
        EXPECT_EQ(texts.depth, c.depth);
        EXPECT_EQ(texts.factor, c.factor);
    }
}

TEST(SettingsDepthLimitTest, ATextThatShowsTheSameDepthChangesNothing) {
    struct Case {
        KTQ::EUnitType display;
        const char* text;
        bool changes;
    };
    // Text and stored limit are compared as they would be displayed. In metres 1.2344 rounds to
    // 1.234, the same as 1.2343, but 1.2346 rounds to 1.235. In feet 1.2343 m is about 4.0495,
    // shown as 4.05, so 4.0496 is no change. Text that gives no finite number is ignored.
    const std::vector<Case> cases = {
        {KTQ::eMeter, "1.2344", false}, {KTQ::eMeter, "1.234", false}, {KTQ::eMeter, "1.2346", true},
        {KTQ::eMeter, "1.3", true},     {KTQ::eMeter, "nan", false},   {KTQ::eMeter, "inf", false},
        {KTQ::eFoot, "4.05", false},    {KTQ::eFoot, "4.0496", false}, {KTQ::eFoot, "4.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << (c.display == KTQ::eFoot ? " ft" : " m"));
        SKVLSettings s = Record();
        s.DisplayUnit = c.display;
        EXPECT_EQ(DepthLimit::ReadDepth(s, c.text), c.changes);
        if (c.changes) {
            // An accepted text is stored as typed, in the display unit: 4.1 ft stays 4.1 ft and is
            // not converted to metres.
            EXPECT_EQ(s.Depth_Limit.value, std::atof(c.text));
            EXPECT_EQ(s.Depth_Limit.unit, c.display);
        } else {
            // The stored value keeps its hidden digit, so reading an untouched field back does not
            // round the limit to 1.234.
            EXPECT_EQ(s.Depth_Limit.value, 1.2343);
            EXPECT_EQ(s.Depth_Limit.unit, KTQ::eMeter);
        }
    }
}

TEST(SettingsDepthLimitTest, ReadingBackATimeGivesNanosecondsAndAFactorStaysAFactor) {
    SKVLSettings s = Record();
    // The display unit is still metres; slicing by time takes precedence over it, both for
    // comparing and for the unit stored.
    s.SliceByTime = true;
    s.Depth_Limit.Set(40.0, KTQ::eNanosecond);
    EXPECT_FALSE(DepthLimit::ReadDepth(s, "40.0004"));
    EXPECT_TRUE(DepthLimit::ReadDepth(s, "41"));
    EXPECT_EQ(s.Depth_Limit.value, 41.0);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eNanosecond);
    s.Depth_Limit.Set(0.5, KTQ::eUnitNone);
    EXPECT_FALSE(DepthLimit::ReadFactor(s, "0.5004"));
    EXPECT_TRUE(DepthLimit::ReadFactor(s, "0.75"));
    EXPECT_EQ(s.Depth_Limit.value, 0.75);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eUnitNone);
}

TEST(SettingsDepthLimitTest, TheFormsConvertIntoEachOther) {
    SKVLSettings s = Record();
    // Replaces the limit with the 3 m passed in, which is where the factor of 1.5 (3 m / 2 m)
    // further down comes from.
    DepthLimit::ToMax(s, KTQ::SMeasure(3.0, KTQ::eMeter));
    EXPECT_EQ(DepthLimit::Form(s), DepthLimit::EForm::Max);
    // A factor of the maximum slice depth (2 m), whatever unit the limit is in.
    ASSERT_TRUE(DepthLimit::ToFactor(s));
    EXPECT_EQ(DepthLimit::Form(s), DepthLimit::EForm::Factor);
    EXPECT_DOUBLE_EQ(s.Depth_Limit.value, 1.5);
    DepthLimit::ToUser(s);
    EXPECT_EQ(DepthLimit::Form(s), DepthLimit::EForm::User);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eMeter);
    // 100 cm is converted to 1 m before dividing by the 2 m maximum, giving 0.5.
    s.Depth_Limit.Set(100.0, KTQ::eCentimeter);
    ASSERT_TRUE(DepthLimit::ToFactor(s));
    EXPECT_DOUBLE_EQ(s.Depth_Limit.value, 0.5);
    s.SliceByTime = true;
    DepthLimit::ToUser(s);
    EXPECT_EQ(s.Depth_Limit.unit, KTQ::eNanosecond);
}

TEST(SettingsDepthLimitTest, WithoutAMaximumSliceDepthTheFormIsKept) {
    // Maxima this close to zero, on either side, count as none: ToFactor returns false and leaves
    // value, unit and form alone, so no huge or infinite factor is stored.
    for (double maximum : {0.0, 5e-7, -1e-7}) {
        SCOPED_TRACE(maximum);
        SKVLSettings s = Record();
        s.MaxSliceDepth.Set(maximum, KTQ::eMeter);
        EXPECT_FALSE(DepthLimit::ToFactor(s));
        EXPECT_EQ(s.Depth_Limit.value, 1.2343);
        EXPECT_EQ(s.Depth_Limit.unit, KTQ::eMeter);
        // The refusal must also hold when the limit is at full depth, where the flag has to
        // survive the failed conversion.
        s.Full_Depth = true;
        EXPECT_FALSE(DepthLimit::ToFactor(s));
        EXPECT_TRUE(s.Full_Depth);
    }
    // A maximum in a unit the limit cannot be converted into divides by nothing either.
    SKVLSettings s = Record();
    s.MaxSliceDepth.Set(40.0, KTQ::eNanosecond);
    EXPECT_FALSE(DepthLimit::ToFactor(s));
    EXPECT_TRUE(std::isfinite(s.Depth_Limit.value));
}

TEST(SettingsFieldCheckTest, NumbersFromZeroTo32767Pass) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // An empty text, a fraction and a text that is no number all pass. "-0" passes because
    // negative zero is not less than zero, while "-0.5" is. "nan" is reported as too large; it
    // compares false with everything, so a plain "greater than 32767" test would let it through.
    const std::vector<Case> cases = {
        {"32767", nullptr},
        {"0", nullptr},
        {"", nullptr},
        {"12.5", nullptr},
        {"abc", nullptr},
        {"-0.5", CSettingsFieldCheck::kNegative},
        {"-0", nullptr},
        {"32767.5", CSettingsFieldCheck::kTooLarge},
        {"1e9", CSettingsFieldCheck::kTooLarge},
        {"inf", CSettingsFieldCheck::kTooLarge},
        {"nan", CSettingsFieldCheck::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* problem = CSettingsFieldCheck::Problem(c.text);
        if (c.problem)
            EXPECT_STREQ(problem, c.problem);
        else
            EXPECT_EQ(problem, nullptr);
    }
}

} // namespace
