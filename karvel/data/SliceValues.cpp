/*
 * Copies a slice row by row out of a strided grid into one packed vector.
 */
#include "karvel/data/SliceValues.h"

#include "karvel/data/SliceRaster.h"

#include <cstring>

SSliceValues SSliceValues::Copy(const BrixDataPtr* grid, const SSliceRaster& raster) {
    SSliceValues out;
    if (!grid || raster.nx < 1 || raster.ny < 1)
        return out;
    out.nx = raster.nx;
    out.ny = raster.ny;
    out.left = raster.left;
    out.bottom = raster.bottom;
    out.cell = raster.cell;
    out.values.resize(std::size_t(out.nx) * std::size_t(out.ny));
    // Seeking moves the element pointer of this copy, not that of the caller's grid.
    BrixDataPtr reader = *grid;
    for (int j = 0; j < out.ny; ++j) {
        // A row that cannot be reached keeps the zeros from resize.
        if (!BrixSeek(&reader, 0, j, 0))
            continue;
        const char* element = reader.element;
        // The stride is in bytes, hence the char pointer.
        const int stride = reader.view.axis[0].stride;
        int16_t* row = &out.values[std::size_t(j) * std::size_t(out.nx)];
        for (int i = 0; i < out.nx; ++i, element += stride)
            std::memcpy(&row[i], element, sizeof(int16_t));
    }
    return out;
}
