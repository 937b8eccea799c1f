#pragma once
// Node names of the program's block in the project file, shared by its writer and its readers.

#include "karvel/settings/LineDisplaySettings.h"

namespace SettingsBlockNames {

inline constexpr const char* kBlock = "Karvel_Settings";
inline constexpr const char* kOldBlock = "Parameters"; // a root block of older versions
inline constexpr const char* kGeneral = "General";
inline constexpr const char* kLocalWorld = "LocalWorld_Settings";
inline constexpr const char* kLineDisplay = "LineDisplay_Settings";
inline constexpr const char* kProcessing = "Processing";
inline constexpr const char* kSlice = "Slice";
inline constexpr const char* kCrossSection = "Cross-Section";

// Which of the configuration's two zones the key "Zone" holds; the other one is the zone
// positions are converted in.
inline constexpr int kZone = 1;
inline constexpr int kConversionZone = 0;

// The node of a line style entry, in the order of SLineDisplaySettings::Styles.
inline const char* LineStyleNode(int entry) {
    static constexpr const char* kNodes[2 * SLineDisplaySettings::LineKindCount] = {
        "LocalXYActive", "LocalXYInActive", "GPS_TraceActive", "GPS_TraceInActive",
        "Raw_GPSActive", "Raw_GPSInActive", "WhiskersActive",  "WhiskersInActive"};
    return kNodes[entry];
}

} // namespace SettingsBlockNames
