/*
 * Maps a processing level to its list entry, its value range and the level that follows a gain
 * change. No state is kept between calls.
 */
#include "karvel/shell/SettingsLevels.h"

namespace {

constexpr int kSecGainLevel = CProcessedGridLine::eSecGain;
constexpr int kBgrSubLevel = CProcessedGridLine::eBgrSub;
constexpr int kFullRange = 32767;

int IndexOf(const CSettingsLevels::LevelList& list, int level) {
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i].level == level)
            return i;
    }
    return -1;
}

} // namespace

std::pair<int, int> CSettingsLevels::CrossSectionRange(int level, bool envelope) {
    const bool positive =
        ShowsSlicePalette(level) ||
        (envelope && (level == CProcessedGridLine::eEnvelope || level == CProcessedGridLine::eAmpEq));
    return positive ? std::pair{0, kFullRange} : std::pair{-kFullRange - 1, kFullRange};
}

int CSettingsLevels::FindEntry(const LevelList& list, int& level) {
    for (;;) {
        const int index = IndexOf(list, level);
        if (index >= 0)
            return index;
        if (level <= 0)
            return 0;
        // Level 3 with a list of levels 0 and 2 is not found, drops to 2 and returns index 1.
        level = level == kSecGainLevel ? kBgrSubLevel : level - 1;
    }
}

int CSettingsLevels::AfterGainToggle(const LevelList& list, bool gainChecked, int level, int selected) {
    if (gainChecked)
        return kSecGainLevel;
    // The bounds keep selected - 1 a valid index; the first entry has none before it.
    if (level != kSecGainLevel || selected < 1 || selected > list.GetSize())
        return level;
    return list[selected - 1].level;
}
