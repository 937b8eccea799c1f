/*
 * Runs GDAL's command line tools and turns their output into plain values that tests can compare.
 * GdalInfo parses the JSON of gdalinfo, while GdalXyz has gdal_translate write a text file beside
 * the input and reads it into a map keyed by XyKey. A failing tool shows as read == false or as an
 * empty map.
 */
#include "GdalReadBack.h"

#include "Tool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <filesystem>
#include <fstream>

GdalRaster GdalInfo(const std::string& file) {
    GdalRaster raster;
    const ToolResult info = RunTool({"gdalinfo", "-json", "-mm", file});
    if (info.status != 0)
        return raster;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(info.output)).object();
    const QJsonArray size = root["size"].toArray();
    const QJsonArray geo = root["geoTransform"].toArray();
    const QJsonArray bands = root["bands"].toArray();
    // Output that is not valid JSON yields an empty object and ends here too, with read still
    // false.
    if (size.size() != 2 || bands.isEmpty())
        return raster;
    raster.read = true;
    raster.width = size[0].toInt();
    raster.height = size[1].toInt();
    raster.bands = int(bands.size());
    for (int i = 0; i < 6 && i < geo.size(); ++i)
        raster.geo[i] = geo[i].toDouble();
    raster.min = bands[0].toObject()["computedMin"].toDouble();
    raster.max = bands[0].toObject()["computedMax"].toDouble();
    return raster;
}

std::pair<long long, long long> XyKey(double x, double y) {
    // 1.5 becomes 1500000, so coordinates that differ only by floating-point noise share a key.
    return {std::llround(x * 1e6), std::llround(y * 1e6)};
}

std::map<std::pair<long long, long long>, double> GdalXyz(const std::string& file, int band) {
    std::map<std::pair<long long, long long>, double> values;
    const std::string out = file + ".band" + std::to_string(band) + ".xyz";
    if (RunTool({"gdal_translate", "-q", "-of", "XYZ", "-b", std::to_string(band), file, out}).status != 0)
        return values;
    std::ifstream in(out);
    double x, y, v;
    while (in >> x >> y >> v)
        values[XyKey(x, y)] = v;
    std::filesystem::remove(out);
    return values;
}
