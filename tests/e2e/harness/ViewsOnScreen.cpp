/*
 * Finds areas of a decoded screen capture by the colour of their pixels. ViewMarks scans for pure
 * green, lets Flood measure each connected area, drops the specks, joins near parts with Merged
 * and sorts the boxes. BlockOf instead narrows a given region to the rows and then the columns
 * that hold enough pixels accepted by the caller's test. CommonColour and ColourDistance are small
 * colour measures that stand on their own.
 */
#include "harness/ViewsOnScreen.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Compared exactly: a pixel of 0x00FE00 is not part of a mark.
constexpr std::uint32_t kMarkGreen = 0x00FF00;
// Smaller green specks are no part of a caption box.
constexpr int kMarkPartPixels = 10;

// The bounding rectangle and size of the 4-connected pixels of the colour around (x, y), which
// are then marked as seen.
ScreenRegion Flood(const DecodedImage& image, int x, int y, std::uint32_t colour, std::vector<bool>& seen,
                   int& pixels) {
    int left = x, right = x, top = y, bottom = y;
    pixels = 0;
    std::vector<std::pair<int, int>> open = {{x, y}};
    // A pixel is marked when it is put on the list, not when it is taken off; otherwise two
    // neighbours could both add it and it would be counted twice. The start pixel's colour is not
    // tested here, so the caller must have done it.
    seen[std::size_t(y) * image.width + x] = true;
    while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        ++pixels;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height)
                continue;
            const std::size_t at = std::size_t(ny) * image.width + nx;
            if (seen[at] || image.rgb[at] != colour)
                continue;
            seen[at] = true;
            open.push_back({nx, ny});
        }
    }
    // The edges found are inclusive, hence the + 1: columns 5 to 8 are 4 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// True for boxes that overlap or have fewer than gap free pixels between them on both axes. With
// gap 5 and a box over columns 10 to 19, one starting at 24 is near (24 - 5 < 20), one starting at
// 25 is not.
bool Near(const ScreenRegion& a, const ScreenRegion& b, int gap) {
    return a.x - gap < b.x + b.width && b.x - gap < a.x + a.width && a.y - gap < b.y + b.height &&
           b.y - gap < a.y + a.height;
}

ScreenRegion Union(const ScreenRegion& a, const ScreenRegion& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - top};
}

// The document number drawn across a box splits its green into parts: they make one box.
std::vector<ScreenRegion> Merged(std::vector<ScreenRegion> parts) {
    constexpr int kGap = 5;
    // The search starts again after each union, because the grown box may now be near parts that
    // were too far away before. Each round but the last removes one part, so it ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < parts.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !merged; ++j)
                if (Near(parts[i], parts[j], kGap)) {
                    parts[i] = Union(parts[i], parts[j]);
                    parts.erase(parts.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
    }
    return parts;
}

} // namespace

std::vector<ScreenRegion> ViewMarks(const DecodedImage& image) {
    std::vector<ScreenRegion> parts;
    // Shared by all the floods, so an area already measured is not started again from another of
    // its pixels.
    std::vector<bool> seen(image.rgb.size(), false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (seen[std::size_t(y) * image.width + x] || image.At(x, y) != kMarkGreen)
                continue;
            int pixels = 0;
            const ScreenRegion mark = Flood(image, x, y, kMarkGreen, seen, pixels);
            if (pixels >= kMarkPartPixels)
                parts.push_back(mark);
        }
    std::vector<ScreenRegion> marks = Merged(parts);
    // Boxes with the same top edge are ordered from left to right.
    std::sort(marks.begin(), marks.end(), [](const ScreenRegion& a, const ScreenRegion& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return marks;
}

ScreenRegion BlockOf(const DecodedImage& image, const ScreenRegion& within,
                     const std::function<bool(std::uint32_t)>& member, double share) {
    // Clipped to the image first, so the loops below read only pixels that exist.
    const int left = std::max(within.x, 0);
    const int top = std::max(within.y, 0);
    const int right = std::min(within.x + within.width, image.width);
    const int bottom = std::min(within.y + within.height, image.height);
    if (right <= left || bottom <= top)
        return {};
    // Entries between the first and the last may fall short, so a gap does not split the block:
    // counts 0, 9, 2, 9 with 5 needed give 1 and 3.
    const auto span = [](const std::vector<int>& counts, int needed) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < int(counts.size()); ++i)
            if (counts[std::size_t(i)] >= needed) {
                first = first < 0 ? i : first;
                last = i;
            }
        return std::make_pair(first, last);
    };
    std::vector<int> rows(std::size_t(bottom - top), 0);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            rows[std::size_t(y - top)] += member(image.At(x, y));
    // The share is rounded down, so 0.5 of 7 pixels needs 3. The minimum of 1 keeps rows without
    // any member out when the share comes to 0.
    const auto [firstRow, lastRow] = span(rows, std::max(1, int(share * (right - left))));
    if (firstRow < 0)
        return {};
    // The columns are counted within the band of rows, where the block lies.
    std::vector<int> columns(std::size_t(right - left), 0);
    for (int y = top + firstRow; y <= top + lastRow; ++y)
        for (int x = left; x < right; ++x)
            columns[std::size_t(x - left)] += member(image.At(x, y));
    const auto [firstColumn, lastColumn] = span(columns, std::max(1, int(share * (lastRow - firstRow + 1))));
    if (firstColumn < 0)
        return {};
    // The indices count from the clipped corner and are turned back into image coordinates here.
    return {left + firstColumn, top + firstRow, lastColumn - firstColumn + 1, lastRow - firstRow + 1};
}

std::uint32_t CommonColour(const DecodedImage& image, const ScreenRegion& region, std::uint32_t except) {
    std::uint32_t common = except;
    int most = 0;
    // On a tie the colour listed first wins. A region with no other colour gives back except.
    for (const auto& [colour, count] : ColourCounts(image, region))
        if (colour != except && count > most) {
            common = colour;
            most = count;
        }
    return common;
}

// The result runs from 0 to 765; 0x102030 and 0x112233 differ by 1 + 2 + 3 = 6. The channels
// become int before the subtraction, as an unsigned difference would wrap round.
int ColourDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum;
}
