#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A fresh temporary folder, removed again at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& dir() const { return m_dir; }
    // Writes the bytes as they are (no line-end translation); returns the path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_dir;
};

// Longitude/latitude pairs (degrees) to UTM easting/northing in the given zone on WGS-84, by
// PROJ's cs2cs; empty when cs2cs fails.
std::vector<std::pair<double, double>> ProjectToUtm(const TempFolder& folder, int zone, bool south,
                                                    const std::vector<std::pair<double, double>>& lonLat);
