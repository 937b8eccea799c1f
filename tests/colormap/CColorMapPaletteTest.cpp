/*
 * Tests how a loaded palette turns data values into colours, and how colour lines are parsed.
 * SetUp loads a 64-colour ramp whose red component equals the entry's index, so a colour reveals
 * which entry was chosen. The range, sensitivity and contrast then decide the entry for a value.
 * These settings stay in the map between calls and across a reload, so tests that loop over cases
 * set them again or rely on the order of their steps.
 */
#include "ColorMapFolder.h"

#include <climits>

namespace {

class Palette : public ColorMapFolder {
protected:
    void SetUp() override {
        // The base fixture has to run first, since the ramp is written into its folder. If the
        // ASSERT below fails, the test body doesn't run.
        ColorMapFolder::SetUp();
        Write(colmap / "ramp64.cmp", Ramp(64));
        ASSERT_EQ(LoadQuietly(map, colmap / "ramp64.cmp"), 0);
    }
    CColorMap map;
};

// Palette indices worked out by hand from the thresholds; 64 colours.
struct LookupCase {
    // Sensitivity s leaves a zero band from t1 = min * (1 - s/100) to t2 = max * (1 - s/100).
    // Contrast c moves the ends inward by c percent of what remains, to t0 and t3. For
    // -32768..32767 with s 80 and c 30, t1 = -6553.6 rounds to -6554, and t0 = -32768 + 0.3 *
    // 26214 rounds to -24904. Half values round up, so -50.5 becomes -50 and 49.5 becomes 50.
    int min, max, sensitivity, contrast;
    std::vector<std::pair<int, int>> valueToIndex;
};

// The zero position is colours * -min / (max - min + 1), and its whole part is the zero colour.
// For -32767..32767 that is 64 * 32767 / 65535 = 31.9995, so entry 31; for -32768..32767 it is
// exactly 32. One step in the minimum thus moves the zero colour by one entry.
const LookupCase lookupCases[] = {
    // Zero position 31.9995: zero colour 31; values beyond the range take the end colours.
    {-32767,
     32767,
     100,
     0,
     {{-32768, 0},
      {-32767, 0},
      {-32766, 0},
      {-16384, 15},
      {-1, 31},
      {0, 31},
      {1, 32},
      {16384, 48},
      {32766, 63},
      {32767, 63}}},
    // Zero position exactly 32.
    {-32768, 32767, 100, 0, {{-32768, 0}, {-1, 31}, {0, 32}, {1, 32}, {32767, 63}}},
    // Data after the envelope: zero colour is entry 0, every value <= 0 shows it.
    {0, 32767, 100, 0, {{-5, 0}, {0, 0}, {1, 0}, {16384, 32}, {32767, 63}}},
    // Sensitivity 50: zero band [-16383, 16384].
    {-32767, 32767, 50, 0, {{-32767, 0}, {-24000, 17}, {-16383, 31}, {16384, 31}, {16385, 32}, {24000, 46}}},
    // Contrast 50: the halves span [-16383, 0] and [0, 16384].
    {-32767,
     32767,
     100,
     50,
     {{-16383, 0}, {-16382, 0}, {-8000, 16}, {-1, 31}, {0, 31}, {1, 32}, {16383, 63}}},
    // Sensitivity 0: the whole range is zero colour.
    {-32767, 32767, 0, 0, {{-32768, 0}, {-32767, 31}, {0, 31}, {32767, 31}}},
    // Contrast 100: only the first, the zero and the last colour.
    {-32767, 32767, 100, 100, {{-32767, 0}, {-1, 0}, {0, 31}, {1, 63}, {32767, 63}}},
    // Both: t0 -24904, t1 -6554, t2 6553, t3 24903.
    {-32768,
     32767,
     80,
     30,
     {{-24904, 0},
      {-24903, 0},
      {-15000, 17},
      {-6555, 31},
      {-6554, 32},
      {6553, 32},
      {6554, 32},
      {15000, 46},
      {24902, 63},
      {24903, 63}}},
    // A small range, where every step of the slopes shows.
    {-100, 100, 100, 0, {{-81, 6}, {-40, 19}, {-15, 27}, {9, 35}, {31, 42}, {75, 56}}},
    {-100, 100, 70, 20, {{-70, 9}, {-49, 21}, {-36, 28}, {1, 31}, {37, 36}, {56, 47}}},
    // Thresholds on half values: t0 -75, t1 -50, t2 50, t3 75, zero position 32.
    {-101, 100, 50, 0, {{-51, 31}, {-50, 32}, {50, 32}, {51, 33}}},
    {-101, 100, 50, 50, {{-76, 0}, {-75, 0}, {-74, 1}, {74, 62}, {75, 63}, {76, 63}}},
    // t2 50, t3 75.
    {-100, 99, 50, 50, {{50, 32}, {51, 34}, {74, 62}, {75, 63}}},
};

TEST_F(Palette, LookupFollowsRangeSensitivityAndContrast) {
    for (const auto& c : lookupCases) {
        map.SetRange(c.min, c.max);
        map.SetSensitivityContrastV(c.sensitivity, c.contrast, false);
        for (const auto& [value, index] : c.valueToIndex)
            EXPECT_EQ(*map.GetColor(value), RampColor(index))
                << c.min << ".." << c.max << " s" << c.sensitivity << " c" << c.contrast << " value "
                << value;
    }
}

TEST_F(Palette, LookupStaysInsideThePaletteEverywhere) {
    // Besides the usual ranges this takes the smallest one with zero inside, and a lopsided one
    // whose maximum lies beyond every value tried.
    const int ranges[][2] = {{-32767, 32767}, {-32768, 32767}, {0, 32767}, {-1, 1}, {-5, 100000}};
    for (const auto& range : ranges)
        for (int sensitivity = 0; sensitivity <= 100; sensitivity += 10)
            for (int contrast = 0; contrast <= 100; contrast += 10) {
                map.SetRange(range[0], range[1]);
                map.SetSensitivityContrastV(sensitivity, contrast, false);
                int previous = 0;
                for (int v = -32768; v <= 32767; ++v) {
                    const COLORREF colour = *map.GetColor(v);
                    const int index = GetRValue(colour);
                    // Comparing the whole colour proves that the index read from red is a real
                    // palette entry. An ASSERT stops at the first miss, as the loops make about 40
                    // million lookups.
                    ASSERT_EQ(colour, RampColor(index)) << v;
                    ASSERT_GE(index, previous) << "colours rise with the value at " << v;
                    previous = index;
                }
            }
}

TEST_F(Palette, RangesWithoutZeroInsideAreIgnored) {
    map.SetRange(-32768, 32767);
    // The minimum may be 0, as in the lookup table above, but the maximum must be above 0. Each of
    // these breaks one of the two rules, so the range set before the loop must stay in force and
    // keep zero on entry 32.
    for (const auto& range : {std::pair{1, 100}, {-100, 0}, {-100, -1}, {50, 10}}) {
        map.SetRange(range.first, range.second);
        EXPECT_EQ(*map.GetColor(0), RampColor(32)) << range.first << ".." << range.second;
        EXPECT_EQ(*map.GetColor(-32768), RampColor(0));
    }
}

TEST_F(Palette, TheInitialRangeCoversEveryInteger) {
    CColorMap fresh;
    Write(colmap / "two.cmp", "two\n0,0,0\n1,1,1\n");
    ASSERT_EQ(LoadQuietly(fresh, colmap / "two.cmp"), 0);
    EXPECT_EQ(*fresh.GetColor(INT_MIN), RGB(0, 0, 0));
    EXPECT_EQ(*fresh.GetColor(0), RGB(0, 0, 0)) << "zero position just below 1";
    EXPECT_EQ(*fresh.GetColor(INT_MAX), RGB(255, 255, 255));
}

TEST_F(Palette, SensitivityAndContrastClampAndWriteBack) {
    // Each relative step adds to the values the step before left, so the order matters: 95 + 10 is
    // clamped to 100, then 100 - 30 gives 70. The step with INT_MAX and INT_MIN must clamp without
    // overflowing the sum.
    struct Step {
        int sensitivity, contrast;
        bool relative;
        int wantSensitivity, wantContrast;
    } const steps[] = {
        {95, 5, false, 95, 5},    {10, -10, true, 100, 0},   {-30, 40, true, 70, 40},
        {0, 0, true, 70, 40},     {150, -20, false, 100, 0}, {INT_MAX, INT_MIN, true, 100, 0},
        {-5, 101, false, 0, 100},
    };
    for (const auto& step : steps) {
        int sensitivity = step.sensitivity, contrast = step.contrast;
        map.SetSensitivityContrast(&sensitivity, &contrast, step.relative);
        EXPECT_EQ(sensitivity, step.wantSensitivity);
        EXPECT_EQ(contrast, step.wantContrast);
    }
    int sensitivity = -20;
    // A null pointer leaves that setting as it is. The steps ended at 0 and 100, so adding 0 to
    // the contrast below must still give 100.
    map.SetSensitivityContrast(&sensitivity, nullptr, true);
    EXPECT_EQ(sensitivity, 0);
    int contrast = 0;
    map.SetSensitivityContrast(nullptr, &contrast, true);
    EXPECT_EQ(contrast, 100) << "the null pointer left contrast alone";
}

TEST_F(Palette, SettingsSurviveAReload) {
    // The settings are made while 64 colours are loaded and must be applied anew to 16. The zero
    // position becomes 16 * 32767 / 65535, and contrast 100 sends -1 and 1 to the end entries 0
    // and 15.
    map.SetRange(-32767, 32767);
    map.SetSensitivityContrastV(100, 100, false);
    Write(colmap / "ramp16.cmp", Ramp(16));
    ASSERT_EQ(LoadQuietly(map, colmap / "ramp16.cmp"), 0);
    EXPECT_EQ(*map.GetColor(-1), RampColor(0));
    EXPECT_EQ(*map.GetColor(0), RampColor(7)) << "zero position 7.9999";
    EXPECT_EQ(*map.GetColor(1), RampColor(15));
}

struct LineCase {
    const char* line;
    COLORREF colour;
};

// Components are clamped to 0..1, scaled by 255 and rounded, so 0.5 gives 127.5 and then 128.
// Missing trailing components repeat the last one given: 0.2,0.7 has blue 0.7. An empty or
// unreadable component counts as 0, as does nan. Reading stops at the first character that isn't
// part of the number, and a semicolon doesn't separate, so 0.25;0.75 is 0.25 alone.
const LineCase lineCases[] = {
    {"1,0,0", RGB(255, 0, 0)},
    {"1.2,-0.1,0.5", RGB(255, 0, 128)},
    {"0.5", RGB(128, 128, 128)},
    {"0.2,0.7", RGB(51, 179, 179)},
    {"", RGB(0, 0, 0)},
    {"red,green,blue", RGB(0, 0, 0)},
    {"  0.25 , 0.75,1", RGB(64, 191, 255)},
    {"+0.5e0,1e-3,.999", RGB(128, 0, 255)},
    {"0.1,,0.9", RGB(26, 0, 230)},
    {"nan,inf,-inf", RGB(0, 255, 0)},
    {"0.5x,0.25;0.75", RGB(128, 64, 64)},
};

TEST_F(Palette, ColourLinesAreReadComponentByComponent) {
    std::string text = "lines\r\n";
    // With the description line in front, table entry i must become colour i. The blank line has
    // to keep its place as black, or all later colours would shift, and the carriage return must
    // not disturb the last component.
    for (const auto& c : lineCases)
        text += std::string(c.line) + "\r\n";
    Write(colmap / "lines.cmp", text);
    CColorMap lines;
    ASSERT_EQ(LoadQuietly(lines, colmap / "lines.cmp"), 0);
    const int count = int(std::size(lineCases));
    const auto colours = Colours(lines, count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(colours[std::size_t(i)], lineCases[i].colour) << '"' << lineCases[i].line << '"';
}

TEST_F(Palette, TheLastLineNeedsNoLineEnd) {
    Write(colmap / "open.cmp", "open\n0,0,1\n1,0,0");
    CColorMap open;
    ASSERT_EQ(LoadQuietly(open, colmap / "open.cmp"), 0);
    EXPECT_EQ(Colours(open, 2), (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0)}));
}

TEST_F(Palette, OneColourShowsForEveryValue) {
    Write(colmap / "one.cmp", "one\n0.2,0.4,0.6\n");
    CColorMap one;
    ASSERT_EQ(LoadQuietly(one, colmap / "one.cmp"), 0);
    // With one colour the first, the zero and the last entry are all entry 0. At contrast 100 the
    // slopes on both sides of zero have no width left, which must not lead outside the palette.
    for (const auto& range : {std::pair{-32767, 32767}, {0, 32767}})
        for (int contrast : {0, 50, 100}) {
            one.SetRange(range.first, range.second);
            one.SetSensitivityContrastV(100, contrast, false);
            for (int v : {-32768, -100, 0, 100, 32767})
                EXPECT_EQ(*one.GetColor(v), RGB(51, 102, 153)) << v;
        }
}

// GetColor must return a pointer that can be dereferenced even before a palette is loaded, and
// setting a range first must not change that.
TEST_F(Palette, WithoutPaletteEveryValueIsWhite) {
    CColorMap none;
    none.SetRange(-32767, 32767);
    for (int v : {-32768, 0, 32767})
        EXPECT_EQ(*none.GetColor(v), RGB(255, 255, 255));
}

} // namespace
