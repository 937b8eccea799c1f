#include "karvel/data/SliceRaster.h"

#include "karvel/data/SliceLines.h"
#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell counts beyond this could not be allocated anyway, and must not overflow an int.
constexpr double kMaxCells = double(1 << 28);

// An edge within 1e-6 cells of a multiple counts as lying on it, whatever rounding left.
double CellsOf(double edge, double cell) {
    const double q = edge / cell;
    const double whole = std::round(q);
    return std::fabs(q - whole) < kMeasureTolerance ? whole : q;
}

// Adding 0 turns a negative zero into zero.
double SnapDown(double edge, double cell) {
    const double q = CellsOf(edge, cell);
    return cell * std::trunc(q > 0.0 ? q : q - 0.999999) + 0.0;
}

double SnapUp(double edge, double cell) {
    const double q = CellsOf(edge, cell);
    return cell * std::trunc(q > 0.0 ? q + 0.999999 : q) + 0.0;
}

// Halves away from zero, kept as a double: a tiny cell gives counts beyond any int.
double Nearest(double q) {
    return (q > 0.0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5)) + 0.0;
}

} // namespace

SLinePositions SLinePositions::Of(ISliceLines& lines) {
    SLinePositions positions;
    for (const ELineType type : {eXLine, eYLine}) {
        std::vector<double>& across = type == eXLine ? positions.y : positions.x;
        for (int i = 0; i < lines.GetLineCount(type); ++i) {
            double start = 0.0, end = 0.0, cross = 0.0;
            lines.GetStartEndPositions(i, type, start, end, cross);
            across.push_back(cross);
        }
    }
    return positions;
}

SLinePositions SLinePositions::ConvertedTo(double factor) const {
    SLinePositions converted = *this;
    for (std::vector<double>* side : {&converted.x, &converted.y})
        for (double& p : *side)
            p *= factor;
    return converted;
}

int NearestInt(double v) {
    // Far beyond any raster, and well inside int, so that sums of indices cannot overflow.
    constexpr double kLimit = double(1 << 30);
    if (!(v > -kLimit))
        return -(1 << 30);
    if (v > kLimit)
        return 1 << 30;
    return static_cast<int>(v > 0.0 ? v + 0.5 : v - 0.5);
}

double SSliceRaster::CellCount(double low, double high, double cell, const std::vector<double>& lines) {
    const double first = SnapDown(low, cell);
    const double last = SnapUp(high, cell);
    double cells = Nearest((last - first) / cell);
    // The lines that the gridding takes: those between the snapped edges.
    for (const double p : lines)
        if (p >= first - kMeasureTolerance && p <= last + kMeasureTolerance)
            cells = std::max(cells, Nearest((p - first) / cell) + 1.0);
    return cells;
}

bool SSliceRaster::Setup(const KTQ::SRectMeasure& dataLimit, double cellMetres, double limitMetres,
                         const SLinePositions& lines) {
    left = Metres(dataLimit.left, dataLimit.unit);
    right = Metres(dataLimit.right, dataLimit.unit);
    bottom = Metres(dataLimit.bottom, dataLimit.unit);
    top = Metres(dataLimit.top, dataLimit.unit);
    cell = cellMetres;
    limit = limitMetres;
    if (std::fabs(cell) < kMeasureTolerance)
        return false;
    const double cellsX = CellCount(left, right, cell, lines.x);
    const double cellsY = CellCount(bottom, top, cell, lines.y);
    const double padCells = (limit / 2.0) / cell;
    if (!(std::fabs(cellsX) < kMaxCells && std::fabs(cellsY) < kMaxCells && std::fabs(padCells) < kMaxCells))
        return false;
    nx = NearestInt(cellsX);
    ny = NearestInt(cellsY);
    left = SnapDown(left, cell);
    bottom = SnapDown(bottom, cell);
    right = left + nx * cell;
    top = bottom + ny * cell;
    pad = NearestInt(padCells);
    if (pad < 1)
        pad = 1;
    return true;
}
