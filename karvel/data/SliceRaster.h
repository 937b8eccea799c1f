#pragma once
// The regular raster of a slice: its low edges snapped down onto multiples of the cell, its
// cell counts and the margin kept around it for fading bands that reach beyond the edges.

#include "ktq_utils/SRectMeasure.h"

// Halves away from zero; values beyond 2^30 in magnitude (and NaN) saturate there.
int NearestInt(double v);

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

    // False for a cell below 1e-6 m in magnitude or a raster too large to address. The high
    // edges become the low ones plus the cell counts.
    bool Setup(const KTQ::SRectMeasure& dataLimit, double cellMetres, double limitMetres);

    // Cells along one side, low and high edge and cell in one unit: cell k stands for the point
    // (low snapped down) + k cells, and there is one up to the point nearest the high edge, so
    // that a line on the high edge has its own cell. 0 when high lies below low. Every count
    // the program states (dialog, plan view, exports) is this one.
    static double CellCount(double low, double high, double cell);
};
