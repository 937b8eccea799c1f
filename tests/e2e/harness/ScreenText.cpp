#include "harness/ScreenText.h"

#include "harness/Subprocess.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace {

// Screen fonts are small for the engine: the picture is enlarged (smoothly) first.
constexpr int kEnlargement = 4;

void WritePpm(const DecodedImage& shot, const ScreenRegion& region, const std::filesystem::path& file) {
    const int left = std::max(region.x, 0);
    const int top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, shot.width);
    const int bottom = std::min(region.y + region.height, shot.height);
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << std::max(right - left, 0) << ' ' << std::max(bottom - top, 0) << "\n255\n";
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.At(x, y);
            out.put(char(c >> 16 & 0xFF)).put(char(c >> 8 & 0xFF)).put(char(c & 0xFF));
        }
}

} // namespace

std::string ReadScreenText(const DecodedImage& shot, const ScreenRegion& region) {
    TempFolder folder;
    const std::filesystem::path small = folder.dir() / "region.ppm";
    const std::filesystem::path large = folder.dir() / "large.ppm";
    WritePpm(shot, region, small);
    {
        Subprocess scale({"pamscale", std::to_string(kEnlargement), small.string()}, {}, large.string(), -1,
                         std::string());
        if (scale.WaitForExit(30s).value_or(-1) != 0)
            return "";
    }
    // One line of text (page segmentation mode 7).
    std::string text = RunTool({"tesseract", large.string(), "stdout", "--psm", "7"}).output;
    text.erase(std::remove(text.begin(), text.end(), '\f'), text.end());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

std::optional<double> NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nullopt;
    static const std::regex number(R"([0-9]+(\.[0-9]+)?)");
    std::smatch match;
    const std::string rest = text.substr(at + label.size());
    if (!std::regex_search(rest, match, number))
        return std::nullopt;
    return std::stod(match.str());
}
