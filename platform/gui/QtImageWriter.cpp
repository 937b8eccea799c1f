/*
 * Encodes a raster into memory and copies the result to bytes, which stays unchanged when encoding
 * fails.
 */
#include "platform/gui/QtImageWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

bool QtImageWriter::Encode(const Raster& raster, const char* format, std::string& bytes) {
    // Wraps the raster's pixels without copying them, as their layout already is ARGB32; raster
    // must outlive image.
    const QImage image(raster.Bits(), raster.Width(), raster.Height(), raster.Stride(),
                       QImage::Format_ARGB32);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (std::string(format) == "jpeg")
        writer.setQuality(75);
    if (!writer.write(image))
        return false;
    bytes.assign(encoded.constData(), std::size_t(encoded.size()));
    return true;
}
