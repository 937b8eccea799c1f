#pragma once
// What a rectangle of a screenshot shows, in the few measures the tests compare.

#include "harness/XSession.h"

#include "common/PnmReader.h"

#include <cstdint>
#include <map>
#include <set>

struct ScreenRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    static ScreenRegion Whole(const DecodedImage& image) { return {0, 0, image.width, image.height}; }
    // The rectangle shrunk by `margin` pixels on every side.
    ScreenRegion Inset(int margin) const {
        return {x + margin, y + margin, width - 2 * margin, height - 2 * margin};
    }
};

// Pixel count per colour (0xRRGGBB) inside the region, clipped to the image.
std::map<std::uint32_t, int> ColourCounts(const DecodedImage& image, const ScreenRegion& region);
// The share (0..1) of the region's pixels whose colour differs from `colour`.
double ShareNotOfColour(const DecodedImage& image, const ScreenRegion& region, std::uint32_t colour);
// The share (0..1) of the region's pixels whose colour is one of `colours`.
double ShareOfColours(const DecodedImage& image, const ScreenRegion& region,
                      const std::set<std::uint32_t>& colours);
// More than two colours inside the image's border: the window has drawn something.
bool ShowsSomething(const DecodedImage& image);
// The share (0..1) of pixels that differ between two screenshots inside the region.
double ShareChanged(const DecodedImage& before, const DecodedImage& after, const ScreenRegion& region);
