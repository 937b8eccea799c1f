/*
 * Shifts every trace along the sample axis by the travel time between its elevation and a datum,
 * and resamples the part below ground zero to equal depth steps. ShiftCopies first brings output,
 * input and elevations to common traces and sections. The geometry, the sample depths and the
 * interpolation weights depend on the whole block and are computed once; the shift h differs per
 * trace. Each trace is then written in two stretches that share the output counter o: a plain copy
 * of the early samples, then the depth samples. Output positions that neither stretch reaches are
 * not written.
 */
#include "Tarnex3/CdpPrcTopoShift.h"
#include "Tarnex3/CdpPrcIndex.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include "ktq_utils/GprConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Copies of out, in and the elevations restricted to their common traces and sections,
// released on every return.
class ShiftCopies {
public:
    ShiftCopies(const BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& elevations) {
        // All six are cleared before the first return, because the destructor releases them
        // whatever the status is.
        for (BrixDataPtr* p : {&m_out, &m_in, &m_elevations, &m_outCut, &m_inCut, &m_inCutAgain})
            BrixClear(p);
        // Without elevations there is nothing to shift by.
        if (!out.block || !in.block || !elevations.block) {
            m_status = -2;
            return;
        }
        if (elevations.view.elementSize != sizeof(double)) {
            m_status = -3;
            return;
        }
        constexpr int TracesAndSections = 1 | 4;
        m_status = BrixAlign(&out, &in, &m_outCut, &m_inCut, TracesAndSections);
        if (m_status == 0)
            m_status = BrixAlign(&elevations, &m_inCut, &m_elevations, &m_inCutAgain, TracesAndSections);
        if (m_status == 0) // out again, to the ranges that the elevations left
            m_status = BrixAlign(&m_outCut, &m_inCutAgain, &m_out, &m_in, TracesAndSections);
        // Traces arrive on axis 0 and samples on axis 1. After the swap, samples are on axis 0 and
        // traces on axis 1, as at() is used below; the elevations are not swapped, so Elevation
        // steps traces along axis 0.
        BrixSwapAxes(&m_out, 0, 1);
        BrixSwapAxes(&m_in, 0, 1);
    }
    ~ShiftCopies() {
        for (BrixDataPtr* p : {&m_out, &m_in, &m_elevations, &m_outCut, &m_inCut, &m_inCutAgain})
            BrixRelease(p);
    }
    ShiftCopies(const ShiftCopies&) = delete;
    ShiftCopies& operator=(const ShiftCopies&) = delete;

    int Status() const { return m_status; }
    const Brix3DDataAxis& Out() const { return m_out.view; }
    const Brix3DDataAxis& In() const { return m_in.view; }
    // Elevation of the trace at offsets j, k from the first corner (first element along axis 1).
    double Elevation(int64_t j, int64_t k) const {
        const Brix3DDataAxis& e = m_elevations.view;
        double value;
        std::memcpy(&value, e.base + j * e.axis[0].stride + k * e.axis[2].stride, sizeof(value));
        return value;
    }

private:
    BrixDataPtr m_out;
    BrixDataPtr m_in;
    BrixDataPtr m_elevations;
    BrixDataPtr m_outCut;
    BrixDataPtr m_inCut;
    BrixDataPtr m_inCutAgain;
    int m_status;
};

// Offset of the last element, one less than the number of elements, so loops over it run with <=.
int64_t span(const BrixAxisRange& axis) {
    return int64_t{axis.last} - axis.first;
}

char* at(const Brix3DDataAxis& v, int64_t s, int64_t j, int64_t k) {
    return v.base + s * v.axis[0].stride + j * v.axis[1].stride + k * v.axis[2].stride;
}

// One interpolation weight per output depth z = 0, dz, 2 dz ... below the depth of each input
// sample from the ground-zero sample on, at most outputs of them.
std::vector<double> depthWeights(int64_t groundZero, int64_t inSpan, int64_t outputs, double v, double s,
                                 double t0, double dt, double dz) {
    std::vector<double> weights;
    double z = 0;
    double previous = 0;
    for (int64_t r = groundZero; r <= inSpan && static_cast<int64_t>(weights.size()) < outputs; ++r) {
        const double depth = KTQ::SampleIdx2Depth(static_cast<double>(r), v, s, dt, t0);
        for (; z < depth && static_cast<int64_t>(weights.size()) < outputs; z += dz)
            weights.push_back((z - previous) / (depth - previous));
        previous = depth;
    }
    return weights;
}

} // namespace

// The factor 2 covers the way down and back. A negative depth gives a negative time, which is how
// a trace above the datum gets the opposite shift.
double CDPPrc_two_way_time(double depth, double velocity) {
    return depth / velocity * 2;
}

SCDPPrc_TopoShiftGeometry CDPPrc_topo_shift_geometry(int64_t outSpan, int64_t inSpan, double velocity,
                                                     double separation, double timeZero, double interval) {
    SCDPPrc_TopoShiftGeometry g{};
    const int64_t limit = CDPPrc_IndexLimit;
    // The time-zero position moved back by the time that a wave in air needs to cross the antenna
    // separation.
    g.airZero = CDPPrc_to_index(((timeZero - 1) * interval - separation / KTQ::SpeedOfLightInAir) / interval,
                                -limit, limit);
    // Bounded below by 0, since it serves as an offset into the input trace.
    g.groundZero =
        CDPPrc_to_index(KTQ::Depth2SampleIdx(0, velocity, separation, interval, timeZero), 0, limit);
    // Depth covered in one sample interval of two-way time: velocity 0.1 and interval 2 give steps
    // of 0.1.
    g.dz = velocity * interval / 2;
    const double lastDepth =
        KTQ::SampleIdx2Depth(static_cast<double>(inSpan), velocity, separation, interval, timeZero);
    const int64_t needed = outSpan + CDPPrc_to_index(lastDepth / g.dz + timeZero, -limit, limit) - inSpan;
    const int64_t airGap = g.groundZero - g.airZero;
    // skip is the number of leading input samples left out. It stays 0 if the condition fails and
    // never exceeds groundZero.
    if (outSpan < needed - airGap)
        g.skip = std::max<int64_t>(0, std::min(g.groundZero, needed - inSpan + airGap));
    return g;
}

int CDPPrc_topo_shift(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_TopoShiftParam* param,
                      double separation, double timeZero, double interval) {
    ShiftCopies copies(out, in, param->elevations);
    if (copies.Status() < 0)
        return copies.Status();
    const Brix3DDataAxis& x = copies.In();
    const Brix3DDataAxis& y = copies.Out();
    const double v = param->velocity;
    const int64_t n = span(x.axis[0]);
    const int64_t m = span(y.axis[0]);
    const SCDPPrc_TopoShiftGeometry g = CDPPrc_topo_shift_geometry(m, n, v, separation, timeZero, interval);
    // A depth step of 0 or not a number gives no depth samples.
    const bool depthSamples = std::isfinite(g.dz) && g.dz > 0;
    // Weights depend on depth alone, so one list serves all traces; m + 1 is the number of output
    // samples in a trace.
    const std::vector<double> weights =
        depthSamples ? depthWeights(g.groundZero, n, m + 1, v, separation, timeZero, interval, g.dz)
                     : std::vector<double>();
    // Entry r belongs to input sample groundZero + r. The list is empty if ground zero lies past
    // the end of the input, and then no depth sample is read.
    std::vector<double> depths;
    for (int64_t r = g.groundZero; r <= n; ++r)
        depths.push_back(KTQ::SampleIdx2Depth(static_cast<double>(r), v, separation, interval, timeZero));

    const int64_t traces = span(x.axis[1]) + 1;
    const int64_t sections = span(x.axis[2]) + 1;
    for (int64_t k = 0; k < sections; ++k) {
        for (int64_t j = 0; j < traces; ++j) {
            // With velocity 0.1, a trace 1 below the datum gets a time of 20. The resulting shift
            // is cut toward zero to whole samples.
            const double time = CDPPrc_two_way_time(param->datum - copies.Elevation(j, k), v);
            const double shift = std::trunc(KTQ::FlightTime2SampleIdx(time, 0, interval, 0));
            // A trace without a usable elevation is not moved anywhere.
            if (!std::isfinite(shift))
                continue;
            const int64_t h = CDPPrc_to_index(shift, -CDPPrc_IndexLimit, CDPPrc_IndexLimit);
            int64_t o = 0;
            // The samples before zero time are copied, shifted by h.
            for (int64_t i = g.skip; i < g.airZero && i <= n && o + h <= m; ++i, ++o) {
                // Samples shifted above the start of the output are dropped, but o still advances,
                // so the rest keeps its place.
                if (o + h >= 0)
                    CDPPrc_store(at(y, o + h, j, k), CDPPrc_load(at(x, i, j, k)));
            }
            // Every trace restarts the weights and depths. z must grow by the same additions as in
            // depthWeights, so that weight w meets the pair of input samples it was computed for.
            size_t w = 0;
            double z = 0;
            // The first interval starts from value 0 at depth 0, matching the start of
            // depthWeights.
            int16_t previous = 0;
            for (size_t r = 0; depthSamples && r < depths.size() && o <= m; ++r) {
                const int16_t value = CDPPrc_load(at(x, g.groundZero + static_cast<int64_t>(r), j, k));
                for (; depths[r] > z && o + h < m && o <= m && w < weights.size(); ++o, ++w, z += g.dz) {
                    // A depth sample above the output still uses up its weight and its depth step.
                    if (o + h < 0)
                        continue;
                    // Between 100 and 200 a weight of 0.4 gives a step of 40 and the sample 140.
                    // Two samples can differ by 65535, so the step is limited before it is added.
                    const double step = std::floor(0.5 + (value - previous) * weights[w]);
                    const double sample = previous + std::clamp(step, -32767.0, 32767.0);
                    CDPPrc_store(at(y, o + h, j, k), CDPPrc_to_sample(sample, -32768, 32767));
                }
                previous = value;
            }
        }
    }
    return 0;
}
