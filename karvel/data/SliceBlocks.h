#pragma once
// Block operations of the slice builder on 16-bit rasters, in integer 16.16 fixed point.

#include "Tarnex3/datablock/BrixData.h"

// Fills a rectangle of `target` from two parallel profiles: `near` along the target's first
// row across, `far` along its last row, linear in between and along. The profiles run along
// their axis 0; each record set (null = the block's own view) chooses the rectangle. False,
// and nothing written, when the rectangle or the profiles do not fit.
bool InterpolateBlocks(BrixDataPtr* near, BrixDataPtr* far, BrixDataPtr* target, int alongAxis,
                       int acrossAxis, const BrixAxisRange* nearAxes, const BrixAxisRange* farAxes,
                       const BrixAxisRange* targetAxes);

// result = the element-wise larger of a and b over their views; false unless the three views
// have the same strides and counts.
bool MaxBlocks(BrixDataPtr* a, BrixDataPtr* b, BrixDataPtr* result);
