#pragma once
// The real-size grid of the interactive benchmarks: 50 X and 50 Y lines 0.5 m apart of 200 traces of
// 425 samples (25 m x 25 m), written by survey-gen with a GPS file per line that the project
// editor's GPS check registers in the project, as a surveyed grid with GPS arrives.

#include <filesystem>
#include <string>

// The project file's path; empty when the generator or the editor failed.
std::string WriteRealSizeGrid(const std::filesystem::path& folder);
