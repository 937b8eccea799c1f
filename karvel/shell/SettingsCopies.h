#pragma once
// The settings dialog's three copies of the document's settings, each with the processing
// level of the cross-section view: as the dialog was opened (Cancel returns to it), as the
// controls show and edit it, and as the dialog last handed it to the document. The dialog
// counts as changed while the edited copy differs from the handed one in any value at all.

#include "karvel/settings/KVLSettings.h"

class CSettingsCopies {
public:
    static constexpr int kSecGainLevel = 8;

    // All three copies become the record, all three levels the level.
    void Take(const SProcessParams& process, const SViewSettings& view, int level);
    // The edited copy and level have reached the document.
    void MarkApplied();
    bool Changed() const;

    // Every field compared exactly; colour-map names as strings, whatever follows their end.
    static bool Differ(const SProcessParams& a, const SProcessParams& b);
    static bool Differ(const SKVLSettings& a, const SKVLSettings& b);

    SKVLSettings initial;
    SKVLSettings working;
    SKVLSettings applied;
    int initialLevel = kSecGainLevel;
    int workingLevel = kSecGainLevel;
    int appliedLevel = kSecGainLevel;
};
