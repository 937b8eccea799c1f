/*
 * Builds each trace sample by sample as a sum of wavelets, wow and noise, then scales it to
 * counts. The noise generator moves on with every trace, so a file's traces must be rendered in
 * order to come out the same again.
 */
#include "tools/survey-gen/TraceSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SurveyGen {

namespace {

// SplitMix64: spreads the seed and the file's numbers over the generator's state.
std::uint64_t mix(std::uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

// Saturates instead of wrapping round: 40000 becomes 32767.
std::int16_t toCount(double v) {
    return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

TraceSynthesizer::TraceSynthesizer(const SurveyOptions& options, double timeZero, int lineNumber,
                                   int fileNumber)
    : m_options(options), m_timeZero(timeZero), m_wowPhase(0.7 * lineNumber + 0.3 * fileNumber),
      m_random(mix(mix(options.seed) ^ (static_cast<std::uint64_t>(lineNumber) << 16) ^
                   static_cast<std::uint64_t>(fileNumber))) {}

double TraceSynthesizer::ricker(double timeNs) const {
    // MHz times 1e-3 gives cycles per ns. The wavelet is 1 at time 0 and, at 500 MHz, crosses zero
    // 0.45 ns to either side.
    const double a = std::numbers::pi * m_options.frequencyMHz * 1e-3 * timeNs;
    return (1.0 - 2.0 * a * a) * std::exp(-a * a);
}

// Box-Muller on the generator's raw output: the same numbers with every standard library.
double TraceSynthesizer::gaussian() {
    if (m_haveSpare) {
        m_haveSpare = false;
        return m_spare;
    }
    constexpr double scale = 1.0 / 9007199254740992.0; // 2^-53
    // The added 1 keeps u1 above 0, where the logarithm would be infinite.
    const double u1 = (static_cast<double>(m_random() >> 11) + 1.0) * scale;
    const double u2 = static_cast<double>(m_random() >> 11) * scale;
    const double r = std::sqrt(-2.0 * std::log(u1));
    m_spare = r * std::sin(2.0 * std::numbers::pi * u2);
    m_haveSpare = true;
    return r * std::cos(2.0 * std::numbers::pi * u2);
}

std::vector<std::int16_t> TraceSynthesizer::trace(const std::vector<Arrival>& arrivals) {
    const int n = m_options.samples;
    std::vector<std::int16_t> samples(n);
    if (m_options.constant) {
        std::fill(samples.begin(), samples.end(), toCount(*m_options.constant));
        return samples;
    }
    // Time zero counts samples from 1: with 30, the direct wave peaks at i = 29.
    for (int i = 0; i < n; ++i) {
        // Time after time zero of sample i, as the program converts it.
        const double t = (i + 1 - m_timeZero) * m_options.intervalNs;
        double v = directAmplitude * ricker(t);
        for (const Arrival& echo : arrivals)
            v += echo.amplitude * ricker(t - echo.timeNs);
        // The factor stays between 0.2 and 1, so wow is a positive offset that varies over half a
        // sine period per trace.
        v += m_options.wow * (0.6 + 0.4 * std::sin(std::numbers::pi * i / n + m_wowPhase));
        if (m_options.noise > 0.0)
            v += m_options.noise * gaussian();
        samples[i] = toCount(v * fullScale);
    }
    return samples;
}

} // namespace SurveyGen
