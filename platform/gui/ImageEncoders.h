#pragma once
// The installed image encoders, in a fixed order: BMP, JPEG, GIF, TIFF, PNG.

#include "platform/gui/GdiplusTypes.h"
#include "platform/gui/Raster.h"

#include <string>

class ImageEncoders {
public:
    static int Count();
    static const Gdiplus::ImageCodecInfo& At(int index);
    // Writes the raster with the encoder of clsid; on failure no file is left behind.
    static Gdiplus::Status Write(const Raster& raster, const std::string& path, const CLSID& clsid);
};
