#pragma once
// Where a document's views lie in a capture of the main window, found from what they show: the
// caption of each view's child window carries a small pure green box (the mark of the document's
// linked view of its kind); a cross-section is a large block of one background colour; the plan
// view's slice is drawn in the slice palette.

#include "harness/ScreenRegion.h"

#include <cstdint>
#include <functional>
#include <vector>

// The green caption boxes, top to bottom.
std::vector<ScreenRegion> ViewMarks(const DecodedImage& image);
// The bounding rectangle of the rows of `within` in which at least `share` of the pixels are
// members, and of the columns in which that share of the pixels of those rows are; width 0 when
// there are none.
ScreenRegion BlockOf(const DecodedImage& image, const ScreenRegion& within,
                     const std::function<bool(std::uint32_t)>& member, double share);
// The most frequent colour of the region other than `except`.
std::uint32_t CommonColour(const DecodedImage& image, const ScreenRegion& region, std::uint32_t except);
// The sum of the absolute differences of the three channels.
int ColourDistance(std::uint32_t a, std::uint32_t b);
