/*
 * Draws the slices of the project's list one after another through its single slice builder, takes
 * the figures from the grid left in that builder and saves each bitmap as a PNG. Measuring
 * therefore has to follow the drawing of a slice and come before the next one is drawn. The first
 * failure stops the run, and when a slice can't be built the raster is worked out again to say
 * why. The collected figures are printed afterwards as one table.
 */
#include "tools/survey-render/SliceRender.h"

#include "ktq_utils/CMeasure.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// What the bitmap's Save gives when the encoder cannot hold the raster.
constexpr int kTooLargeToEncode = -(200 + Gdiplus::ValueOverflow);

} // namespace

// Without a grid only the raster is filled in, and the extremes and the brightest position stay 0.
SliceFigures SliceRender::Measure(const CSlice& slice) {
    SliceFigures f;
    f.raster = slice.GetRaster();
    const BrixDataPtr* grid = slice.GetSliceGrid();
    if (!grid || !grid->block)
        return f;
    // BrixSeek moves the reader it is given, so the walk uses a copy and leaves the slice's own
    // descriptor alone.
    BrixDataPtr reader = *grid;
    bool first = true;
    for (int i = 0; i < f.raster.nx; ++i)
        for (int j = 0; j < f.raster.ny; ++j) {
            // A cell that can't be reached counts for neither extreme.
            if (!BrixSeek(&reader, i, j, 0))
                continue;
            int16_t v;
            std::memcpy(&v, reader.element, sizeof v);
            // The first cell read sets both extremes; otherwise the initial 0 would win in a slice
            // of negative values, where -5 and -3 must give a maximum of -3. The strict comparison
            // keeps the earliest of equal cells, going up each column from the left. With left 2.0
            // and cells of 0.1, column 3 gives x 2.3.
            if (first || v > f.maxValue) {
                f.maxValue = v;
                f.brightestX = f.raster.left + i * f.raster.cell;
                f.brightestY = f.raster.bottom + j * f.raster.cell;
            }
            if (first || v < f.minValue)
                f.minValue = v;
            first = false;
        }
    return f;
}

bool SliceRender::RenderAll(SurveyProject& project, const std::string& outDir,
                            std::vector<SliceFigures>& figures, std::string& error) {
    std::error_code ec;
    // The error code form doesn't throw. A folder that could not be made shows up below as a PNG
    // that can't be written.
    std::filesystem::create_directories(outDir, ec);
    const CArray<CProcessedGridLine::SSliceInfo>& list = project.Lines().m_sliceList;
    if (list.GetSize() == 0) {
        error = "the project offers no slice: a slice must be at least one sample thick, and the velocity "
                "and the "
                "depth above 0";
        return false;
    }
    for (int s = 0; s < list.GetSize(); ++s) {
        KTQCBitmap bitmap;
        // The time covers DrawSlice alone, without the measuring or the PNG encoding.
        const auto start = std::chrono::steady_clock::now();
        if (!project.Slice().DrawSlice(s, &bitmap, nullptr)) {
            error = BuildFailure(project, s);
            return false;
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        SliceFigures f = Measure(project.Slice());
        f.slice = s;
        f.milliseconds = took.count();
        f.depthFrom = list[s].depthRange.x;
        f.depthTo = list[s].depthRange.y;
        f.timeFrom = list[s].timeRange.x;
        f.timeTo = list[s].timeRange.y;
        char name[32];
        // Three digits are a minimum width: slice 7 becomes slice_007.png and slice 1000 becomes
        // slice_1000.png.
        std::snprintf(name, sizeof name, "slice_%03d.png", s);
        f.png = (std::filesystem::path(outDir) / name).string();
        const int saved = bitmap.Save(f.png.c_str(), "image/png", nullptr);
        // This code is negative too, so it has to be tested before the general failure below,
        // which would hide the raster's size behind "cannot write".
        if (saved == kTooLargeToEncode) {
            const Gdiplus::Bitmap& image = *bitmap.GetBitmap();
            error = "slice " + std::to_string(s) + ": the raster of " + std::to_string(image.GetWidth()) +
                    " x " + std::to_string(image.GetHeight()) + " pixels is too large to encode as PNG";
            return false;
        }
        if (saved < 0) {
            error = "cannot write " + f.png;
            return false;
        }
        // Reached only once the file is written. After a failure `figures` still holds the slices
        // finished before it.
        figures.push_back(f);
    }
    return true;
}

// MakeRaster separates the two causes: if it fails, the cell size doesn't suit the area, and if it
// succeeds, the raster is valid but its estimated memory is given as the reason.
std::string SliceRender::BuildFailure(SurveyProject& project, int s) {
    const std::string failure = "slice " + std::to_string(s) + " cannot be built: ";
    SSliceRaster raster;
    char text[256];
    if (!project.Slice().MakeRaster(raster)) {
        const KTQ::SRectMeasure& limit = project.Settings().DataLimit;
        std::snprintf(text, sizeof text,
                      "cells of %g m over %g x %g %s make no raster: a cell must be 1e-06 m or more and a "
                      "side 268435456 cells or fewer",
                      KTQ::CMeasure::ConvertTo(project.Settings().SliceResolution, KTQ::eMeter).value,
                      std::fabs(limit.right - limit.left), std::fabs(limit.top - limit.bottom),
                      KTQ::CMeasure::UnitToString(limit.unit).c_str());
        return failure + text;
    }
    // Three grids of 16-bit cells with their margins.
    const double side = 2.0 * raster.pad;
    // Reckoned in double so that large sides can't overflow an int. For example, 1000 x 1000 cells
    // with a pad of 10 give 6 * 1020 * 1020 = 6242400 bytes, printed as 6.2 MB.
    const double bytes = 3.0 * 2.0 * (raster.nx + side) * (raster.ny + side);
    std::snprintf(text, sizeof text,
                  "its raster of %d x %d cells of %g m needs %.1f MB, more than can be held", raster.nx,
                  raster.ny, raster.cell, bytes / 1e6);
    return failure + text;
}

void SliceRender::Print(std::ostream& out, const std::vector<SliceFigures>& figures) {
    if (figures.empty())
        return;
    // The heading describes the raster once, taken from the first slice.
    const SSliceRaster& r = figures.front().raster;
    char line[256];
    std::snprintf(line, sizeof line,
                  "raster %d x %d cells of %.3f m, x %.3f..%.3f m, y %.3f..%.3f m, margin %d, limit %.3f m\n",
                  r.nx, r.ny, r.cell, r.left, r.right, r.bottom, r.top, r.pad, r.limit);
    out << line;
    out << "slice  depth (m)      time (ns)        min     max  brightest at (m)   ms   file\n";
    for (const SliceFigures& f : figures) {
        std::snprintf(line, sizeof line,
                      "%5d  %5.3f-%5.3f  %6.2f-%6.2f  %6d  %6d  (%6.2f, %6.2f)  %6.1f  %s\n", f.slice,
                      f.depthFrom, f.depthTo, f.timeFrom, f.timeTo, f.minValue, f.maxValue, f.brightestX,
                      f.brightestY, f.milliseconds, f.png.c_str());
        out << line;
    }
}
