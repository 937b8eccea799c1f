/*
 * Builds the whole BMP file in memory: two headers of 54 bytes together, then the raster's rows
 * from last to first, copied at full stride. Put16 and Put32 write the header numbers low byte
 * first, as the format requires.
 */
#include "platform/gui/BmpWriter.h"

#include <vector>

namespace {

void Put16(std::vector<BYTE>& out, std::uint32_t v) {
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    // The high half follows the low one: 0x00000036 is written as 36 00 00 00.
    Put16(out, v >> 16);
}

} // namespace

bool BmpWriter::Encode(const Raster& raster, std::string& bytes) {
    constexpr std::uint32_t headerSize = 14 + 40;
    const std::uint32_t imageSize = std::uint32_t(raster.Stride()) * std::uint32_t(raster.Height());
    std::vector<BYTE> out;
    out.reserve(headerSize + imageSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerSize + imageSize);
    Put32(out, 0);
    Put32(out, headerSize);
    // Information header: positive height, rows bottom-up, no compression.
    Put32(out, 40);
    Put32(out, std::uint32_t(raster.Width()));
    Put32(out, std::uint32_t(raster.Height()));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, imageSize);
    // Dots per inch become pixels per metre, rounded: 96 / 0.0254 is about 3779.5 and gives 3780.
    Put32(out, std::uint32_t(raster.DpiX() / 0.0254f + 0.5f));
    Put32(out, std::uint32_t(raster.DpiY() / 0.0254f + 0.5f));
    Put32(out, 0);
    Put32(out, 0);
    for (int y = raster.Height() - 1; y >= 0; --y) {
        const BYTE* row = raster.Bits() + std::size_t(y) * raster.Stride();
        out.insert(out.end(), row, row + raster.Stride());
    }
    bytes.assign(out.begin(), out.end());
    return true;
}
