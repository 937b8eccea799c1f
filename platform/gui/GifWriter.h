#pragma once

#include "platform/gui/Raster.h"

#include <string>

// 8-bit GIF: exact for up to 256 colours, otherwise quantised with dithering.
class GifWriter {
public:
    // False when the file could not be written completely.
    static bool Write(const Raster& raster, const std::string& path);
};
