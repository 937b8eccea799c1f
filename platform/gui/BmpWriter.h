#pragma once

#include "platform/gui/Raster.h"

#include <string>

// Uncompressed 32-bit BMP (bottom-up rows of blue, green, red, alpha), as the bitmap holds it.
class BmpWriter {
public:
    // False when the file could not be written completely.
    static bool Write(const Raster& raster, const std::string& path);
};
