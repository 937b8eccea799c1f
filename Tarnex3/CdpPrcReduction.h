#pragma once

// Reductions of a block along one axis into a smaller output block that the caller allocated:
// averages of groups, decimation, and the minimum and maximum of each group.
//
// Results: 0 done; 1 done, and out was narrowed to the range common with in on the other axes;
// -1 (decimation, min/max) in is not longer than out on the reduction axis; -2 no common range
// on the other axes, an empty block, or an average axis other than 0 and 1; -3 the element sizes
// differ or are not 16-bit; -4 out's narrowed view cannot be set; -5 in's narrowed view cannot be
// set; -6 (average) a group sum could overflow, or out's narrowed view cannot be handed back.
// Nothing is written for -1 to -5.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

TARNEX3_EXPORT int CDPPrc_average_reduction(BrixDataPtr* out, const BrixDataPtr* in, int axis);
TARNEX3_EXPORT int CDPPrc_decimation(BrixDataPtr* out, const BrixDataPtr* in);
TARNEX3_EXPORT int CDPPrc_minmax_reduction(BrixDataPtr* out, const BrixDataPtr* in);
