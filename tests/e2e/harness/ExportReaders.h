#pragma once
// Exported files as the outside readers see them: GDAL for rasters, hdp for HDF4 data sets,
// unzip and xmllint for archives and XML, poppler for PDF, netpbm for PNG.

#include "common/PnmReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RasterCell {
    double x = 0;
    double y = 0;
    double value = 0;
};

struct RasterInfo {
    std::string driver;
    int width = 0;
    int height = 0;
    // GDAL's geotransform: origin x, pixel width, 0, origin y, 0, pixel height (negative).
    std::vector<double> geoTransform;
};

// gdalinfo's view of a raster (a file or a GDAL data set name); nothing when GDAL cannot open it.
std::optional<RasterInfo> ReadRasterInfo(const std::string& source);
// Every cell of one band (1-based), rows from the top, as gdal_translate's XYZ output gives them.
std::vector<RasterCell> ReadRasterCells(const std::string& source, int band = 1);
// GDAL's name of the first scientific data set of an HDF4 file.
std::string Hdf4DataSetSource(const std::filesystem::path& file);

struct SdsDimension {
    std::string name;
    int size = 0;
};

struct SdsHeader {
    std::string name;
    std::string type; // as hdp writes it, e.g. "64-bit floating point"
    int rank = 0;
    std::vector<SdsDimension> dimensions;
};

// The first data set of an HDF4 file as hdp's dumpsds lists it; nothing when hdp fails.
std::optional<SdsHeader> ReadSdsHeader(const std::filesystem::path& file);
// The values of the data set (or dimension scale) of that name, as hdp dumps them.
std::vector<double> ReadSdsValues(const std::filesystem::path& file, const std::string& name);

// unzip -t passes.
bool ZipTestsClean(const std::filesystem::path& archive);
// The entry names in archive order.
std::vector<std::string> ZipEntries(const std::filesystem::path& archive);
// Extracts one entry into a file; false when unzip fails.
bool ExtractZipEntry(const std::filesystem::path& archive, const std::string& entry,
                     const std::filesystem::path& target);
// xmllint --noout passes.
bool XmlWellFormed(const std::filesystem::path& file);

// pdfinfo's page count and page size in points; nothing when it cannot read the file.
struct PdfFacts {
    int pages = 0;
    double width = 0;
    double height = 0;
};
std::optional<PdfFacts> ReadPdfFacts(const std::filesystem::path& file);
// pdftotext's text of one page (1-based).
std::string ReadPdfPageText(const std::filesystem::path& file, int page);

// The picture of a PNG file through pngtopnm (without its alpha channel); empty when unreadable.
DecodedImage DecodePng(const std::filesystem::path& file);
// Where the picture lies pixel for pixel inside the screenshot (top-left corner); nothing when
// it is nowhere.
std::optional<std::pair<int, int>> FindPicture(const DecodedImage& screenshot, const DecodedImage& picture);
