#include "Tarnex3/CdpPrcEnvelope.h"
#include "Tarnex3/CdpPrcSampleMath.h"
#include "Tarnex3/nr/VectorLoops.h"

#include <cmath>
#include <vector>

namespace {

// 2 / pi with pi taken as 3.1415926.
constexpr double QuadratureScale = 2.0 / 3.1415926;

int32_t extentOf(const BrixAxisRange& axis) {
    const int64_t extent = int64_t{axis.last} - axis.first + 1;
    return extent > 0 ? static_cast<int32_t>(extent) : 0;
}

int32_t smaller(int32_t a, int32_t b) {
    return a < b ? a : b;
}

// Mirrors an index at both ends of a trace of n samples until it lies inside, however short
// the trace is.
int64_t reflect(int64_t index, int64_t n) {
    const int64_t period = 2 * n - 2;
    if (period <= 0)
        return 0;
    index = (index < 0 ? -index : index) % period;
    return index < n ? index : period - index;
}

// The quadrature sums of a trace before scaling. Each sample adds its terms in increasing m,
// term by term as one sum per sample would; taken term by term over the whole trace, the
// samples whose neighbours need no mirroring go in one plain loop that the compiler can run
// several samples at a time (four with AVX2, without fused multiply-add, which would round
// differently).
[[gnu::always_inline]] inline void addQuadratureLoops(double* __restrict q, const double* __restrict t,
                                                      int64_t n, int64_t half) {
    for (int64_t s = 0; s < n; ++s)
        q[s] = 0.0;
    for (int64_t m = 1; m <= half; m += 2) {
        const auto dm = static_cast<double>(m);
        const int64_t inner = m < n ? m : n;
        const int64_t outer = n - m > inner ? n - m : inner;
        for (int64_t s = 0; s < inner; ++s)
            q[s] += (t[reflect(s + m, n)] - t[reflect(s - m, n)]) / dm;
        for (int64_t s = inner; s < outer; ++s)
            q[s] += (t[s + m] - t[s - m]) / dm;
        for (int64_t s = outer; s < n; ++s)
            q[s] += (t[reflect(s + m, n)] - t[reflect(s - m, n)]) / dm;
    }
}

NR_AVX2_FORM void addQuadratureAvx2(double* __restrict q, const double* __restrict t, int64_t n,
                                    int64_t half) {
    addQuadratureLoops(q, t, n, half);
}

void addQuadrature(double* q, const double* t, int64_t n, int64_t half) {
    if (nr::UseAvx2Loops())
        addQuadratureAvx2(q, t, n, half);
    else
        addQuadratureLoops(q, t, n, half);
}

} // namespace

int CDPPrc_envelope(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr*,
                    const SCDPPrc_EnvelopeParam& param) {
    if (!in.block || !in.view.base || !out.block || !out.view.base)
        return 0;
    const Brix3DDataAxis& x = in.view;
    const Brix3DDataAxis& y = out.view;
    const int32_t n = smaller(extentOf(x.axis[0]), extentOf(y.axis[0]));
    const int32_t traces = smaller(extentOf(x.axis[1]), extentOf(y.axis[1]));
    const int32_t sections = smaller(extentOf(x.axis[2]), extentOf(y.axis[2]));
    const int64_t half = param.window / 2 / 2 * 2 + 1;

    SCDPPrc_DataStatsMode* stats = param.stats;
    const bool perSample = stats && stats->records;
    SCDPPrc_DataStatsMode* working = stats ? CDPPrc_make_records(stats, perSample ? n : 0) : nullptr;

    std::vector<double> trace(n);
    std::vector<double> quadrature(n);
    for (int64_t k = 0; k < sections; ++k) {
        for (int64_t j = 0; j < traces; ++j) {
            const char* from = x.base + k * x.axis[2].stride + j * x.axis[1].stride;
            char* to = y.base + k * y.axis[2].stride + j * y.axis[1].stride;
            for (int64_t s = 0; s < n; ++s)
                trace[s] = CDPPrc_load(from + s * x.axis[0].stride);
            addQuadrature(quadrature.data(), trace.data(), n, half);
            for (int64_t s = 0; s < n; ++s) {
                const double q = quadrature[s] * QuadratureScale;
                const double envelope = std::sqrt((trace[s] * trace[s] + q * q) / 2);
                const int16_t value = CDPPrc_to_sample(std::fmin(envelope, 32767.0) + 0.5, -32768, 32767);
                CDPPrc_store(to + s * y.axis[0].stride, value);
                if (!working)
                    continue;
                CDPPrc_add_value_inline(value, &working[0]);
                if (perSample)
                    CDPPrc_add_value_inline(value, &working[1 + s]);
            }
        }
    }

    if (working) {
        CDPPrc_copy_result(stats, working, perSample ? n : 0);
        CDPPrc_free_records(working, perSample ? n : 0);
    }
    return 0;
}
