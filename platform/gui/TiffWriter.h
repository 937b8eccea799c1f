#pragma once

#include "platform/gui/Raster.h"

#include <string>

// RGBA TIFF, 8 bits per sample, unassociated alpha, LZW-compressed.
class TiffWriter {
public:
    // The file's bytes; false when the image cannot be encoded.
    static bool Encode(const Raster& raster, std::string& bytes);
};
