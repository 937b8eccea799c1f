/*
 * Derives control states and the treatment of the gain edits from plain values; it touches no
 * window, so the caller has to apply the results.
 */
#include "karvel/shell/DataProcessingEnabling.h"

#include "karvel/shell/DataProcessingDlgIds.h"

namespace {

// Matches DataLimitType 3, the only kind whose four edges can be typed.
constexpr int kUser = 3;

} // namespace

std::vector<CDataProcessingEnabling::SControlState>
CDataProcessingEnabling::ControlStates(const SDataProcessingValues& v) {
    std::vector<SControlState> states;
    const bool user = v.DataLimitType == kUser;
    for (int id : {IDC_DATALIMIT_LEFT, IDC_DATALIMIT_RIGHT, IDC_DATALIMIT_UPPER, IDC_DATALIMIT_LOWER})
        states.push_back({id, user});
    // With Dewow off and BackgroundSubtraction still set, this is false and the whole group is
    // disabled; saving then stores the subtraction as off too.
    const bool subtraction = v.Dewow && v.BackgroundSubtraction;
    states.push_back({IDC_BACKGROUND_SUBTRACTION, v.Dewow});
    states.push_back({IDC_TOTAL_BACKGROUND, subtraction});
    states.push_back({IDC_LOCAL_BACKGROUND, subtraction});
    states.push_back({IDC_EDIT_BGRSUBSIZE, subtraction && v.BackgroundSubtractionLocal});
    const bool slicing = v.SliceProcessing;
    for (int id : {IDC_SLICE_DEPTH, IDC_SLICE_TIME, IDC_RESOLUTION, IDC_MIGRATION, IDC_DEWOW, IDC_ENVELOPE,
                   IDC_THICKNESS, IDC_OVERLAP, IDC_MAXDEPTH_AUTO, IDC_MAXDEPTH_USER, IDC_INTLIMIT_AUTO,
                   IDC_INTLIMIT_USER, IDC_AMPLITUDE_EQUALIZATION})
        states.push_back({id, slicing});
    states.push_back({IDC_MAXDEPTH, slicing && v.MaxSliceDepthUser});
    states.push_back({IDC_INTLIMIT, slicing && !v.InterpolationLimitAuto});
    states.push_back({IDC_AMPLITUDE_EQ_USER, slicing && v.AmplitudeEqualization});
    states.push_back({IDC_AMPLITUDE_EQ_AUTO, slicing && v.AmplitudeEqualization});
    for (int id : {IDC_AMPLITUDE_EQ, IDC_START_GAIN, IDC_MAX_GAIN})
        states.push_back({id, false});
    return states;
}

// The shown mode decides first: user mode gives Keep whatever the working settings say. In
// automatic mode, working settings in user mode give Empty, because their gains are not automatic
// ones.
CDataProcessingEnabling::EGainEdits CDataProcessingEnabling::GainEdits(bool shownUser, bool workingUser) {
    // The user's gains are what the edits hold, typed or taken over from the automatic ones.
    if (shownUser)
        return EGainEdits::Keep;
    return workingUser ? EGainEdits::Empty : EGainEdits::Fill;
}
