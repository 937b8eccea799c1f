#pragma once

#include "platform/gui/Raster.h"

#include <string>

// 8-bit GIF: exact for up to 256 colours, otherwise quantised with dithering.
class GifWriter {
public:
    // The file's bytes; false when the image cannot be encoded.
    static bool Encode(const Raster& raster, std::string& bytes);
};
