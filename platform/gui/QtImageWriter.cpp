#include "platform/gui/QtImageWriter.h"

#include <QImage>
#include <QImageWriter>

bool QtImageWriter::Write(const Raster& raster, const std::string& path, const char* format) {
    const QImage image(raster.Bits(), raster.Width(), raster.Height(), raster.Stride(),
                       QImage::Format_ARGB32);
    QImageWriter writer(QString::fromStdString(path), format);
    if (std::string(format) == "jpeg")
        writer.setQuality(75);
    return writer.write(image);
}
