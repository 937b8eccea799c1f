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

// A binary PNM file (P6 colour or P5 grey, 8 or 16 bits a sample, 16 scaled to 8); an empty
// image when it is not one.
inline DecodedImage ReadPnmFile(const std::filesystem::path& file) {
    DecodedImage image;
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    in.get();
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    const int sampleBytes = maxValue == 255 ? 1 : maxValue == 65535 ? 2 : 0;
    if (channels == 0 || sampleBytes == 0)
        return DecodedImage{};
    const std::size_t pixels = std::size_t(image.width) * image.height;
    std::vector<unsigned char> bytes(pixels * channels * sampleBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!in)
        return DecodedImage{};
    auto sample = [&](std::size_t i) -> std::uint32_t {
        if (sampleBytes == 1)
            return bytes[i];
        const std::uint32_t wide = std::uint32_t(bytes[2 * i]) << 8 | bytes[2 * i + 1];
        return (wide * 255 + 32767) / 65535;
    };
    image.rgb.reserve(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::size_t first = i * channels;
        image.rgb.push_back(channels == 3 ? sample(first) << 16 | sample(first + 1) << 8 | sample(first + 2)
                                          : sample(first) * 0x010101u);
    }
    return image;
}

// converter: e.g. "pngtopam", "giftopnm". Returns an empty image when the file is not readable.
inline DecodedImage DecodeWith(const std::string& converter, const std::filesystem::path& file) {
    const std::filesystem::path out = file.string() + ".pnm";
    const std::string command = converter + " '" + file.string() + "' > '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return DecodedImage{};
    return ReadPnmFile(out);
}
