#pragma once
// Slicing by depth or by two-way time in the data-processing dialog: the deepest slice the
// lines allow and the conversion of thickness and depth limit when the mode changes.

#include "karvel/shell/DataProcessingSurvey.h"
#include "karvel/shell/DataProcessingValues.h"

class CDataProcessingSlicing {
public:
    // Below this velocity (U/ns) nothing is converted: the numbers stay as they are.
    static constexpr double kMinimumVelocity = 1e-6;

    // The largest depth (U) or two-way time (ns) that every line reaches at the shown
    // velocity; 0 when that is not positive.
    static double MaxDepth(const SDataProcessingValues& values, IDataProcessingSurvey& survey);
    // Velocity of the value block in m/ns.
    static double VelocityInMetresPerNs(const SDataProcessingValues& values);
    // Switch the mode and carry thickness and depth limit over (depth in U <-> time in ns).
    static void ToTime(SDataProcessingValues& values, IDataProcessingSurvey& survey);
    static void ToDepth(SDataProcessingValues& values, IDataProcessingSurvey& survey);
};
