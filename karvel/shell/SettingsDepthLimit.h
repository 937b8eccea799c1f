#pragma once
// The depth down to which the cross-section is drawn, in its three forms: the whole depth
// ("Max"), a depth in the display unit or a time in ns when slicing by time ("User"), or a
// factor of the maximum slice depth (unit none). Depths are shown with 3 decimals in metres
// and 2 otherwise, and a text that says the same at those decimals changes nothing.

#include "karvel/settings/KVLSettings.h"

#include <string>

class CSettingsDepthLimit {
public:
    enum class EForm { Max, User, Factor };

    static EForm Form(const SViewSettings& view);
    static int Decimals(KTQ::EUnitType displayUnit);
    static std::string Text(double value, int decimals);

    // The texts of the depth edit and the factor edit (empty unless the form is the factor).
    struct STexts {
        std::string depth;
        std::string factor;
    };
    static STexts Texts(const SKVLSettings& settings);

    // The edits read back; each returns whether the limit changed. Text that is no finite
    // number is no change.
    static bool ReadFactor(SKVLSettings& settings, const std::string& factorText);
    static bool ReadDepth(SKVLSettings& settings, const std::string& depthText);

    // "Max": the whole depth, given in the display unit or, slicing by time, in ns.
    static void ToMax(SKVLSettings& settings, const KTQ::SMeasure& whole);
    // "User": the value kept, now in the display unit or in ns.
    static void ToUser(SKVLSettings& settings);
    // "Slice Depth Limit": the limit as a factor of the maximum slice depth. False, and the
    // form kept, while the maximum slice depth is too small to divide by.
    static bool ToFactor(SKVLSettings& settings);

private:
    // The maximum slice depth as the edits show it: as it is when slicing by time, else in
    // the display unit.
    static double ShownMaxSliceDepth(const SKVLSettings& settings);
};
