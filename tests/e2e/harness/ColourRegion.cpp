/*
 * Narrows a screenshot to one rectangle with the same one-dimensional search run twice. Rows are
 * chosen first by their counts over the full width, then columns by their counts within those rows
 * alone, so matching pixels above or below cannot widen the result.
 */
#include "harness/ColourRegion.h"

#include <vector>

namespace {

struct Span {
    int first = -1;
    int last = -1;
};

// The block of indices whose counts reach the minimum, gaps bridged, with the largest total.
std::optional<Span> DensestBlock(const std::vector<int>& counts, int minimum, int gap) {
    std::optional<Span> best;
    long bestTotal = 0;
    Span current;
    long total = 0;
    // Goes one index past the end, so that a block reaching the last line is closed and compared
    // too.
    for (int i = 0; i <= int(counts.size()); ++i) {
        const bool dense = i < int(counts.size()) && counts[i] >= minimum;
        // With a gap of 32 and the last dense line at 10, a dense line at 43 still joins the
        // block; if 43 is sparse, 43 - 10 = 33 ends it.
        const bool ends =
            current.first >= 0 && (i == int(counts.size()) || (!dense && i - current.last > gap));
        if (ends) {
            // On equal totals the earlier block stays.
            if (total > bestTotal) {
                best = current;
                bestTotal = total;
            }
            current = Span{};
            total = 0;
        }
        if (!dense)
            continue;
        if (current.first < 0)
            current.first = i;
        current.last = i;
        total += counts[i];
    }
    return best;
}

} // namespace

std::optional<ScreenRegion> RegionOfColours(const DecodedImage& image, const std::set<std::uint32_t>& colours,
                                            int perLine, int gap) {
    const auto inside = [&](int x, int y) { return colours.count(image.At(x, y)) > 0; };
    std::vector<int> rows(image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            rows[y] += inside(x, y);
    const std::optional<Span> down = DensestBlock(rows, perLine, gap);
    if (!down)
        return std::nullopt;
    std::vector<int> columns(image.width);
    for (int y = down->first; y <= down->last; ++y)
        for (int x = 0; x < image.width; ++x)
            columns[x] += inside(x, y);
    const std::optional<Span> across = DensestBlock(columns, perLine, gap);
    if (!across)
        return std::nullopt;
    return ScreenRegion{across->first, down->first, across->last - across->first + 1,
                        down->last - down->first + 1};
}
