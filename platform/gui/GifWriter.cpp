/*
 * Turns a raster into a single-image GIF held in memory. The picture is reduced to palette
 * indices, the palette is copied into a giflib colour map, and the rows then go out one by one
 * through a callback that appends to the caller's string. That string is a whole file only when
 * Encode returns true; a failure part way can leave the beginning of one in it.
 */
#include "platform/gui/GifWriter.h"

#include <QImage>

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

constexpr int kMaxSide = 65535;

// giflib's output: every byte into the caller's string.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), std::size_t(length));
    // giflib takes a count other than the one it asked for as a write error.
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

} // namespace

bool GifWriter::Encode(const Raster& raster, std::string& bytes) {
    // GIF stores each side in 16 bits; the library would write a wider one cut short.
    if (raster.Width() > kMaxSide || raster.Height() > kMaxSide)
        return false;
    // The toolkit finds an exact palette for up to 256 colours and quantises beyond that.
    const QImage source(raster.Bits(), raster.Width(), raster.Height(), raster.Stride(),
                        QImage::Format_ARGB32);
    const QImage indexed =
        source.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > 256)
        return false;
    // GifMakeMapObject accepts only powers of two: 5 colours give a map of 8 whose last three
    // entries stay black.
    int size = 2;
    while (size < table.size())
        size *= 2;
    std::vector<GifColorType> colours(std::size_t(size), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[std::size_t(i)] = GifColorType{GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                                               GifByteType(qBlue(table[i]))};
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(size, colours.data()),
                                                                   GifFreeMapObject);
    if (!map)
        return false;
    int error = 0;
    bytes.clear();
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, Append, &error));
    if (!gif)
        return false;
    // The depth that matches the map: 8 entries give 3 bits.
    int bits = 1;
    while ((1 << bits) < size)
        ++bits;
    if (EGifPutScreenDesc(gif.get(), raster.Width(), raster.Height(), bits, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, raster.Width(), raster.Height(), false, nullptr) == GIF_ERROR)
        return false;
    std::vector<GifPixelType> line(std::size_t(raster.Width()));
    for (int y = 0; y < raster.Height(); ++y) {
        const uchar* row = indexed.constScanLine(y);
        line.assign(row, row + raster.Width());
        if (EGifPutLine(gif.get(), line.data(), raster.Width()) == GIF_ERROR)
            return false;
    }
    // Ownership is given up first, or the closer would close the file a second time. The close is
    // made by hand because it writes the trailer and can still fail.
    GifFileType* done = gif.release();
    return EGifCloseFile(done, &error) == GIF_OK;
}
