#pragma once

#include "platform/gui/Raster.h"

#include <string>

// PNG (with alpha) and JPEG (opaque, quality 75) through the toolkit's image writers.
class QtImageWriter {
public:
    // format: "png" or "jpeg". False when the file could not be written completely.
    static bool Write(const Raster& raster, const std::string& path, const char* format);
};
