#pragma once
// Suggested slice resolutions: nice cell sizes that divide the data rectangle's larger side into
// about the low, medium and high cell counts, never finer than the lines allow; the list the
// dialog offers and the cell counts it shows for a resolution.

#include "karvel/data/SliceRaster.h"
#include "karvel/shell/DataProcessingValues.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

#include <string>
#include <vector>

class CResolutionSuggestions {
public:
    static constexpr int kLow = 0;
    static constexpr int kMedium = 1;
    static constexpr int kHigh = 2;

    // The three resolutions in the rectangle's unit and the one whose cell count along the
    // larger side comes nearest the medium count. All 0 for a side that is not positive.
    // `resolutions` may be null.
    static void Calculate(const KTQ::SRectMeasure& rectangle, const int (&counts)[3],
                          const KTQ::SMeasure& maximumResolution, KTQ::SMeasure& suggested,
                          KTQ::SMeasure* resolutions);

    struct SList {
        std::vector<std::string> entries; // "0.2000 (med)*" ...; the maximum resolution last
        int marked = 0;                   // the entry carrying the mark (0 when none does)
        double suggested = 0.0;           // in the rectangle's unit
    };
    // The list for a rectangle in the display unit.
    static SList List(const KTQ::SRectMeasure& rectangle, const int (&counts)[3],
                      const KTQ::SMeasure& maximumResolution);

    // "Samples: nx x ny": the cells of the slice raster over the rectangle and the lines (in the
    // display unit) at the resolution; "Samples:" alone for a resolution that is 0 or below.
    static std::string SamplesText(const SDataProcessingValues& values, const SLinePositions& lines = {});
};
