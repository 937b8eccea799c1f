#include "platform/gui/TiffWriter.h"

#include <tiffio.h>

#include <memory>
#include <vector>

bool TiffWriter::Write(const Raster& raster, const std::string& path) {
    std::unique_ptr<TIFF, void (*)(TIFF*)> tiff(TIFFOpen(path.c_str(), "w"), TIFFClose);
    if (!tiff)
        return false;
    TIFF* t = tiff.get();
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
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
    TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(t, TIFFTAG_XRESOLUTION, double(raster.DpiX()));
    TIFFSetField(t, TIFFTAG_YRESOLUTION, double(raster.DpiY()));
    std::vector<BYTE> row(std::size_t(raster.Width()) * 4);
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const std::uint32_t p = raster.Pixel(x, y);
            BYTE* out = &row[std::size_t(x) * 4];
            out[0] = BYTE(p >> 16);
            out[1] = BYTE(p >> 8);
            out[2] = BYTE(p);
            out[3] = BYTE(p >> 24);
        }
        if (TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0) < 0)
            return false;
    }
    return TIFFWriteDirectory(t) == 1;
}
