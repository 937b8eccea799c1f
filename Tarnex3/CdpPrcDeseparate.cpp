/*
 * Resamples traces from equal time steps to equal depth steps by linear interpolation.
 * CDPPrc_deseparate aligns both blocks in DepthCopies, whose views count only once its status was
 * checked, and takes the depth step from the last two input times. It then fills each trace front
 * to back: a plain copy up to time zero, then values interpolated between the depths that
 * CDPPrc_sep_depth gives for neighbouring samples.
 */
#include "Tarnex3/CdpPrcDeseparate.h"
#include "Tarnex3/CdpPrcIndex.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Working copies of in and out with samples on axis 0, released on every return.
class DepthCopies {
public:
    DepthCopies(const BrixDataPtr& out, const BrixDataPtr& in) {
        BrixClear(&m_out);
        BrixClear(&m_in);
        if (!out.block || !in.block) {
            m_status = -2;
            return;
        }
        m_status = BrixAlign(&out, &in, &m_out, &m_in, 0);
        BrixSwapAxes(&m_out, 0, 1);
        BrixSwapAxes(&m_in, 0, 1);
    }
    ~DepthCopies() {
        BrixRelease(&m_out);
        BrixRelease(&m_in);
    }
    DepthCopies(const DepthCopies&) = delete;
    DepthCopies& operator=(const DepthCopies&) = delete;

    int Status() const { return m_status; }
    const Brix3DDataAxis& Out() const { return m_out.view; }
    const Brix3DDataAxis& In() const { return m_in.view; }

private:
    BrixDataPtr m_out;
    BrixDataPtr m_in;
    int m_status;
};

// The offset of the last index, one less than the count, which is why the sample loops run to <= n
// and <= m.
int64_t span(const BrixAxisRange& axis) {
    return int64_t{axis.last} - axis.first;
}

char* at(const Brix3DDataAxis& v, int64_t s, int64_t j, int64_t k) {
    return v.base + s * v.axis[0].stride + j * v.axis[1].stride + k * v.axis[2].stride;
}

} // namespace

// With velocity 0.1, t 50 and separation 3 the path is 5 and the depth sqrt((25 - 9) / 4) = 2. A
// radicand that is not a number fails the comparison and gives 0.
double CDPPrc_sep_depth(double velocity, double t, double separation) {
    const double path = velocity * t;
    const double radicand = (path * path - separation * separation) / 4;
    return radicand > 0 ? std::sqrt(radicand) : 0;
}

int CDPPrc_deseparate(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_DeseparateParam* param,
                      double separation, double timeZero, double interval) {
    DepthCopies copies(out, in);
    if (copies.Status() < 0) {
        std::fputs("Problem setting bounding box\n", stderr);
        return copies.Status();
    }
    const Brix3DDataAxis& x = copies.In();
    const Brix3DDataAxis& y = copies.Out();
    const double v = param->velocity;
    const int64_t n = span(x.axis[0]);
    const int64_t m = span(y.axis[0]);
    const double lastDepth = CDPPrc_sep_depth(v, interval * static_cast<double>(n), separation);
    const double dz = lastDepth - CDPPrc_sep_depth(v, interval * static_cast<double>(n - 1), separation);
    // A depth step of 0 or not a number gives no depth samples, and no index from it.
    const bool depthSamples = std::isfinite(dz) && dz > 0;
    int64_t skip = 0;
    if (depthSamples) {
        // When the result would not fit into out, leading input samples are dropped, at most those
        // before time zero. With lastDepth 10, dz 1, timeZero 4 and m 12, needed is 14 and skip is
        // min(4, 2) = 2.
        const int64_t needed = CDPPrc_to_index(lastDepth / dz + timeZero, 0, CDPPrc_IndexLimit);
        if (m < needed)
            skip = std::min(CDPPrc_to_index(timeZero, 0, CDPPrc_IndexLimit), needed - m);
    }
    const int64_t traces = std::min(span(x.axis[1]), span(y.axis[1])) + 1;
    const int64_t sections = std::min(span(x.axis[2]), span(y.axis[2])) + 1;
    for (int64_t k = 0; k < sections; ++k) {
        for (int64_t j = 0; j < traces; ++j) {
            int64_t o = 0;
            int64_t i = skip;
            // The samples before time zero are copied.
            for (; static_cast<double>(i) < timeZero && i <= n && o <= m; ++i, ++o)
                CDPPrc_store(at(y, o, j, k), CDPPrc_load(at(x, i, j, k)));
            if (!depthSamples || i > n)
                continue;
            double z = dz;
            double previousDepth = 0;
            int16_t previous = CDPPrc_load(at(x, i, j, k));
            for (int64_t step = 1; i <= n && o <= m; ++step, ++i) {
                const double d =
                    CDPPrc_sep_depth(v, (timeZero + static_cast<double>(step)) * interval, separation);
                const int16_t value = CDPPrc_load(at(x, i, j, k));
                // One input step can yield several depth samples or none. Unless out is full, the
                // loop ends with z at or above d, so on the next entry previousDepth <= z < d: the
                // divisor is positive and w stays below 1. Between depths 1 and 1.5 with values 10
                // and 15, z = 1.25 gives w = 0.5 and stores 12.
                for (; d > z && o <= m; ++o, z += dz) {
                    const double w = (z - previousDepth) / (d - previousDepth);
                    const double delta = std::trunc(w * (value - previous));
                    CDPPrc_store(at(y, o, j, k), CDPPrc_to_sample(previous + delta, -32768, 32767));
                }
                previousDepth = d;
                previous = value;
            }
        }
    }
    return 0;
}
