/*
 * Manages reference-counted blocks of elements and the cursors that walk them. Allocation makes a
 * buffer with a full view, sharing copies a cursor and raises the count, and releasing the last
 * cursor frees the buffer. Cutting or swapping axes changes only a cursor's view, never the
 * elements, so several views can lie over one block. The indices i, j, k and the address in
 * element must name the same place, so stepping and seeking set them together. Intersecting and
 * aligning work out common ranges and apply them through BrixSetAxis, which checks them against
 * the block.
 */
#include "Tarnex3/datablock/BrixData.h"

#include <cstdlib>
#include <cstring>

namespace {

// Blocks are addressed with 32-bit byte offsets.
constexpr int64_t MaxBlockBytes = int64_t{1} << 31;

// The difference is taken in 64 bits because the span between two 32-bit indices can exceed 32
// bits.
int64_t extentOf(int32_t first, int32_t last) {
    const int64_t span = int64_t{last} - first;
    return (span < 0 ? -span : span) + 1;
}

// The index is 64 bits wide so that BrixStep can test a sum that would overflow an int32_t.
bool inRange(const BrixAxisRange& axis, int64_t index) {
    return index >= axis.first && index <= axis.last;
}

int32_t* indexOf(BrixDataPtr* p, int axis) {
    return axis == 0 ? &p->i : axis == 1 ? &p->j : &p->k;
}

bool validAxis(int axis) {
    return axis >= 0 && axis <= 2;
}

// The base is the address of the first corner, not of index 0, so each first is subtracted: with
// first 5 and stride 4, index 7 lies 8 bytes behind the base.
char* addressOf(const Brix3DDataAxis& view, int32_t i, int32_t j, int32_t k) {
    const int64_t offset = (int64_t{i} - view.axis[0].first) * view.axis[0].stride +
                           (int64_t{j} - view.axis[1].first) * view.axis[1].stride +
                           (int64_t{k} - view.axis[2].first) * view.axis[2].stride;
    return view.base + offset;
}

} // namespace

void BrixClear(BrixDataPtr* p) {
    if (!p)
        return;
    std::memset(p, 0, sizeof(*p));
}

void BrixRelease(BrixDataPtr* p) {
    if (!p)
        return;
    BrixSharedBlock* block = p->block;
    // The count is a plain integer, so threads that share a block must serialise sharing and
    // release.
    if (block && --block->refCount <= 0) {
        std::free(block->buffer);
        std::free(block);
    }
    // Clearing also drops the block pointer, so a second release of the same cursor does nothing.
    BrixClear(p);
}

int BrixAlloc(BrixDataPtr* p, int32_t elementSize, int32_t count0, int32_t count1, int32_t count2,
              int zeroFill) {
    if (!p || elementSize < 0 || count0 < 0 || count1 < 0 || count2 < 0)
        return 0;
    return BrixAllocRange(p, elementSize, 0, count0 - 1, 0, count1 - 1, 0, count2 - 1, zeroFill);
}

int BrixAllocRange(BrixDataPtr* p, int32_t elementSize, int32_t first0, int32_t last0, int32_t first1,
                   int32_t last1, int32_t first2, int32_t last2, int zeroFill) {
    if (!p)
        return 0;
    // This reads p, which must therefore be cleared before its first allocation. The old block
    // goes before the new sizes are checked, so a failed call leaves p empty.
    if (p->block || p->element)
        BrixRelease(p);
    if (elementSize < 0)
        return 0;

    // Sizes in 64 bits, checked after every factor, so that no wrapped size reaches malloc.
    const int64_t extents[3] = {extentOf(first0, last0), extentOf(first1, last1), extentOf(first2, last2)};
    int64_t strides[3];
    int64_t bytes = elementSize;
    // Axis 0 is the innermost: 4-byte elements with extents 10, 5 and 3 give strides 4, 40 and 200
    // and 600 bytes in all. As bytes stays below 2^31 and an extent is at most 2^32, the product
    // cannot overflow 64 bits before it is checked.
    for (int axis = 0; axis < 3; ++axis) {
        strides[axis] = bytes;
        bytes *= extents[axis];
        if (bytes >= MaxBlockBytes)
            return 0;
    }

    auto* block = static_cast<BrixSharedBlock*>(std::malloc(sizeof(BrixSharedBlock)));
    if (!block)
        return 0;
    const auto size = static_cast<size_t>(bytes);
    // At least one byte is requested, since malloc or calloc may return null for size 0, which
    // would look like a failure.
    block->buffer =
        static_cast<char*>(zeroFill ? std::calloc(size ? size : 1, 1) : std::malloc(size ? size : 1));
    if (!block->buffer) {
        std::free(block);
        return 0;
    }
    block->bytes = static_cast<int32_t>(bytes);
    block->refCount = 1;
    block->full.base = block->buffer;
    block->full.elementSize = elementSize;
    const int32_t firsts[3] = {first0, first1, first2};
    const int32_t lasts[3] = {last0, last1, last2};
    for (int axis = 0; axis < 3; ++axis)
        block->full.axis[axis] = {static_cast<int32_t>(strides[axis]), firsts[axis], lasts[axis]};

    p->block = block;
    p->view = block->full;
    p->element = block->buffer;
    p->i = first0;
    p->j = first1;
    p->k = first2;
    return 1;
}

// Moves the address alone, with no range check and no change to an index; BrixStep adds both.
void BrixAdvance(char** element, const BrixAxisRange* axis, int32_t n) {
    *element += int64_t{n} * axis->stride;
}

int BrixStep(BrixDataPtr* p, int axis, int32_t n) {
    if (!p || !validAxis(axis))
        return 0;
    int32_t* index = indexOf(p, axis);
    if (!inRange(p->view.axis[axis], int64_t{*index} + n))
        return 0;
    BrixAdvance(&p->element, &p->view.axis[axis], n);
    *index += n;
    return 1;
}

// A failed seek leaves the cursor where it was, because all three indices are checked before
// anything is written.
int BrixSeek(BrixDataPtr* p, int32_t i, int32_t j, int32_t k) {
    if (!p)
        return 0;
    if (!inRange(p->view.axis[0], i) || !inRange(p->view.axis[1], j) || !inRange(p->view.axis[2], k))
        return 0;
    p->element = addressOf(p->view, i, j, k);
    p->i = i;
    p->j = j;
    p->k = k;
    return 1;
}

int BrixSeekEnd(BrixDataPtr* p, int where) {
    if (!p)
        return 0;
    const BrixAxisRange* axis = p->view.axis;
    switch (where) {
    case -1:
        return BrixSeek(p, axis[0].first, axis[1].first, axis[2].first);
    case 1:
        return BrixSeek(p, axis[0].last, axis[1].last, axis[2].last);
    case 0:
        return BrixSeek(p, 0, 0, 0);
    default:
        return 0;
    }
}

int BrixShare(BrixDataPtr* target, const BrixDataPtr* source) {
    if (!target || !source)
        return 0;
    // Sharing a pointer with itself must not release the block it is about to hold.
    if (target == source)
        return 1;
    // If both cursors already hold the same block, the source's own reference keeps it alive
    // through this release.
    BrixRelease(target);
    *target = *source;
    if (target->block)
        ++target->block->refCount;
    return 1;
}

Brix3DDataAxis BrixGetAxis(const BrixDataPtr* p) {
    if (!p)
        return Brix3DDataAxis{};
    return p->view;
}

void BrixSwapAxisRanges(Brix3DDataAxis* view, int a, int b) {
    if (!view || a == b || !validAxis(a) || !validAxis(b))
        return;
    const BrixAxisRange keep = view->axis[a];
    // The stride moves with the range, so the axes are transposed without moving an element.
    view->axis[a] = view->axis[b];
    view->axis[b] = keep;
}

void BrixSwapAxes(BrixDataPtr* p, int a, int b) {
    if (!p || a == b || !validAxis(a) || !validAxis(b))
        return;
    BrixSwapAxisRanges(&p->view, a, b);
    // The indices follow their axes, so element stays right: strides 4 and 40 at (2, 3) give
    // offset 128, and so do strides 40 and 4 at (3, 2).
    const int32_t keep = *indexOf(p, a);
    *indexOf(p, a) = *indexOf(p, b);
    *indexOf(p, b) = keep;
}

namespace {

// Whether axis a is walked inside axis b. Equal strides come from an axis of extent 1, which is
// the inner one; otherwise equal strides keep axis order.
bool walksInside(const Brix3DDataAxis& view, int a, int b) {
    const BrixAxisRange& x = view.axis[a];
    const BrixAxisRange& y = view.axis[b];
    if (x.stride != y.stride)
        return x.stride < y.stride;
    // With 4-byte elements and extents 1, 10 and 5 the strides are 4, 4 and 40; the tie puts axis
    // 0 inside axis 1.
    return int64_t{x.last} - x.first < int64_t{y.last} - y.first;
}

// The axes of a view from the innermost to the outermost.
void strideOrder(const Brix3DDataAxis& view, int order[3]) {
    for (int axis = 0; axis < 3; ++axis)
        order[axis] = axis;
    // Insertion sort with a strict comparison, so full ties stay in axis order. Strides 40, 4, 200
    // give the order 1, 0, 2.
    for (int pos = 1; pos < 3; ++pos) {
        const int axis = order[pos];
        int at = pos;
        for (; at > 0 && walksInside(view, axis, order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = axis;
    }
}

} // namespace

void BrixSortAxes(Brix3DDataAxis* view, const Brix3DDataAxis* reference, int32_t* indices) {
    if (!view || !reference)
        return;
    int from[3];
    int to[3];
    strideOrder(*view, from);
    strideOrder(*reference, to);
    const Brix3DDataAxis original = *view;
    int32_t sorted[3] = {0, 0, 0};
    for (int rank = 0; rank < 3; ++rank) {
        // Gives each axis the place that the axis of equal rank has in the reference: strides 40,
        // 4, 200 against 4, 40, 200 swap axes 0 and 1.
        view->axis[to[rank]] = original.axis[from[rank]];
        if (indices)
            sorted[to[rank]] = indices[from[rank]];
    }
    if (indices)
        std::memcpy(indices, sorted, sizeof(sorted));
}

int BrixSetAxis(BrixDataPtr* p, const Brix3DDataAxis* view, int trusted) {
    if (!p || !view)
        return 0;
    // Copied first because view may point at p->view, which is overwritten below.
    Brix3DDataAxis next = *view;
    if (next.elementSize == 0 || !next.base)
        return 0;
    for (const BrixAxisRange& axis : next.axis) {
        if (axis.first > axis.last)
            return 0;
    }

    const BrixDataPtr saved = *p;
    auto fail = [&] {
        *p = saved;
        return 0;
    };

    if (!trusted) {
        // The corners must lie inside the block; they are checked in the block's own axis order.
        if (!p->block || next.elementSize != p->block->full.elementSize)
            return fail();
        p->view = p->block->full;
        Brix3DDataAxis corners = next;
        BrixSortAxes(&corners, &p->block->full, nullptr);
        const BrixAxisRange* c = corners.axis;
        // The last corner is tried first, so that element ends on the first corner and can serve
        // as the new base. A caller may thus narrow the ranges and leave the old base: cutting
        // 0..9 to 3..9 with stride 4 moves the base by 12 bytes.
        if (!BrixSeek(p, c[0].last, c[1].last, c[2].last) || !BrixSeek(p, c[0].first, c[1].first, c[2].first))
            return fail();
        next.base = p->element;
    }

    p->view = next;
    // Keeps the old position if the new view contains it, otherwise goes to the first corner;
    // either way element is worked out again from the new base.
    if (!BrixSeek(p, saved.i, saved.j, saved.k) && !BrixSeekEnd(p, -1))
        return fail();
    return 1;
}

// Writes only first and last, not stride. out must not overlap a or b, which are compared after
// out is written. For a = 0..9 and b = 5..14 the result is 5..9 with both flags set.
int16_t BrixIntersectRanges(BrixAxisRange* out, const BrixAxisRange* a, const BrixAxisRange* b, int axes) {
    int16_t flags = 0;
    bool empty = false;
    for (int axis = 0; axis < axes; ++axis) {
        out[axis].first = a[axis].first > b[axis].first ? a[axis].first : b[axis].first;
        out[axis].last = a[axis].last < b[axis].last ? a[axis].last : b[axis].last;
        if (out[axis].first > out[axis].last)
            empty = true;
        if (out[axis].first > a[axis].first || out[axis].last < a[axis].last)
            flags |= BrixCutA;
        if (out[axis].first > b[axis].first || out[axis].last < b[axis].last)
            flags |= BrixCutB;
    }
    return empty ? int16_t{-1} : flags;
}

namespace {

// The base still belongs to the old first corner, so the result must go through BrixSetAxis with
// trusted 0, which works it out again.
Brix3DDataAxis withRanges(Brix3DDataAxis view, const BrixAxisRange* ranges, int axisMask) {
    for (int axis = 0; axis < 3; ++axis) {
        if (axisMask & (1 << axis)) {
            view.axis[axis].first = ranges[axis].first;
            view.axis[axis].last = ranges[axis].last;
        }
    }
    return view;
}

} // namespace

int16_t BrixIntersect(BrixDataPtr* p, BrixDataPtr* q) {
    if (!p || !q)
        return -2;
    BrixAxisRange common[3];
    const int16_t flags = BrixIntersectRanges(common, p->view.axis, q->view.axis, 3);
    // Covers both no overlap (-1) and nothing to cut (0); neither cursor changes.
    if (flags <= 0)
        return flags;

    // Both pointers change together or not at all.
    const BrixDataPtr savedP = *p;
    const Brix3DDataAxis pView = withRanges(p->view, common, 7);
    const Brix3DDataAxis qView = withRanges(q->view, common, 7);
    if (!BrixSetAxis(p, &pView, 0))
        return -2;
    if (!BrixSetAxis(q, &qView, 0)) {
        *p = savedP;
        return -2;
    }
    return flags;
}

int BrixAlign(const BrixDataPtr* in1, const BrixDataPtr* in2, BrixDataPtr* out1, BrixDataPtr* out2,
              int flags) {
    if (!in1 || !in2 || !out1 || !out2)
        return -1;
    const Brix3DDataAxis view1 = in1->view;
    const Brix3DDataAxis view2 = in2->view;
    // out2 is filled before in1 is read, so out2 must not be the same pointer as in1. Both outputs
    // hold references even when a later check fails, and the caller has to release them.
    BrixShare(out2, in2);
    BrixShare(out1, in1);

    if ((flags & 8) && view1.elementSize != view2.elementSize)
        return -3;

    const int axisMask = flags & 7;
    BrixAxisRange common[3] = {};
    int16_t cut = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (!(axisMask & (1 << axis)))
            continue;
        // out2 is passed as a and out1 as b, so BrixCutB below means out1 and BrixCutA means out2.
        // With in1 at 0..9 and in2 at 5..9 only out1 is cut.
        const int16_t word =
            BrixIntersectRanges(&common[axis], &out2->view.axis[axis], &out1->view.axis[axis], 1);
        if (word < 0)
            return -2;
        cut |= word;
    }

    if (cut & BrixCutB) {
        const Brix3DDataAxis aligned = withRanges(view1, common, axisMask);
        if (!BrixSetAxis(out1, &aligned, 0))
            return -4;
    }
    if (cut & BrixCutA) {
        const Brix3DDataAxis aligned = withRanges(view2, common, axisMask);
        if (!BrixSetAxis(out2, &aligned, 0))
            return -5;
    }
    return 0;
}
