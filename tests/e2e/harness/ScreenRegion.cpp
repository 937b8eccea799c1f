#include "harness/ScreenRegion.h"

#include <algorithm>

namespace {

// Calls f(x, y) for each pixel of the region inside the image; the number of pixels visited.
template <typename F> int ForEachPixel(const DecodedImage& image, const ScreenRegion& region, F f) {
    const int left = std::max(region.x, 0);
    const int top = std::max(region.y, 0);
    const int right = std::min(region.x + region.width, image.width);
    const int bottom = std::min(region.y + region.height, image.height);
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++count)
            f(x, y);
    return count;
}

} // namespace

std::map<std::uint32_t, int> ColourCounts(const DecodedImage& image, const ScreenRegion& region) {
    std::map<std::uint32_t, int> counts;
    ForEachPixel(image, region, [&](int x, int y) { ++counts[image.At(x, y)]; });
    return counts;
}

bool ShowsSomething(const DecodedImage& image) {
    return ColourCounts(image, ScreenRegion::Whole(image).Inset(4)).size() > 2;
}

double ShareNotOfColour(const DecodedImage& image, const ScreenRegion& region, std::uint32_t colour) {
    int other = 0;
    const int all = ForEachPixel(image, region, [&](int x, int y) { other += image.At(x, y) != colour; });
    return all ? double(other) / all : 0.0;
}

double ShareOfColours(const DecodedImage& image, const ScreenRegion& region,
                      const std::set<std::uint32_t>& colours) {
    int inside = 0;
    const int all =
        ForEachPixel(image, region, [&](int x, int y) { inside += colours.count(image.At(x, y)) > 0; });
    return all ? double(inside) / all : 0.0;
}

double ShareChanged(const DecodedImage& before, const DecodedImage& after, const ScreenRegion& region) {
    if (before.width != after.width || before.height != after.height)
        return 1.0;
    int changed = 0;
    const int all =
        ForEachPixel(before, region, [&](int x, int y) { changed += before.At(x, y) != after.At(x, y); });
    return all ? double(changed) / all : 0.0;
}
