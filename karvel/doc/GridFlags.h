#pragma once
// What the evaluation of one grid of a project found, as bits of one int. The grid-selection
// dialog marks its entries by them, so the values are shared by the document and the shell.

namespace GridFlags {

constexpr int kOutside = 0x1;       // no such grid, or a line of it belongs to no grid
constexpr int kRotated = 0x2;       // rotated or offset
constexpr int kHardware = 0x4;      // files differ in GPR hardware settings (one of the four below)
constexpr int kSkewLine = 0x8;      // a line is neither an X nor a Y line
constexpr int kAxisLine = 0x10;     // at least one X or Y line
constexpr int kMalformed = 0x20;    // a data file record is malformed
constexpr int kInterval = 0x100;    // sampling intervals differ
constexpr int kFrequency = 0x200;   // antenna frequencies differ
constexpr int kSeparation = 0x1000; // antenna separations differ
constexpr int kSurveyMode = 0x2000; // survey modes differ, or are not reflective

} // namespace GridFlags
