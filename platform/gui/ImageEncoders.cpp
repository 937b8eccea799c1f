/*
 * Lists the built-in image encoders in the form GDI+ reports them and writes rasters to files
 * through them. A caller gets the list from the two Gdiplus functions, picks an entry and passes
 * its Clsid to Write, which finds the entry's index, encodes into memory with the writer for that
 * index and hands the bytes to AtomicFile.
 */
#include "platform/gui/ImageEncoders.h"

#include "platform/gui/BmpWriter.h"
#include "platform/gui/GifWriter.h"
#include "platform/gui/QtImageWriter.h"
#include "platform/gui/TiffWriter.h"
#include "platform/win/AtomicFile.h"

#include <cstdio>
#include <cstring>

namespace {

// Just the first field varies: n = 2 gives 0x4B564C02 for the GIF encoder and n = 0x102 gives
// 0x4B564D02 for its second id, so the two ranges stay apart while there are at most 256 encoders.
constexpr CLSID EncoderId(DWORD n) {
    return CLSID{0x4B564C00 + n, 0x6B76, 0x11EE, {0x8A, 0x11, 0x00, 0x00, 0x4B, 0x56, 0x4C, 0x45}};
}

// An entry's position is the index EncodeWith switches on; a new or moved entry needs the same
// change there, or a file gets another format's bytes.
const Gdiplus::ImageCodecInfo encoders[] = {
    {EncoderId(0), EncoderId(0x100), L"Built-in BMP Codec", nullptr, L"BMP", L"*.BMP;*.DIB;*.RLE",
     L"image/bmp", 1, 1, 0, 0, nullptr, nullptr},
    {EncoderId(1), EncoderId(0x101), L"Built-in JPEG Codec", nullptr, L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF",
     L"image/jpeg", 1, 1, 0, 0, nullptr, nullptr},
    {EncoderId(2), EncoderId(0x102), L"Built-in GIF Codec", nullptr, L"GIF", L"*.GIF", L"image/gif", 1, 1, 0,
     0, nullptr, nullptr},
    {EncoderId(3), EncoderId(0x103), L"Built-in TIFF Codec", nullptr, L"TIFF", L"*.TIF;*.TIFF", L"image/tiff",
     1, 1, 0, 0, nullptr, nullptr},
    {EncoderId(4), EncoderId(0x104), L"Built-in PNG Codec", nullptr, L"PNG", L"*.PNG", L"image/png", 1, 1, 0,
     0, nullptr, nullptr},
};

bool EncodeWith(int index, const Raster& raster, std::string& bytes) {
    switch (index) {
    case 0:
        return BmpWriter::Encode(raster, bytes);
    case 1:
        return QtImageWriter::Encode(raster, "jpeg", bytes);
    case 2:
        return GifWriter::Encode(raster, bytes);
    case 3:
        return TiffWriter::Encode(raster, bytes);
    case 4:
        return QtImageWriter::Encode(raster, "png", bytes);
    default:
        return false;
    }
}

} // namespace

int ImageEncoders::Count() {
    return int(std::size(encoders));
}

// There is no range check: index must lie between 0 and Count() - 1.
const Gdiplus::ImageCodecInfo& ImageEncoders::At(int index) {
    return encoders[index];
}

Gdiplus::Status ImageEncoders::Write(const Raster& raster, const std::string& path, const CLSID& clsid) {
    for (int i = 0; i < Count(); ++i) {
        if (!(encoders[i].Clsid == clsid))
            continue;
        // Encoded whole first, then written whole or not at all: a full disk leaves no cut file.
        // An encoder refuses a raster beyond what its format or its library holds (a PNG side
        // above a million pixels, a GIF side above 65535); apart from a lack of memory, the
        // only way encoding fails.
        std::string bytes;
        if (!EncodeWith(i, raster, bytes))
            return Gdiplus::ValueOverflow;
        return AtomicFile::Write(path, bytes) == 0 ? Gdiplus::Ok : Gdiplus::Win32Error;
    }
    return Gdiplus::UnknownImageFormat;
}

namespace Gdiplus {

Status GetImageEncodersSize(UINT* count, UINT* size) {
    if (!count || !size)
        return InvalidParameter;
    *count = UINT(ImageEncoders::Count());
    *size = UINT(ImageEncoders::Count() * sizeof(ImageCodecInfo));
    return Ok;
}

// count must be exactly the number GetImageEncodersSize gave, while size may be larger than
// needed; out is left untouched when the call is refused.
Status GetImageEncoders(UINT count, UINT size, ImageCodecInfo* out) {
    if (!out || count != UINT(ImageEncoders::Count()) || size < count * sizeof(ImageCodecInfo))
        return InvalidParameter;
    for (UINT i = 0; i < count; ++i)
        out[i] = ImageEncoders::At(int(i));
    return Ok;
}

} // namespace Gdiplus
