/*
 * Checks the rules that decide which controls are enabled and how the gain edits are filled,
 * without opening a dialog. A set of values goes in and a list of control states comes out, so
 * each case only sets the switches it is about and names the controls it expects to react.
 */
#include "karvel/shell/DataProcessingEnabling.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using Enabling = CDataProcessingEnabling;

// Turns the list of states into a lookup by control id. If an id came twice, the later state would
// win.
std::map<int, bool> States(const SDataProcessingValues& v) {
    std::map<int, bool> states;
    for (const auto& state : Enabling::ControlStates(v))
        states[state.id] = state.enabled;
    return states;
}

// A control may depend on several switches at once, so the table pairs cases that differ in one of
// them, for example the local window with and without dewow. Only the ids listed in a case are
// checked.
TEST(DataProcessingEnabling, ControlsFollowTheSwitchesAbove) {
    const struct {
        const char* name;
        std::function<void(SDataProcessingValues&)> set;
        std::map<int, bool> expected;
    } cases[] = {
        {"all off",
         [](SDataProcessingValues&) {},
         {{IDC_DATALIMIT_LEFT, false},
          {IDC_BACKGROUND_SUBTRACTION, false},
          {IDC_TOTAL_BACKGROUND, false},
          {IDC_RESOLUTION, false},
          {IDC_DEWOW, false},
          {IDC_AMPLITUDE_EQUALIZATION, false},
          {IDC_MAXDEPTH, false},
          {IDC_INTLIMIT, false}}},
        {"user rectangle",
         [](SDataProcessingValues& v) { v.DataLimitType = 3; },
         {{IDC_DATALIMIT_LEFT, true},
          {IDC_DATALIMIT_RIGHT, true},
          {IDC_DATALIMIT_UPPER, true},
          {IDC_DATALIMIT_LOWER, true}}},
        {"dewow allows background subtraction",
         [](SDataProcessingValues& v) { v.Dewow = true; },
         {{IDC_BACKGROUND_SUBTRACTION, true}, {IDC_TOTAL_BACKGROUND, false}, {IDC_LOCAL_BACKGROUND, false}}},
        {"local background window",
         [](SDataProcessingValues& v) {
             // The window's edit needs all three; a later case drops dewow alone and expects it
             // greyed.
             v.Dewow = v.BackgroundSubtraction = v.BackgroundSubtractionLocal = true;
         },
         {{IDC_TOTAL_BACKGROUND, true}, {IDC_LOCAL_BACKGROUND, true}, {IDC_EDIT_BGRSUBSIZE, true}}},
        {"local window without dewow",
         [](SDataProcessingValues& v) { v.BackgroundSubtraction = v.BackgroundSubtractionLocal = true; },
         {{IDC_EDIT_BGRSUBSIZE, false}, {IDC_LOCAL_BACKGROUND, false}}},
        {"slicing with automatic limits",
         [](SDataProcessingValues& v) { v.SliceProcessing = v.InterpolationLimitAuto = true; },
         {{IDC_SLICE_TIME, true},
          {IDC_RESOLUTION, true},
          {IDC_DEWOW, true},
          {IDC_MIGRATION, true},
          {IDC_MAXDEPTH_USER, true},
          {IDC_MAXDEPTH, false},
          {IDC_INTLIMIT, false},
          {IDC_AMPLITUDE_EQ_USER, false}}},
        {"slicing with user limits and equalisation",
         [](SDataProcessingValues& v) {
             // Equalisation is on but its user mode is not, so the choice between automatic and
             // user is offered while the three gain edits stay greyed.
             v.SliceProcessing = v.MaxSliceDepthUser = v.AmplitudeEqualization = true;
         },
         {{IDC_MAXDEPTH, true},
          {IDC_INTLIMIT, true},
          {IDC_AMPLITUDE_EQ_AUTO, true},
          {IDC_AMPLITUDE_EQ_USER, true},
          {IDC_AMPLITUDE_EQ, false},
          {IDC_START_GAIN, false},
          {IDC_MAX_GAIN, false}}},
        {"user depth limit without slicing",
         [](SDataProcessingValues& v) { v.MaxSliceDepthUser = v.AmplitudeEqualization = true; },
         {{IDC_MAXDEPTH, false}, {IDC_AMPLITUDE_EQ_USER, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh values for each case, so no switch carries over from the one before.
        SDataProcessingValues v;
        c.set(v);
        const std::map<int, bool> states = States(v);
        for (const auto& [id, enabled] : c.expected) {
            // Fatal, because at() below would throw for an id that the list doesn't contain.
            ASSERT_TRUE(states.count(id)) << id;
            EXPECT_EQ(states.at(id), enabled) << id;
        }
    }
}

// Covers all four combinations of the two arguments, as the outcome decides whether typed gains
// survive a refresh.
TEST(DataProcessingEnabling, GainEditsStartFromTheGainsInUse) {
    using E = Enabling::EGainEdits;
    EXPECT_EQ(Enabling::GainEdits(true, true), E::Keep) << "what the user typed";
    // With the first argument true the second makes no difference.
    EXPECT_EQ(Enabling::GainEdits(true, false), E::Keep);
    // Only when the first argument is false does the second decide, between clearing the edits and
    // filling them.
    EXPECT_EQ(Enabling::GainEdits(false, true), E::Empty);
    EXPECT_EQ(Enabling::GainEdits(false, false), E::Fill);
}

} // namespace
