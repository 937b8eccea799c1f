#pragma once

#include "platform/gui/Raster.h"

#include <string>

// Uncompressed 32-bit BMP (bottom-up rows of blue, green, red, alpha), as the bitmap holds it.
class BmpWriter {
public:
    // The file's bytes; false when the image cannot be encoded.
    static bool Encode(const Raster& raster, std::string& bytes);
};
