/*
 * Subtracts a background from 16-bit traces, either one given trace or a mean over neighbouring
 * traces of the same section. CDPPrc_bgsub picks the branch: a trace that holds samples goes to
 * subtractTrace, which pairs the views by offset from their first corners, and anything else goes
 * to CDPPrc_bgsub_moving, which pairs them by index. Both subtract with saturation and leave the
 * caller's element pointers where they were.
 */
#include "Tarnex3/CdpPrcBgsub.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int32_t extentOf(const BrixAxisRange& axis) {
    const int64_t extent = int64_t{axis.last} - axis.first + 1;
    return extent > 0 ? static_cast<int32_t>(extent) : 0;
}

int32_t smaller(int32_t a, int32_t b) {
    return a < b ? a : b;
}

bool holdsSamples(const BrixDataPtr* p) {
    return p && p->block && p->view.base;
}

// A range with first above last fails too, so a range that passes can be sought at each of its
// indices.
bool insideView(const BrixAxisRange* range, const Brix3DDataAxis& view) {
    for (int axis = 0; axis < 3; ++axis) {
        if (range[axis].first > range[axis].last || range[axis].first < view.axis[axis].first ||
            range[axis].last > view.axis[axis].last)
            return false;
    }
    return true;
}

// Only axis 0 of the trace is walked, so the same samples are subtracted from every trace. Samples
// of out beyond the shortest of the three extents keep their values.
void subtractTrace(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& trace) {
    const Brix3DDataAxis& x = in.view;
    const Brix3DDataAxis& y = out.view;
    const Brix3DDataAxis& b = trace.view;
    const int32_t samples = smaller(smaller(extentOf(x.axis[0]), extentOf(y.axis[0])), extentOf(b.axis[0]));
    const int32_t traces = smaller(extentOf(x.axis[1]), extentOf(y.axis[1]));
    const int32_t sections = smaller(extentOf(x.axis[2]), extentOf(y.axis[2]));
    for (int64_t k = 0; k < sections; ++k) {
        for (int64_t j = 0; j < traces; ++j) {
            const char* from = x.base + k * x.axis[2].stride + j * x.axis[1].stride;
            char* to = y.base + k * y.axis[2].stride + j * y.axis[1].stride;
            for (int64_t s = 0; s < samples; ++s)
                CDPPrc_store(to + s * y.axis[0].stride,
                             CDPPrc_sub_sat(CDPPrc_load(from + s * x.axis[0].stride),
                                            CDPPrc_load(b.base + s * b.axis[0].stride)));
        }
    }
}

} // namespace

int CDPPrc_bgsub(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr* trace,
                 const SCDPPrc_BgsubParam& param) {
    if (!holdsSamples(&in) || !holdsSamples(&out))
        return 0;
    if (holdsSamples(trace))
        subtractTrace(out, in, *trace);
    else
        CDPPrc_bgsub_moving(out, in, in.view.axis, param.window);
    return 0;
}

void CDPPrc_bgsub_moving(BrixDataPtr& out, const BrixDataPtr& in, const BrixAxisRange* range, int window) {
    if (window < 2 || !range || !holdsSamples(&in) || !holdsSamples(&out) || !insideView(range, in.view))
        return;
    const int32_t traces = extentOf(range[1]);
    // A window of 10 with an out of 4 traces becomes 4, for the plain mean and for the later
    // weight 1 / window. An out without traces makes it 0, which has to return before the division
    // by window.
    window = smaller(smaller(window, extentOf(out.view.axis[1])), traces);
    if (window < 1)
        return;

    const int32_t first0 = range[0].first;
    const int32_t samples = extentOf(range[0]);
    const int64_t inStride = range[0].stride;
    const int64_t outStride = out.view.axis[0].stride;
    // Samples of a trace that the output can take from first0 on.
    const int32_t outSamples = smaller(samples, extentOf({0, first0, out.view.axis[0].last}));
    std::vector<double> background(samples);
    BrixDataPtr x = in;
    BrixDataPtr y = out;

    for (int32_t k = range[2].first; k <= range[2].last; ++k) {
        std::fill(background.begin(), background.end(), 0.0);
        for (int32_t j = range[1].first; j < range[1].first + window; ++j) {
            BrixSeek(&x, first0, j, k);
            for (int32_t s = 0; s < samples; ++s)
                background[s] += CDPPrc_load(x.element + s * inStride);
        }
        for (double& b : background)
            b /= window;

        for (int32_t j = range[1].first; j <= range[1].last; ++j) {
            BrixSeek(&x, first0, j, k);
            // With first trace 10 and window 4, traces 10 to 13 share the plain mean and trace 14
            // is the first to move it. The sum is formed in 64 bits so that it cannot overflow.
            const bool running = int64_t{j} >= int64_t{range[1].first} + window;
            // A trace that out does not cover still updates the background for those after it.
            const bool writable = BrixSeek(&y, first0, j, k);
            for (int32_t s = 0; s < samples; ++s) {
                const int16_t value = CDPPrc_load(x.element + s * inStride);
                double& b = background[s];
                // With background 100, value 140 and window 4 this gives 110, so 30 is stored.
                if (running)
                    b += (value - b) / window;
                if (writable && s < outSamples)
                    CDPPrc_store(y.element + s * outStride,
                                 CDPPrc_sub_sat(value, CDPPrc_to_sample(std::trunc(b), -32768, 32767)));
            }
        }
    }
}
