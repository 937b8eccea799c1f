#pragma once
// The document's display settings. Unlike the processing parameters, they differ on any change
// at all: the depth limit is compared exactly, in its own unit.

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/UnitType.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

struct SViewSettings {
    static constexpr int kColourMapNameSize = MAX_PATH; // at most 259 characters and the NUL

    KTQ::EUnitType DisplayUnit;
    COLORREF Cursor_Colour;
    COLORREF Scale_Colour;
    COLORREF Lines_Colour;
    int32_t Slice_Contrast; // percentages 0 to 100
    int32_t Slice_Sensitivity;
    int32_t CrossSection_Contrast;
    int32_t CrossSection_Sensitivity;
    bool Full_Depth;
    KTQ::SMeasure Depth_Limit;
    char CrossSection_Colour_Map[kColourMapNameSize]; // bare file names in the colour-map folder
    char Slice_Colour_Map[kColourMapNameSize];

    // Depth limit 0 m, everything else cleared.
    SViewSettings();
    SViewSettings(const SViewSettings&) = default;
    SViewSettings& operator=(const SViewSettings&) = default;

    // Every field zero, the depth limit's unit included.
    void Clear();

    bool operator!=(const SViewSettings& other) const;

    // Stores `name` as a colour-map name; false, and the name unchanged, when it does not fit.
    static bool SetColourMapName(char (&target)[kColourMapNameSize], const char* name);
};
