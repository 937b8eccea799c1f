/*
 * Gives tests a folder of their own and a way to project points with an outside program. The
 * constructor makes the folder and the destructor removes it with its contents. ProjectToUtm
 * writes its points into such a folder, runs cs2cs on them through the shell and parses what it
 * prints.
 */
#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "karvel-gps-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_dir = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which a destructor must
    // not do.
    std::filesystem::remove_all(m_dir, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = m_dir / name;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::vector<std::pair<double, double>> ProjectToUtm(const TempFolder& folder, int zone, bool south,
                                                    const std::vector<std::pair<double, double>>& lonLat) {
    std::ostringstream input;
    // The default of six digits would cut 12.3456789 to 12.3457, an error of metres.
    input.precision(15);
    for (const auto& [lon, lat] : lonLat)
        input << lon << " " << lat << "\n";
    const std::string in = folder.Write("cs2cs-in.txt", input.str());
    const std::string command =
        "cs2cs -f %.6f +proj=longlat +datum=WGS84 +to +proj=utm +zone=" + std::to_string(zone) +
        (south ? " +south" : "") + " +datum=WGS84 < '" + in + "'";
    std::vector<std::pair<double, double>> utm;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return utm;
    std::string output;
    char buffer[4096];
    size_t n = 0;
    // Reads to the end before pclose, so that cs2cs can finish writing.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // A failed run discards even the lines that were already printed.
    if (pclose(pipe) != 0)
        return {};
    std::istringstream lines(output);
    double e = 0.0, north = 0.0, z = 0.0;
    // The height is read only to stay in step. Text that is no number ends the loop, so the result
    // can be shorter than the input.
    while (lines >> e >> north >> z)
        utm.emplace_back(e, north);
    return utm;
}
