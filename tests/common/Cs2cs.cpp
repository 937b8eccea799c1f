/*
 * Converts coordinate pairs by piping a points file through the external cs2cs program, and builds
 * the definition strings to pass to it.
 */
#include "common/Cs2cs.h"

#include "common/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

std::vector<std::pair<double, double>> RunCs2cs(const std::string& from, const std::string& to,
                                                const std::vector<std::pair<double, double>>& input) {
    const TempFolder folder;
    const std::filesystem::path inputFile = folder.dir() / "points.txt";
    {
        // The inner block closes the stream, so the points are flushed to disk before cs2cs reads
        // them.
        std::ofstream out(inputFile);
        char line[128];
        for (const auto& [a, b] : input) {
            std::snprintf(line, sizeof line, "%.15g %.15g\n", a, b);
            out << line;
        }
    }
    // Both definitions stay unquoted so that the shell splits them into separate parameters.
    const std::string command =
        "cs2cs -f %.12f " + from + " +to " + to + " < '" + inputFile.string() + "' 2>/dev/null";
    std::vector<std::pair<double, double>> result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            std::istringstream fields(line);
            double a = 0.0;
            double b = 0.0;
            // Further fields, such as the height, are ignored. A line that does not start with two
            // numbers adds nothing, so the result can be shorter than the input.
            if (fields >> a >> b)
                result.emplace_back(a, b);
        }
        if (pclose(pipe) != 0)
            result.clear();
    }
    return result;
}

std::string ProjUtm(int zone, bool south, const std::string& ellps) {
    return "+proj=utm +zone=" + std::to_string(zone) + (south ? " +south" : "") + " +ellps=" + ellps +
           " +no_defs";
}

std::string ProjLongLat(const std::string& ellps) {
    return "+proj=longlat +ellps=" + ellps + " +no_defs";
}
