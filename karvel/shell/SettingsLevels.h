#pragma once
// How the settings dialog treats the processing level of the cross-section view: which entry
// of the level list shows it, which palette it is drawn with, and the level after the gain is
// turned on or off.

#include "karvel/data/ProcessedGridLine.h"

#include "platform/win/CArray.h"

#include <utility>

class CSettingsLevels {
public:
    using LevelList = CArray<CProcessedGridLine::SProcessLevelInfo>;

    // The reduction and slice levels (6, 7) show their data through the slice palette.
    static bool ShowsSlicePalette(int level) { return (level & 6) == 6; }
    // Whether the palette edited is the cross-section one.
    static bool EditsCrossSectionPalette(bool crossSectionPage, int level) {
        return crossSectionPage && !ShowsSlicePalette(level);
    }
    // The value range of the cross-section page's palette at the level.
    static std::pair<int, int> CrossSectionRange(int level, bool envelope);

    // The entry of `level`; when the list lacks it, the nearest level below that it holds (the
    // gain level falls back to 2, the level it is made from), which becomes `level`. Entry 0
    // once the level reaches 0.
    static int FindEntry(const LevelList& list, int& level);
    // The level after the Gain box changed: the gain level when checked; when cleared, the
    // level of the entry before the selected one instead of the gain level.
    static int AfterGainToggle(const LevelList& list, bool gainChecked, int level, int selected);
};
