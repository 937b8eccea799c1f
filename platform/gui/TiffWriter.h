#pragma once

#include "platform/gui/Raster.h"

#include <string>

// RGBA TIFF, 8 bits per sample, unassociated alpha, LZW-compressed.
class TiffWriter {
public:
    // False when the file could not be written completely.
    static bool Write(const Raster& raster, const std::string& path);
};
