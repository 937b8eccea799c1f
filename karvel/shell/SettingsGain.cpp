/*
 * Decides when the edited gain calls for a new automatic estimate, and swaps gain values when the
 * user changes between own and automatic ones. The applied settings are only read; changes go to
 * the edited copy.
 */
#include "karvel/shell/SettingsGain.h"

#include "ktq_utils/Rounding.h"

#include <cfloat>
#include <cmath>

namespace {

// Gains are shown with two decimals; finer differences are no change.
constexpr int kGainDecimals = 2;

bool ValuesDiffer(const SGainParams& a, const SGainParams& b) {
    return !KTQ::DEquals(a.Media_Attenuation, b.Media_Attenuation, kGainDecimals) ||
           !KTQ::DEquals(a.Start_Gain, b.Start_Gain, kGainDecimals) ||
           !KTQ::DEquals(a.Maximum_Gain, b.Maximum_Gain, kGainDecimals);
}

} // namespace

bool CSettingsGain::Changed(const SProcessParams& working, const SProcessParams& applied) {
    if (working.Gain) {
        if (working.User_Gain != applied.User_Gain)
            return true;
        if (working.User_Gain && ValuesDiffer(working.ActiveGain, applied.ActiveGain))
            return true;
        // A start gain of zero stands for an estimate not made yet, so this holds even when both
        // sides are equal.
        if (!working.User_Gain && (ValuesDiffer(working.AutoGain, applied.AutoGain) ||
                                   std::fabs(working.AutoGain.Start_Gain) <= DBL_EPSILON))
            return true;
    }
    return working.Gain != applied.Gain;
}

bool CSettingsGain::ChooseUser(SProcessParams& working, const SProcessParams& applied) {
    if (working.User_Gain)
        return false;
    working.User_Gain = true;
    // If automatic values were applied last, the copy keeps its current active gain as the user's
    // starting point.
    if (applied.User_Gain)
        working.ActiveGain = applied.ActiveGain;
    return true;
}

bool CSettingsGain::ChooseAuto(SProcessParams& working, const SProcessParams& applied) {
    if (!working.User_Gain)
        return false;
    working.User_Gain = false;
    working.ActiveGain = applied.User_Gain ? working.AutoGain : applied.AutoGain;
    return true;
}
