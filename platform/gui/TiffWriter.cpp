/*
 * Encodes a raster as a TIFF held wholly in a string. Encode opens libtiff on a MemoryFile through
 * the callbacks here, sets the tags, converts and writes one row at a time, and finishes with the
 * directory. The callbacks share the MemoryFile's position, which both writes and seeks move.
 */
#include "platform/gui/TiffWriter.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// libtiff's file in memory: it seeks back to write the directory's offset.
struct MemoryFile {
    std::string& bytes;
    toff_t position = 0;
};

MemoryFile& FileOf(thandle_t handle) {
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t ReadNothing(thandle_t, void*, tmsize_t) {
    return 0;
}

tmsize_t WriteBytes(thandle_t handle, void* data, tmsize_t size) {
    MemoryFile& file = FileOf(handle);
    // The string grows only when a write passes its end. With 8 bytes held and the position at 4,
    // writing 4 bytes ends at 8 and overwrites in place; a gap left by a seek beyond the end is
    // filled with zeros.
    const std::size_t end = std::size_t(file.position) + std::size_t(size);
    if (end > file.bytes.size())
        file.bytes.resize(end);
    std::memcpy(file.bytes.data() + file.position, data, std::size_t(size));
    file.position = end;
    return size;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    MemoryFile& file = FileOf(handle);
    const toff_t from = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.bytes.size() : 0;
    file.position = from + offset;
    return file.position;
}

int CloseNothing(thandle_t) {
    return 0;
}

toff_t SizeOf(thandle_t handle) {
    return FileOf(handle).bytes.size();
}

int MapNothing(thandle_t, void**, toff_t*) {
    // Zero tells libtiff that the file cannot be mapped, so it keeps to the other callbacks.
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

} // namespace

bool TiffWriter::Encode(const Raster& raster, std::string& bytes) {
    bytes.clear();
    // Declared before the TIFF handle so that it is destroyed after it: TIFFClose can still write
    // through the callbacks.
    MemoryFile file{bytes};
    std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFClientOpen("image", "w", &file, ReadNothing, WriteBytes,
                                                               Seek, CloseNothing, SizeOf, MapNothing,
                                                               UnmapNothing),
                                                TIFFClose);
    if (!tiff)
        return false;
    TIFF* t = tiff.get();
    // Declares the fourth sample as alpha that is not multiplied into the colours.
    const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(raster.Width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(raster.Height()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff works out the default strip height from the size of a row, so width, samples and
    // bits must be set before this.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, double(raster.DpiX()));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, double(raster.DpiY()));
    std::vector<BYTE> row(std::size_t(raster.Width()) * 4);
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const std::uint32_t p = raster.Pixel(x, y);
            BYTE* out = &row[std::size_t(x) * 4];
            // A pixel packs alpha, red, green and blue from the high byte down, while the file
            // wants red first: 0x80FF4000 becomes FF 40 00 80.
            out[0] = BYTE(p >> 16);
            out[1] = BYTE(p >> 8);
            out[2] = BYTE(p);
            out[3] = BYTE(p >> 24);
        }
        // After a failure here the caller's string may hold part of a file, so only a true result
        // makes it usable.
        if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(t) == 1 && TIFFFlush(t) == 1;
}
