/*
 * Applies three gains to 16-bit samples over the index range that in and out share. Each function
 * opens a CCdpPrcCommonRange, returns its status if negative, walks the restricted views through
 * Walk and lets Finish narrow the caller's out. The factor is a running mean of absolute values
 * turned into a gain, one constant, or a value growing with the sample index and followed by a
 * limiting curve. Results are rounded by gained, except the WEG samples ahead of time zero, which
 * are copied.
 */
#include "Tarnex3/CdpPrcGain.h"
#include "Tarnex3/CdpPrcCommonRange.h"
#include "Tarnex3/CdpPrcIndex.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include <cmath>

namespace {

// Halves go up for both signs: 2.5 gives 3 and -2.5 gives -2.
int16_t gained(double value) {
    return CDPPrc_to_sample(std::floor(0.5 + value), -32767, 32767);
}

// Offsets from the first corners of the common range, which has the same indices in both views.
struct Walk {
    const Brix3DDataAxis& x;
    const Brix3DDataAxis& y;
    int64_t extent(int axis) const { return int64_t{x.axis[axis].last} - x.axis[axis].first + 1; }
    const char* from(int64_t s, int64_t j, int64_t k) const {
        return x.base + s * x.axis[0].stride + j * x.axis[1].stride + k * x.axis[2].stride;
    }
    char* to(int64_t s, int64_t j, int64_t k) const {
        return y.base + s * y.axis[0].stride + j * y.axis[1].stride + k * y.axis[2].stride;
    }
};

// Half the AGC window in samples; a length that is not finite gives 0.
int64_t agcHalfWidth(const SCDPPrc_AgcParam& param, double interval, double frequency) {
    const double samples = std::floor(CDPPrc_pulse_width_samples(param.window, frequency, interval));
    if (!std::isfinite(samples) || samples < 1)
        return 0;
    // An odd length centres the window on its sample: 8.6 samples become 8, then 9, and the half
    // width is 4.
    int64_t n = CDPPrc_to_index(samples, 1, CDPPrc_IndexLimit);
    if (n % 2 == 0)
        ++n;
    return (n - 1) / 2;
}

} // namespace

int CDPPrc_agc(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_AgcParam* param, double interval,
               double frequency) {
    CCdpPrcCommonRange range(in, out);
    if (range.Status() < 0)
        return range.Status();
    const Walk walk{range.In().view, range.Out().view};
    const int64_t h = agcHalfWidth(*param, interval, frequency);
    const int64_t samples = walk.extent(0);
    const double maxGain = std::fmin(param->maxGain, 32767);
    const int64_t stride = walk.x.axis[0].stride;
    for (int64_t k = 0; k < walk.extent(2); ++k) {
        for (int64_t j = 0; j < walk.extent(1); ++j) {
            const char* x = walk.from(0, j, k);
            double sum = 0;
            // At sample s the window covers s - h to s + h, cut at the trace ends, and count
            // follows it. With h = 2 and 10 samples it is 3 at the first sample, 5 from the third
            // to the eighth and 3 at the last. The sum stays a whole number that double holds
            // exactly, so the updates leave no drift.
            int64_t count = h + 1 < samples ? h + 1 : samples;
            for (int64_t s = 0; s < count; ++s)
                sum += std::abs(CDPPrc_load(x + s * stride));
            for (int64_t s = 0; s < samples; ++s) {
                const double mean = sum / static_cast<double>(count);
                // The first case also covers an all-zero window, which would divide by 0. With
                // mean 500 the quotient is 65.534, so a maxGain of 50 would win.
                const double gain = mean <= 1 ? maxGain : std::fmin(32767 / mean, param->maxGain);
                CDPPrc_store(walk.to(s, j, k), gained(CDPPrc_load(x + s * stride) * gain));
                if (s >= h) {
                    sum -= std::abs(CDPPrc_load(x + (s - h) * stride));
                    --count;
                }
                if (s < samples - 1 - h) {
                    sum += std::abs(CDPPrc_load(x + (s + 1 + h) * stride));
                    ++count;
                }
            }
        }
    }
    return range.Finish(out);
}

int CDPPrc_const_gain(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_ConstGainParam* param) {
    CCdpPrcCommonRange range(in, out);
    if (range.Status() < 0)
        return range.Status();
    const Walk walk{range.In().view, range.Out().view};
    for (int64_t k = 0; k < walk.extent(2); ++k)
        for (int64_t j = 0; j < walk.extent(1); ++j)
            for (int64_t s = 0; s < walk.extent(0); ++s)
                CDPPrc_store(walk.to(s, j, k), gained(param->gain * CDPPrc_load(walk.from(s, j, k))));
    return range.Finish(out);
}

int CDPPrc_weg_gain(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_WegParam* param, double timeZero,
                    double interval) {
    CCdpPrcCommonRange range(in, out);
    if (range.Status() < 0)
        return range.Status();
    const Walk walk{range.In().view, range.Out().view};
    // The first shaped sample stays a double: a time zero that is not finite is never an index.
    const double firstShaped = std::ceil(timeZero) - 1;
    const double step = interval * param->beta;
    double gain = 1 + (timeZero - std::floor(timeZero)) * step;
    const double a = (1 + param->alpha) * 32767;
    const double b = param->alpha * 32767;
    const int32_t first = walk.x.axis[0].first;
    // The gain depends only on the sample index, so samples form the outer loop and the gain
    // advances once for all traces.
    for (int64_t s = 0; s < walk.extent(0); ++s) {
        const bool shaped = static_cast<double>(first + s) >= firstShaped;
        for (int64_t k = 0; k < walk.extent(2); ++k) {
            for (int64_t j = 0; j < walk.extent(1); ++j) {
                const int16_t x = CDPPrc_load(walk.from(s, j, k));
                if (!shaped) {
                    CDPPrc_store(walk.to(s, j, k), x);
                    continue;
                }
                const double v = gain * x;
                // Full scale maps to itself: v = 32767 gives 32767 for an alpha above 0. With
                // alpha 1, v = 16383.5 becomes two thirds of full scale, 21845 after rounding.
                CDPPrc_store(walk.to(s, j, k), gained(v * a / (std::fabs(v) + b)));
            }
        }
        if (shaped)
            gain += step;
    }
    return range.Finish(out);
}
