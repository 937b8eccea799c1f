#pragma once
// Where a picture drawn with a palette lies in a screenshot: the densest block of rows and columns
// that hold many of the palette's colours. Icons, a line drawn in one of the colours elsewhere and
// the labels drawn over the picture do not move it.

#include "harness/ScreenRegion.h"

#include <cstdint>
#include <optional>
#include <set>

// The rectangle of the block of rows (then, within them, of columns) with at least `perLine`
// pixels of the colours each, gaps of up to `gap` lines bridged, that holds the most such pixels;
// nothing when no line has that many.
std::optional<ScreenRegion> RegionOfColours(const DecodedImage& image, const std::set<std::uint32_t>& colours,
                                            int perLine = 40, int gap = 32);
