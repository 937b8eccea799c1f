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
    // ValueOverflow: the encoder cannot hold the raster; Win32Error: the file cannot be written.
    static Gdiplus::Status Write(const Raster& raster, const std::string& path, const CLSID& clsid);
};
