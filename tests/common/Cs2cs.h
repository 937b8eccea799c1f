#pragma once

#include <string>
#include <utility>
#include <vector>

// Runs PROJ's cs2cs on coordinate pairs, one process per call; the pairs pass through a file in a
// temporary folder. Empty result when cs2cs fails.
std::vector<std::pair<double, double>> RunCs2cs(const std::string& from, const std::string& to,
                                                const std::vector<std::pair<double, double>>& input);

// PROJ definitions on an ellipsoid that PROJ knows by name.
std::string ProjUtm(int zone, bool south, const std::string& ellps);
std::string ProjLongLat(const std::string& ellps);
