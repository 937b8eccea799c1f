#pragma once
// The cross-section gain as the settings dialog edits it: whether a new automatic estimate is
// due, and the values that the "User" and "Auto" buttons bring into the edited copy.

#include "karvel/settings/ProcessParams.h"

class CSettingsGain {
public:
    // Whether the gain settings of `working` differ from those last applied in a way that
    // calls for a new automatic estimate; also while no estimate exists yet.
    static bool Changed(const SProcessParams& working, const SProcessParams& applied);
    // "User": the user's values, those last applied when they were the user's. False when the
    // user's values were already chosen.
    static bool ChooseUser(SProcessParams& working, const SProcessParams& applied);
    // "Auto": the automatic values, from the edited copy when the applied one had the user's.
    // False when the automatic values were already chosen.
    static bool ChooseAuto(SProcessParams& working, const SProcessParams& applied);
};
