/*
 * Reduces a block of 16-bit samples along one axis by handing a line function to reduceAlong,
 * which does the checking, range matching and walking for all three exported reductions. It works
 * on local shares of in and out, narrows them to the range they have in common on the other two
 * axes, and only then visits the lines. Each line function sees a pair of Line values indexed from
 * 0 and keeps no state between lines. The caller's out gets its narrowed view last, after the
 * samples are written.
 */
#include "Tarnex3/CdpPrcReduction.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// One run of elements along the reduction axis.
struct Line {
    char* first;
    int32_t stride;
    int32_t count;

    // The stride is in bytes and need not keep samples aligned, so elements are copied with memcpy
    // instead of being read through an int16_t pointer.
    int16_t get(int64_t n) const {
        int16_t v;
        std::memcpy(&v, first + n * stride, sizeof(v));
        return v;
    }
    void set(int64_t n, int16_t v) const { std::memcpy(first + n * stride, &v, sizeof(v)); }
};

int32_t extentOf(const BrixAxisRange& axis) {
    return axis.last - axis.first + 1;
}

// Takes absolute indices: base belongs to the element at the first index of each axis, so first is
// subtracted before the stride is applied. The 64-bit product keeps large blocks from overflowing.
char* addressOf(const Brix3DDataAxis& view, const int32_t index[3]) {
    int64_t offset = 0;
    for (int a = 0; a < 3; ++a)
        offset += (int64_t{index[a]} - view.axis[a].first) * view.axis[a].stride;
    return view.base + offset;
}

int16_t clamp16(int64_t v) {
    return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

// Releases the local shares whatever way the frame ends.
class LocalPair {
public:
    LocalPair() {
        BrixClear(&in);
        BrixClear(&out);
    }
    ~LocalPair() {
        BrixRelease(&in);
        BrixRelease(&out);
    }
    LocalPair(const LocalPair&) = delete;
    LocalPair& operator=(const LocalPair&) = delete;

    BrixDataPtr in;
    BrixDataPtr out;
};

enum class Need { AnyRatio, Longer, SumFits };

// The shared frame: checks, matching of the other two axes, and the walk over every line along
// the reduction axis (sections outermost), each line reduced by reduce(in, out, ratio).
template <typename Reduce>
int reduceAlong(BrixDataPtr* out, const BrixDataPtr* in, int axis, Need need, Reduce reduce) {
    if (!out || !in || !out->block || !in->block || (axis != 0 && axis != 1))
        return -2;
    const int32_t inCount = extentOf(in->view.axis[axis]);
    const int32_t outCount = extentOf(out->view.axis[axis]);
    if (inCount < 1 || outCount < 1)
        return -2;
    // Input samples per output sample: 10 inputs for 4 outputs give 2.5, and a value below 1 means
    // that the output is longer.
    const double ratio = static_cast<double>(inCount) / outCount;

    LocalPair local;
    BrixShare(&local.in, in);
    BrixShare(&local.out, out);
    if (local.in.view.elementSize != local.out.view.elementSize || local.in.view.elementSize != 2)
        return -3;
    // Equal lengths are refused too. The decimation and min/max walks finish at most one output or
    // pair per group of inputs, so they need a ratio above 1.
    if (need == Need::Longer && !(ratio > 1.0))
        return -1;
    // A ratio of 65538 still passes, since 65538 * 32767 = 2147483646.
    if (need == Need::SumFits && ratio * 32767.0 > 2147483647.0)
        return -6;

    const int other = axis == 0 ? 1 : 0;
    BrixAxisRange common[3] = {};
    int16_t cut = 0;
    for (int a : {other, 2}) {
        // Bits of both axes are collected in cut: BrixCutA stands for in, the first range passed,
        // and BrixCutB for out, the second.
        const int16_t word =
            BrixIntersectRanges(&common[a], &local.in.view.axis[a], &local.out.view.axis[a], 1);
        if (word < 0)
            return -2;
        cut |= word;
    }
    // Edits a copy of the view and leaves the reduction axis alone, so inCount and outCount stay
    // valid after the narrowing.
    auto narrowed = [&](Brix3DDataAxis view) {
        for (int a : {other, 2}) {
            view.axis[a].first = common[a].first;
            view.axis[a].last = common[a].last;
        }
        return view;
    };
    // Both views are set before the first sample is written, so a failure here leaves the output
    // samples as they were.
    if (cut & BrixCutB) {
        const Brix3DDataAxis view = narrowed(local.out.view);
        if (!BrixSetAxis(&local.out, &view, 0))
            return -4;
    }
    if (cut & BrixCutA) {
        const Brix3DDataAxis view = narrowed(local.in.view);
        if (!BrixSetAxis(&local.in, &view, 0))
            return -5;
    }

    const Brix3DDataAxis& inView = local.in.view;
    const Brix3DDataAxis& outView = local.out.view;
    for (int32_t k = common[2].first; k <= common[2].last; ++k) {
        for (int32_t j = common[other].first; j <= common[other].last; ++j) {
            int32_t inIndex[3];
            int32_t outIndex[3];
            inIndex[2] = outIndex[2] = k;
            inIndex[other] = outIndex[other] = j;
            inIndex[axis] = inView.axis[axis].first;
            outIndex[axis] = outView.axis[axis].first;
            reduce(Line{addressOf(inView, inIndex), inView.axis[axis].stride, inCount},
                   Line{addressOf(outView, outIndex), outView.axis[axis].stride, outCount}, ratio);
        }
    }

    // Narrowing in alone concerns just the local share and still counts as 0. When handing the
    // view back fails, the samples have already been written.
    if (!(cut & BrixCutB))
        return 0;
    return BrixSetAxis(out, &local.out.view, 0) ? 1 : -6;
}

// Group mean rounded half away from zero.
int16_t roundedMean(int64_t sum, int64_t count) {
    // Half the count is added away from zero before the truncating division: 7 / 2 gives 4 and -7
    // / 2 gives -4.
    return static_cast<int16_t>(sum >= 0 ? (sum + count / 2) / count : (sum - count / 2) / count);
}

void averageLine(const Line& in, const Line& out, double ratio) {
    if (ratio < 1.0) {
        // More outputs than inputs: each output repeats the input at its place.
        for (int64_t q = 0; q < out.count; ++q)
            out.set(q, in.get(q * in.count / out.count));
        return;
    }
    // Group sizes alternate so that they average the ratio (2.5 gives 2, 3, 2, 3, ...).
    const int64_t g = static_cast<int64_t>(std::floor(ratio));
    // carried is the fraction of an input owed to later groups. For 10 inputs and 3 outputs the
    // ratio is 3.33: the first group takes 3 and leaves 0.33, the second rounds 3.67 up to 4 and
    // leaves -0.33, the third takes 3 again, which uses up all 10.
    int64_t n = g;
    double carried = ratio - static_cast<double>(g);
    int64_t sum = 0;
    int64_t count = 0;
    int64_t q = 0;
    for (int64_t p = 0; p < in.count; ++p) {
        sum += in.get(p);
        ++count;
        // Once every output is written, further inputs only gather in sum and count, so nothing is
        // stored past the end of the line.
        if (count != n || q == out.count)
            continue;
        out.set(q++, roundedMean(sum, count));
        sum = 0;
        count = 0;
        const auto rounded = static_cast<int64_t>(std::floor(ratio + carried + 0.5));
        if (carried > 0.0 && rounded > g) {
            n = rounded;
            carried = ratio + carried - static_cast<double>(n);
        } else {
            n = g;
            carried += ratio - static_cast<double>(g);
        }
    }
    // A started group joins the last output.
    if (count > 0 && q > 0)
        out.set(q - 1, clamp16(int64_t{out.get(q - 1)} + sum / (n + 1)));
}

// Output q takes the first input at or after ratio * q. With 10 inputs and 4 outputs the
// thresholds 0, 2.5, 5 and 7.5 pick inputs 0, 3, 5 and 8.
void decimateLine(const Line& in, const Line& out, double ratio) {
    int64_t q = 0;
    for (int64_t p = 0; p < in.count && q < out.count; ++p) {
        if (p >= ratio * static_cast<double>(q) || (p == in.count - 1 && q == out.count - 1))
            out.set(q++, in.get(p));
    }
}

// Group ends fall where count / in reaches t / out, decided on integers.
void minMaxLine(const Line& in, const Line& out, double /*ratio*/) {
    // mode is the number of values that the current group writes: 2 for a pair, 1 for a single
    // closing value, 0 when the line is finished.
    int mode = out.count >= 2 ? 2 : 1;
    int64_t target = mode;
    int64_t q = 0;
    int16_t low = 0;
    int16_t high = 0;
    int64_t lowAt = -1;
    int64_t highAt = -1;
    bool fresh = true;
    for (int64_t count = 0; count < in.count && mode != 0;) {
        const int16_t v = in.get(count);
        if (fresh || v < low) {
            low = v;
            lowAt = count;
        }
        if (fresh || v > high) {
            high = v;
            highAt = count;
        }
        fresh = false;
        ++count;
        // With 10 inputs and 5 outputs, the pairs end at counts 4 and 8, where count * 5 reaches
        // 20 and 40, and the last 2 inputs give the single fifth value.
        if (count * out.count < target * in.count)
            continue;
        if (mode == 2) {
            // The extreme that occurred later comes second.
            const bool highLast = highAt > lowAt;
            out.set(q++, highLast ? low : high);
            out.set(q++, highLast ? high : low);
            target += 2;
            // Passing the end by exactly one means that an odd output is left over; an even length
            // has been filled and the walk stops.
            if (target > out.count) {
                mode = target == out.count + 1 ? 1 : 0;
                if (mode == 1)
                    target = out.count;
            }
        } else {
            // A single slot keeps the extreme of larger magnitude, the high one on a tie. Widening
            // to int first lets -32768 have an absolute value.
            out.set(q++, std::abs(int{high}) >= std::abs(int{low}) ? high : low);
            mode = 0;
        }
        fresh = true;
    }
}

} // namespace

// Also accepts an output that is as long as the input, which gives groups of one and so a copy, or
// longer, which repeats inputs.
int CDPPrc_average_reduction(BrixDataPtr* out, const BrixDataPtr* in, int axis) {
    return reduceAlong(out, in, axis, Need::SumFits, averageLine);
}

int CDPPrc_decimation(BrixDataPtr* out, const BrixDataPtr* in) {
    return reduceAlong(out, in, 0, Need::Longer, decimateLine);
}

int CDPPrc_minmax_reduction(BrixDataPtr* out, const BrixDataPtr* in) {
    return reduceAlong(out, in, 0, Need::Longer, minMaxLine);
}
