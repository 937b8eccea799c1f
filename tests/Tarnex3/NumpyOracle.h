#pragma once

#include "common/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Runs a numpy script as an independent reference. The script reads int16 samples from the
// file named by sys.argv[1] and prints numbers separated by white space.
class NumpyOracle {
public:
    std::vector<double> Run(const std::string& script, const std::vector<int16_t>& samples);
    std::vector<double> RunOnFile(const std::string& script, const std::string& path);

private:
    TempFolder m_folder;
};
