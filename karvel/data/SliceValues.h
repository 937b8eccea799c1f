#pragma once
// The cells of one computed slice, copied out of the builder's grid, with where they lie: what
// the export formats write. Values run row by row from the smallest y, each row from the
// smallest x.

#include "Tarnex3/datablock/BrixData.h"

#include <cstdint>
#include <vector>

struct SSliceRaster;

struct SSliceValues {
    int nx = 0;
    int ny = 0;
    double left = 0.0; // metres: the raster's smallest x and y edges
    double bottom = 0.0;
    double cell = 0.0; // metres
    std::vector<int16_t> values;

    int16_t At(int i, int j) const { return values[std::size_t(j) * std::size_t(nx) + std::size_t(i)]; }

    // The cells (0..nx - 1, 0..ny - 1) of a grid laid out as the raster says; empty for a null grid.
    static SSliceValues Copy(const BrixDataPtr* grid, const SSliceRaster& raster);
};
