#pragma once
// The regular raster of a slice: its edges snapped outwards onto multiples of the cell, its
// cell counts and the margin kept around it for fading bands that reach beyond the edges.

#include "ktq_utils/SRectMeasure.h"

#include <vector>

class ISliceLines;

// Halves away from zero; values beyond 2^30 in magnitude (and NaN) saturate there.
int NearestInt(double v);

// Where the lines lie across: the Y lines along x, the X lines along y.
struct SLinePositions {
    std::vector<double> x;
    std::vector<double> y;

    // In metres.
    static SLinePositions Of(ISliceLines& lines);
    SLinePositions ConvertedTo(double factor) const;
};

struct SSliceRaster {
    double left = 0.0; // metres; smallest x
    double right = 0.0;
    double bottom = 0.0; // smallest y
    double top = 0.0;
    double cell = 0.0;  // raster spacing
    double limit = 0.0; // interpolation limit
    int nx = 0;
    int ny = 0;
    int pad = 0; // margin width in cells, on every side

    // False for a cell below 1e-6 m in magnitude or a raster too large to address. The lines
    // (metres) may add a cell on the far sides: see CellCount.
    bool Setup(const KTQ::SRectMeasure& dataLimit, double cellMetres, double limitMetres,
               const SLinePositions& lines = {});

    // Cells along one side, edges, cell and lines in one unit: cell k stands for the point
    // (low edge snapped down) + k cells, up to the high edge snapped up; one more where a line
    // between the snapped edges would fall beyond the last cell (a line on a far edge that
    // lies on a multiple of the cell, or half a cell or less below one). Every count that the
    // program states (dialog, plan view, exports) is this one.
    static double CellCount(double low, double high, double cell, const std::vector<double>& lines);
};
