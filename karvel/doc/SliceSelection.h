#pragma once
// The current slice: its index in the slice list (-1 none) and its two-way-time range, copied
// from the list when the slice was selected.

#include "ktq_utils/S2DMeasure.h"

struct SSliceSelection {
    int slice = 0;
    KTQ::S2DMeasure timeRange; // x from, y to

    // Index 0, the range zero without a unit.
    void Clear() { *this = SSliceSelection{0, {0, 0, KTQ::eUnitNone}}; }
};
