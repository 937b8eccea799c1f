#pragma once
// Decodes an image file with netpbm's converters (an independent reader) into RGB pixels.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row by row from the top

    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
};

// converter: e.g. "pngtopam", "giftopnm". Returns an empty image when the file is not readable.
inline DecodedImage DecodeWith(const std::string& converter, const std::filesystem::path& file) {
    DecodedImage image;
    const std::filesystem::path out = file.string() + ".pnm";
    const std::string command = converter + " '" + file.string() + "' > '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return image;
    std::ifstream in(out, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    if (channels == 0 || maxValue != 255)
        return DecodedImage{};
    std::vector<unsigned char> bytes(std::size_t(image.width) * image.height * channels);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!in)
        return DecodedImage{};
    for (std::size_t i = 0; i < std::size_t(image.width) * image.height; ++i) {
        const unsigned char* p = &bytes[i * channels];
        image.rgb.push_back(channels == 3 ? std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2]
                                          : std::uint32_t(p[0]) * 0x010101u);
    }
    return image;
}
