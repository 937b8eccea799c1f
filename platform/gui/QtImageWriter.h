#pragma once

#include "platform/gui/Raster.h"

#include <string>

// PNG (with alpha) and JPEG (opaque, quality 75) through the toolkit's image writers.
class QtImageWriter {
public:
    // format: "png" or "jpeg". The file's bytes; false when the image cannot be encoded.
    static bool Encode(const Raster& raster, const char* format, std::string& bytes);
};
