/*
 * Estimates SEC2 gain settings from a curve holding the largest absolute amplitude at each sample
 * index. Run checks the limits, reads the curve, derives start and maximum gain from it, and then
 * raises the attenuation until a line fitted to the gained curve reaches the target slope. The
 * order is fixed: the gains need the curve, and the search needs both the curve and the gains. A
 * failure in the first two steps leaves the result untouched, whereas a failed search leaves it
 * partly filled.
 */
#include "Tarnex3/CdpSec2AutoEstimate.h"
#include "Tarnex3/CdpPrcSampleMath.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpProcessToolbox.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double FullScale = 32767;
// Highest attenuation the search tries. It starts at 0, so a step of 1 means at most 501 trials.
constexpr double HighestAttenuation = 500;

// A 16-bit block of n samples that releases itself.
class SampleBlock {
public:
    explicit SampleBlock(int32_t n) {
        // Cleared before the allocation so that the destructor can release the block even when
        // allocation fails. Samples may be called only once Allocated is true.
        BrixClear(&m_block);
        m_allocated = BrixAlloc(&m_block, sizeof(int16_t), n, 1, 1, 1) == 1;
    }
    ~SampleBlock() { BrixRelease(&m_block); }
    SampleBlock(const SampleBlock&) = delete;
    SampleBlock& operator=(const SampleBlock&) = delete;

    bool Allocated() const { return m_allocated; }
    BrixDataPtr& Ptr() { return m_block; }
    int16_t* Samples() { return reinterpret_cast<int16_t*>(m_block.block->buffer); }

private:
    BrixDataPtr m_block;
    bool m_allocated;
};

} // namespace

// Turns the time-zero position into a sample index: 10 gives 9, 10.5 gives 10, and 0 gives -1,
// which lies before the first sample.
CCdpSec2AutoEstimate::CCdpSec2AutoEstimate(const ICdpDataSource::SEGprParam& gpr, const SLimits& limits)
    : m_gpr(gpr), m_limits(limits), m_timeZeroIndex(std::ceil(gpr.timeZero) - 1) {}

int CCdpSec2AutoEstimate::Run(Sec2GainParam* result, const BrixDataPtr* statistics) {
    if (const int rc = CheckLimits())
        return rc;
    if (!ReadAmplitudes(statistics))
        return CCdpProcessToolbox::eSecAutoNoStatistics;
    SetGains(result);
    return SearchAttenuation(result);
}

int CCdpSec2AutoEstimate::CheckLimits() const {
    // The negated comparisons in these checks also reject values that are not numbers. A step of
    // zero has to fail because the search would never advance.
    if (!(m_limits.gainRatio > 0))
        return CCdpProcessToolbox::eSecAutoBadGainRatio;
    if (!(m_limits.tailFraction > 0 && m_limits.tailFraction <= 1))
        return CCdpProcessToolbox::eSecAutoBadTailFraction;
    if (!(m_limits.attenuationStep > 0))
        return CCdpProcessToolbox::eSecAutoBadStep;
    return CCdpProcessToolbox::eSecAutoDone;
}

bool CCdpSec2AutoEstimate::ReadAmplitudes(const BrixDataPtr* statistics) {
    if (!statistics || !statistics->block || !statistics->view.base ||
        statistics->view.elementSize != static_cast<int32_t>(sizeof(SCDPPrc_DataStatsMode)))
        return false;
    const BrixAxisRange& samples = statistics->view.axis[0];
    // Widened to 64 bits so the subtraction cannot overflow, and taken as a distance because the
    // axis may run downwards; 0..511 gives 512 records.
    const int64_t span = int64_t{samples.last} - samples.first;
    const int64_t n = (span < 0 ? -span : span) + 1;
    // The records are read one after another: they must all lie inside the block.
    const BrixSharedBlock* block = statistics->block;
    const int64_t room = block->buffer + block->bytes - statistics->view.base;
    if (n * int64_t{sizeof(SCDPPrc_DataStatsMode)} > room)
        return false;
    m_amplitude.resize(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        SCDPPrc_DataStatsMode record;
        std::memcpy(&record, statistics->view.base + i * int64_t{sizeof(record)}, sizeof(record));
        // A record with minimum -120 and maximum 80 counts as 120.
        m_amplitude[i] = std::fmax(std::fabs(record.maximum), std::fabs(record.minimum));
    }
    return true;
}

void CCdpSec2AutoEstimate::SetGains(Sec2GainParam* result) const {
    const auto n = static_cast<int64_t>(m_amplitude.size());
    // One pulse width, rounded to whole samples, is skipped after time zero: index 9 and a width
    // of 12.4 samples give 21.
    const double afterPulse =
        m_timeZeroIndex +
        std::floor(0.5 + CDPPrc_pulse_width_samples(1, m_gpr.frequency, m_gpr.samplingInterval));
    int64_t tailStart = n - 1;
    if (m_limits.tailFraction > 0 && m_limits.tailFraction < 1) {
        // With 512 samples and a tail fraction of 0.25 the tail starts at 384 and covers 128
        // samples. The clamp keeps at least one sample in it, so the mean never divides by zero.
        const double start = std::floor(0.5 + static_cast<double>(n) * (1 - m_limits.tailFraction));
        tailStart = start < 0 ? 0 : start > static_cast<double>(n - 1) ? n - 1 : static_cast<int64_t>(start);
    }

    double strongest = -FullScale;
    double strongestAfterPulse = -FullScale;
    double tailSum = 0;
    for (int64_t i = 0; i < n; ++i) {
        strongest = std::fmax(strongest, m_amplitude[i]);
        if (static_cast<double>(i) >= afterPulse)
            strongestAfterPulse = std::fmax(strongestAfterPulse, m_amplitude[i]);
        if (i >= tailStart)
            tailSum += m_amplitude[i];
    }
    // The floor of 1 keeps the divisions below finite for silent data, or when no sample lies
    // after the pulse.
    strongest = std::fmax(strongest, 1.0);
    strongestAfterPulse = std::fmax(strongestAfterPulse, 1.0);
    const double tailMean = std::fmax(tailSum / static_cast<double>(n - tailStart), 1.0);

    // The limits are percentages of full scale: 80 percent with a strongest amplitude of 8000
    // allows a gain of about 3.28.
    const double overall = FullScale * m_limits.overallLimit / (strongest * 100);
    const double afterPulseGain = FullScale * m_limits.afterPulseLimit / (strongestAfterPulse * 100);
    const double gainLimit = std::fmin(overall, afterPulseGain);
    result->attenuation = 0;
    // A ratio of 1 or more is itself the maximum gain. A smaller one scales the strongest
    // amplitude against the tail mean: 0.5 with 8000 and 20 gives 200.
    result->maxGain = m_limits.gainRatio >= 1 ? m_limits.gainRatio
                                              : std::fmax(1.0, m_limits.gainRatio * strongest / tailMean);
    result->startGain = std::fmin(gainLimit, result->maxGain);
}

int CCdpSec2AutoEstimate::SearchAttenuation(Sec2GainParam* result) const {
    const auto n = static_cast<int32_t>(m_amplitude.size());
    SampleBlock curve(n);
    SampleBlock gained(n);
    if (!curve.Allocated() || !gained.Allocated())
        return CCdpProcessToolbox::eSecAutoNoMemory;
    for (int32_t i = 0; i < n; ++i)
        curve.Samples()[i] = CDPPrc_to_sample(m_amplitude[i], -FullScale, FullScale);

    const double step = m_limits.attenuationStep;
    const double target = m_limits.targetSlope;
    // Starting at full scale makes the loop's first previous slope very large. If attenuation 0
    // already meets a modest target, the interpolation below therefore stays close to 0.
    double slope = FullScale;
    double previous = slope;
    double trial = result->attenuation;
    do {
        previous = slope;
        trial = result->attenuation;
        // Every trial gains the unchanged curve.
        int lastIndex = 0;
        if (CDPPrc_sec2(gained.Ptr(), curve.Ptr(), *result, m_gpr.timeZero, m_gpr.samplingInterval,
                        m_gpr.frequency, &lastIndex) != 0)
            return CCdpProcessToolbox::eSecAutoSearchEnded;
        if (!(lastIndex > m_timeZeroIndex)) // also a time zero that is not a number
            return CCdpProcessToolbox::eSecAutoSearchEnded;
        // A time zero before the first sample fits from the first sample.
        const int32_t from = m_timeZeroIndex < 0 ? 0 : static_cast<int32_t>(m_timeZeroIndex);
        double intercept = 0;
        // Both ends are included in the fit, so samples 9 to 400 make 392 points.
        CDPPrc_linear_regression(&intercept, &slope, lastIndex - from + 1, gained.Samples() + from, nullptr);
        result->attenuation += step;
    } while (slope < target && result->attenuation <= HighestAttenuation);

    // Interpolate between the last two trials; when that cannot give a finite attenuation, keep
    // the last trial within the searched range.
    const double denominator = slope - previous;
    // The loop has already added a step beyond the last trial, so it is taken off first. With step
    // 1, slopes of 1.5 at attenuation 4 and 2.5 at 5, and a target of 2, this gives 6 - 1 - 0.5 =
    // 4.5.
    const double interpolated = result->attenuation - step - (slope - target) * step / denominator;
    if (denominator != 0 && std::isfinite(interpolated))
        result->attenuation = interpolated;
    else
        result->attenuation = std::fmin(std::fmax(trial, 0.0), HighestAttenuation);
    return CCdpProcessToolbox::eSecAutoDone;
}
