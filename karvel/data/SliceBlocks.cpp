/*
 * Works on rectangles of 16-bit samples directly in block memory. FirstCorner turns a record set
 * into a pointer and refuses one that leaves its view or block, so the loops of both operations
 * step by byte strides without further checks. InterpolateBlocks walks two profiles record by
 * record, spreads each interval over k target cells and then fills across; MaxBlocks compares two
 * blocks of the same shape. Both finish their checks before the first write.
 */
#include "karvel/data/SliceBlocks.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kFraction = 16;

// Both ends are inclusive, so 3..7 gives 5 and a reversed range gives 0 or less. Widening first
// keeps the subtraction from overflowing.
int64_t Count(const BrixAxisRange& axis) {
    return int64_t{axis.last} - axis.first + 1;
}

// The first corner of a rectangle of 16-bit samples, or null when any of it lies outside the
// view or the block; the walk is linear along each axis, so the two corners decide.
char* FirstCorner(const BrixDataPtr* data, const BrixAxisRange* axes) {
    if (!data || !data->block || !data->block->buffer || data->view.elementSize != 2)
        return nullptr;
    const Brix3DDataAxis& view = data->view;
    // Offsets are bytes from the start of the buffer, so they can be compared with the block's
    // size before a pointer is formed.
    int64_t first = view.base - data->block->buffer;
    int64_t last = first;
    for (int a = 0; a < 3; ++a) {
        if (Count(axes[a]) < 1 || axes[a].first < view.axis[a].first || axes[a].last > view.axis[a].last)
            return nullptr;
        first += (int64_t{axes[a].first} - view.axis[a].first) * axes[a].stride;
        last += (int64_t{axes[a].last} - view.axis[a].first) * axes[a].stride;
    }
    // Both corners are tested because a negative stride puts the last one lower in memory; the 2
    // is the size of the sample itself.
    for (const int64_t offset : {first, last})
        if (offset < 0 || offset + 2 > data->block->bytes)
            return nullptr;
    return data->block->buffer + first;
}

// Gives the sample in 16.16: 5 becomes 327680. The copy through memcpy needs no alignment.
int64_t Read(const char* at) {
    int16_t sample;
    std::memcpy(&sample, at, sizeof sample);
    return int64_t{sample} << kFraction;
}

void Write(char* at, int64_t value) {
    // An arithmetic shift floors, as the fixed-point rule asks.
    const auto sample = static_cast<int16_t>(value >> kFraction);
    std::memcpy(at, &sample, sizeof sample);
}

} // namespace

bool InterpolateBlocks(BrixDataPtr* near, BrixDataPtr* far, BrixDataPtr* target, int alongAxis,
                       int acrossAxis, const BrixAxisRange* nearAxes, const BrixAxisRange* farAxes,
                       const BrixAxisRange* targetAxes) {
    if (!near || !far || !target || alongAxis == acrossAxis || alongAxis < 0 || alongAxis > 2 ||
        acrossAxis < 0 || acrossAxis > 2)
        return false;
    const BrixAxisRange* n = nearAxes ? nearAxes : near->view.axis;
    const BrixAxisRange* f = farAxes ? farAxes : far->view.axis;
    const BrixAxisRange* t = targetAxes ? targetAxes : target->view.axis;
    // A profile is a single line along axis 0 and needs two records to make an interval, which
    // also keeps m - 1 below from being zero.
    for (const BrixAxisRange* profile : {n, f})
        if (Count(profile[1]) != 1 || Count(profile[2]) != 1 || Count(profile[0]) < 2)
            return false;
    // The axis numbers add up to 3: along 0 and across 2 leave 1, which must hold a single layer.
    const int otherAxis = 3 - alongAxis - acrossAxis;
    const int64_t nP = Count(t[alongAxis]);
    const int64_t nQ = Count(t[acrossAxis]);
    if (Count(t[otherAxis]) != 1 || nP < 2 || nQ < 1)
        return false;
    const int64_t nearLength = Count(n[0]);
    const int64_t farLength = Count(f[0]);
    if (nearLength - farLength > 1 || farLength - nearLength > 1)
        return false;
    // Lengths may differ by one record; the shorter one counts, so neither profile is read past
    // its end.
    int64_t m = nearLength < farLength ? nearLength : farLength;
    if (m > nP + 1)
        return false;
    // One record more than the target has cells is dropped: 9 records on 8 cells become 8, with k
    // = 1.
    if (m == nP + 1)
        m = nP;

    char* nearAt = FirstCorner(near, n);
    char* farAt = FirstCorner(far, f);
    char* stepAt = FirstCorner(target, t);
    if (!nearAt || !farAt || !stepAt)
        return false;

    // Cells per profile interval: 9 cells and 3 records give k = 4, with records at cells 0, 4 and
    // 8. Since m is at most nP, k is at least 1 and (m - 1) * k stays within the rectangle.
    const int64_t k = (nP - 1) / (m - 1);
    const int64_t alongStride = t[alongAxis].stride;
    const int64_t acrossStride = t[acrossAxis].stride;
    const int64_t farRow = (nQ - 1) * acrossStride;
    for (int64_t s = 0; s + 1 < m; ++s) {
        const int64_t a = Read(nearAt);
        const int64_t d = (Read(nearAt + n[0].stride) - a) / k;
        const int64_t b = Read(farAt);
        const int64_t e = (Read(farAt + f[0].stride) - b) / k;
        // Both ends are included, so neighbouring intervals write their shared cell twice. From 5
        // to 7 with k = 4 the step is 32768, half a unit, and the cells become 5, 5, 6, 6, 7.
        for (int64_t c = 0; c <= k; ++c) {
            char* cell = stepAt + c * alongStride;
            Write(cell, a + c * d);
            Write(cell + farRow, b + c * e);
            // A single row has nothing to fill, and nQ - 1 would divide by zero.
            if (nQ < 2)
                continue;
            // Starts from the stored, already floored samples: 0 and 10 over three rows put 5 in
            // the middle.
            const int64_t low = Read(cell);
            const int64_t across = (Read(cell + farRow) - low) / (nQ - 1);
            for (int64_t r = 1; r < nQ; ++r)
                Write(cell + r * acrossStride, low + r * across);
        }
        stepAt += k * alongStride;
        nearAt += n[0].stride;
        farAt += f[0].stride;
    }
    return true;
}

bool MaxBlocks(BrixDataPtr* a, BrixDataPtr* b, BrixDataPtr* result) {
    const BrixDataPtr* blocks[3] = {a, b, result};
    char* corners[3];
    for (int i = 0; i < 3; ++i) {
        // A null block is refused before its axes are looked at, so null axes may go with it.
        corners[i] = FirstCorner(blocks[i], blocks[i] ? blocks[i]->view.axis : nullptr);
        if (!corners[i])
            return false;
    }
    const BrixAxisRange* axes = result->view.axis;
    // Equal strides let one offset serve all three blocks; the first indices may differ, as each
    // corner is taken from its own view.
    for (const BrixDataPtr* block : {a, b})
        for (int axis = 0; axis < 3; ++axis)
            if (block->view.axis[axis].stride != axes[axis].stride ||
                Count(block->view.axis[axis]) != Count(axes[axis]))
                return false;
    for (int64_t k = 0; k < Count(axes[2]); ++k)
        for (int64_t j = 0; j < Count(axes[1]); ++j)
            for (int64_t i = 0; i < Count(axes[0]); ++i) {
                const int64_t offset = i * axes[0].stride + j * axes[1].stride + k * axes[2].stride;
                int16_t x;
                int16_t y;
                std::memcpy(&x, corners[0] + offset, 2);
                std::memcpy(&y, corners[1] + offset, 2);
                // Both samples are read before the write, so the result may be the same view as a
                // or b.
                const int16_t larger = x > y ? x : y;
                std::memcpy(corners[2] + offset, &larger, 2);
            }
    return true;
}
