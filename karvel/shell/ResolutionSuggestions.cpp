/*
 * Turns a data rectangle and three target cell counts into slice resolutions and the texts that
 * present them. Calculate does the arithmetic, List formats its results and marks the suggested
 * one, and SamplesText works separately, from the resolution it is given.
 */
#include "karvel/shell/ResolutionSuggestions.h"

#include "karvel/views/Scale.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTolerance = 1e-6;
constexpr const char* kLabels[] = {"low", "med", "high"};

std::string Printed(const char* pattern, double value, const char* label = "") {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value, label);
    return text;
}

} // namespace

void CResolutionSuggestions::Calculate(const KTQ::SRectMeasure& rectangle, const int (&counts)[3],
                                       const KTQ::SMeasure& maximumResolution, KTQ::SMeasure& suggested,
                                       KTQ::SMeasure* resolutions) {
    const KTQ::EUnitType unit = rectangle.unit;
    const double finest = KTQ::CMeasure::ConvertTo(maximumResolution, unit).value;
    const double side = std::max(rectangle.top - rectangle.bottom, rectangle.right - rectangle.left);
    double r[3] = {0.0, 0.0, 0.0};
    int best = 0;
    for (int i = 0; i < 3; ++i) {
        // The second term scales the finest resolution by the count ratio. For side 10, counts 50,
        // 100, 200 and finest 0.1, the values before rounding are 0.4, 0.2 and 0.1, not 0.2, 0.1
        // and 0.05.
        if (side > 0.0)
            r[i] = CScale::NiceCeil(std::max(side / counts[i], finest * counts[kHigh] / counts[i]));
        // r[0] is set before this first divides by it. The strict comparison leaves a tie with the
        // earlier entry.
        if (side > 0.0 &&
            std::fabs(side / r[best] - counts[kMedium]) > std::fabs(side / r[i] - counts[kMedium]))
            best = i;
        if (resolutions)
            resolutions[i] = KTQ::SMeasure(r[i], unit);
    }
    suggested = KTQ::SMeasure(r[best], unit);
}

CResolutionSuggestions::SList CResolutionSuggestions::List(const KTQ::SRectMeasure& rectangle,
                                                           const int (&counts)[3],
                                                           const KTQ::SMeasure& maximumResolution) {
    KTQ::SMeasure suggested;
    KTQ::SMeasure resolutions[3];
    Calculate(rectangle, counts, maximumResolution, suggested, resolutions);
    SList list;
    list.suggested = suggested.value;
    for (int i = 0; i < 3; ++i) {
        std::string entry = Printed("%.4f (%s)", resolutions[i].value, kLabels[i]);
        // Equal resolutions each get the star, and marked ends on the last: with side 0 it is 2.
        if (std::fabs(resolutions[i].value - suggested.value) < kTolerance) {
            entry += "*";
            list.marked = i;
        }
        list.entries.push_back(entry);
    }
    list.entries.push_back(
        Printed("%.4f (max)", KTQ::CMeasure::ConvertTo(maximumResolution, rectangle.unit).value));
    return list;
}

std::string CResolutionSuggestions::SamplesText(const SDataProcessingValues& v, const SLinePositions& lines) {
    const double r = v.SliceResolution;
    // Also catches positive values below 1e-6, before CellCount receives the resolution.
    if (std::fabs(r) < kTolerance || r < 0.0)
        return "Samples:";
    const double nx = SSliceRaster::CellCount(v.DataLimitLeft, v.DataLimitRight, r, lines.x);
    const double ny = SSliceRaster::CellCount(v.DataLimitBottom, v.DataLimitTop, r, lines.y);
    char text[128];
    std::snprintf(text, sizeof text, "Samples: %.0f x %.0f", nx, ny);
    return text;
}
