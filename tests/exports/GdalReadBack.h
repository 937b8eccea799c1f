#pragma once
// A raster as GDAL reads it: gdalinfo -json -mm for the layout and figures of band 1 (or of a
// band), gdal_translate -of XYZ for the values at the cell centres.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct GdalRaster {
    bool read = false;
    int width = 0;
    int height = 0;
    int bands = 0;
    double geo[6] = {}; // origin x, pixel width, 0, origin y, 0, -pixel height; zeros without one
    double min = 0.0;   // of band 1
    double max = 0.0;
};

GdalRaster GdalInfo(const std::string& file);
// (x, y) rounded to 1e-6 -> value, of one band.
std::map<std::pair<long long, long long>, double> GdalXyz(const std::string& file, int band = 1);
std::pair<long long, long long> XyKey(double x, double y);
