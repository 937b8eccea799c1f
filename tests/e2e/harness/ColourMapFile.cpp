/*
 * Packs each colour line of a map into one 0xRRGGBB number and gathers them in a set, so equal
 * colours merge and the file's order is lost.
 */
#include "harness/ColourMapFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::uint32_t Channel(double fraction) {
    // Clamping keeps the result within 8 bits, so it cannot spill into the neighbouring channel;
    // 0.5 gives 127.5, rounded to 128.
    return std::uint32_t(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

} // namespace

std::set<std::uint32_t> ColourMapColours(const std::string& name) {
    std::ifstream in(std::filesystem::path(KARVEL_PROGRAM).parent_path() / "COLMAP" / name);
    std::set<std::uint32_t> colours;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        double r = 0, g = 0, b = 0;
        char comma1 = 0, comma2 = 0;
        if (fields >> r >> comma1 >> g >> comma2 >> b)
            colours.insert(Channel(r) << 16 | Channel(g) << 8 | Channel(b));
    }
    return colours;
}
