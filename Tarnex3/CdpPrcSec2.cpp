/*
 * Multiplies the common range of two blocks by a gain that depends on the sample index alone.
 * CCdpPrcCommonRange supplies the matching views, GainCurve yields one gain per index, and the
 * loops apply it to every trace and section before storing the rounded result. The curve carries
 * its time and its reached-maximum state from call to call, so indices must be asked for once each
 * and in ascending order.
 */
#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/CdpPrcCommonRange.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include <cmath>

namespace {

// dB per neper.
constexpr double DecibelsPerNeper = 8.68588964;

// The gain of each sample index in turn, from the first index of the range to the last. Sample
// positions stay doubles so that a time zero that is not finite never becomes an integer.
class GainCurve {
public:
    GainCurve(const Sec2GainParam& param, double timeZero, double interval, double frequency, int* lastIndex)
        : m_param(param), m_interval(interval), m_lastIndex(lastIndex) {
        // With timeZero 10, interval 2 and a pulse width of 3, the start gain applies from index 9
        // and the curve from index ceil(9 + 1.5) = 11. m_t then starts at 22 - (18 + 3) = 1 ns,
        // the time past the end of the pulse.
        m_timeZeroIndex = std::ceil(timeZero) - 1;
        m_pulseWidth = CDPPrc_pulse_width(1, frequency);
        m_firstGained = std::ceil(timeZero - 1 + m_pulseWidth / interval);
        m_alpha = param.attenuation * 0.1 / DecibelsPerNeper;
        m_startGain = std::fmin(param.startGain, param.maxGain);
        m_t = m_firstGained * interval - (interval * (timeZero - 1) + m_pulseWidth);
    }

    double GainAt(int32_t i) {
        // Before time zero the gain may weaken samples but never amplifies them.
        if (i < m_timeZeroIndex)
            return m_startGain < 1.0 ? m_startGain : 1.0;
        if (i < m_firstGained)
            return m_startGain;
        if (m_reachedMax)
            return m_param.maxGain;
        const double g = m_param.startGain * (1 + (m_t / m_pulseWidth) * std::exp(m_alpha * m_t));
        // The maximum is final once passed: later calls return it without evaluating the
        // exponential again.
        if (g > m_param.maxGain) {
            m_reachedMax = true;
            if (m_lastIndex)
                *m_lastIndex = i - 1;
            return m_param.maxGain;
        }
        m_t += m_interval;
        return g;
    }

private:
    // Held by reference, so the parameters must outlive the curve.
    const Sec2GainParam& m_param;
    double m_interval;
    int* m_lastIndex;
    double m_timeZeroIndex;
    double m_pulseWidth;
    double m_firstGained;
    double m_alpha;
    double m_startGain;
    double m_t;
    bool m_reachedMax = false;
};

} // namespace

int CDPPrc_sec2(BrixDataPtr& out, const BrixDataPtr& in, const Sec2GainParam& param, double timeZero,
                double interval, double frequency, int* lastIndex) {
    CCdpPrcCommonRange range(in, out);
    if (range.Status() < 0)
        return range.Status();
    const Brix3DDataAxis& x = range.In().view;
    const Brix3DDataAxis& y = range.Out().view;
    // Preset for a curve that never passes maxGain; GainAt overwrites it otherwise.
    if (lastIndex)
        *lastIndex = x.axis[0].last;

    GainCurve curve(param, timeZero, interval, frequency, lastIndex);
    // The common range has the same indices in both views; offsets from the first corners.
    const int64_t samples = int64_t{x.axis[0].last} - x.axis[0].first + 1;
    const int64_t traces = int64_t{x.axis[1].last} - x.axis[1].first + 1;
    const int64_t sections = int64_t{x.axis[2].last} - x.axis[2].first + 1;
    for (int64_t s = 0; s < samples; ++s) {
        const double gain = curve.GainAt(static_cast<int32_t>(x.axis[0].first + s));
        for (int64_t k = 0; k < sections; ++k) {
            for (int64_t j = 0; j < traces; ++j) {
                const char* from =
                    x.base + s * x.axis[0].stride + j * x.axis[1].stride + k * x.axis[2].stride;
                char* to = y.base + s * y.axis[0].stride + j * y.axis[1].stride + k * y.axis[2].stride;
                // floor(0.5 + v) rounds halves upward, so 2.5 becomes 3 and -2.5 becomes -2. The
                // lower limit keeps -32768 out of the output.
                CDPPrc_store(to, CDPPrc_to_sample(std::floor(0.5 + gain * CDPPrc_load(from)), -32767, 32767));
            }
        }
    }
    return range.Finish(out);
}
