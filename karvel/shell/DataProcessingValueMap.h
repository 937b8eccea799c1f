#pragma once
// Between a document's settings record and the data-processing dialog's value block. Saving
// rewrites a measure only when the shown value differs from the stored one as the dialog shows
// it, so an untouched measure keeps its stored unit and its full precision.

#include "karvel/settings/KVLSettings.h"
#include "karvel/shell/DataProcessingValues.h"

#include "ktq_utils/SMeasure.h"

class CDataProcessingValueMap {
public:
    // The automatic interpolation limit is this many average line separations.
    static constexpr double kInterpolationLimitFactor = 1.5;

    // `lineSeparation` is the loaded grid's average line separation, for the automatic
    // interpolation limit.
    static SDataProcessingValues Load(const SKVLSettings& settings, const KTQ::SMeasure& lineSeparation);
    static void Save(const SDataProcessingValues& values, SKVLSettings& settings);

    // A measure in `unit`; 0 when the units cannot be converted into each other.
    static double In(const KTQ::SMeasure& measure, KTQ::EUnitType unit);
    static bool Differs(double a, double b);
};
