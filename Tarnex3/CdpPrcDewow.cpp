#include "Tarnex3/CdpPrcDewow.h"
#include "Tarnex3/CdpPrcCommonRange.h"
#include "Tarnex3/CdpPrcSampleMath.h"

#include <cmath>
#include <vector>

namespace {

// A window at least as long as a trace means the same as a longer one (it is cut at both
// ends), so large lengths need no integer beyond this.
constexpr double LongestWindow = 1 << 30;

// Half the running window in samples; a length that is not finite (no frequency or interval)
// gives 0, as in the other pulse-width filters.
int32_t halfWidth(const SCDPPrc_DewowParam& param, double interval, double frequency) {
    const double samples = std::floor(CDPPrc_pulse_width_samples(param.window, frequency, interval));
    if (!std::isfinite(samples) || samples < 1)
        return 0;
    auto n = static_cast<int32_t>(std::fmin(samples, LongestWindow));
    if (n % 2 == 0)
        ++n;
    return (n - 1) / 2;
}

int32_t extentOf(const BrixAxisRange& axis) {
    return axis.last - axis.first + 1;
}

// Writes the mean output trace, never past the end of the average's block.
void writeAverage(BrixDataPtr* average, const std::vector<double>& sums, int64_t traces) {
    if (!average || !average->block || !average->element)
        return;
    const BrixSharedBlock* block = average->block;
    const int64_t room = (block->buffer + block->bytes - average->element) / int64_t{sizeof(int16_t)};
    const auto count = static_cast<int64_t>(sums.size()) < room ? static_cast<int64_t>(sums.size()) : room;
    for (int64_t s = 0; s < count; ++s)
        CDPPrc_store(average->element + s * int64_t{sizeof(int16_t)},
                     CDPPrc_to_sample(std::trunc(sums[s] / static_cast<double>(traces)), -32768, 32767));
}

} // namespace

int CDPPrc_dewow(BrixDataPtr& out, const BrixDataPtr& in, BrixDataPtr* average,
                 const SCDPPrc_DewowParam& param, double interval, double frequency) {
    CCdpPrcCommonRange range(in, out);
    if (range.Status() < 0)
        return range.Status();

    const int32_t h = halfWidth(param, interval, frequency);
    BrixDataPtr& src = range.In();
    BrixDataPtr& dst = range.Out();
    const BrixAxisRange* axes = src.view.axis;
    const int32_t samples = extentOf(axes[0]);
    const int32_t first = axes[0].first;
    const int32_t last = axes[0].last;
    const int32_t inStride = axes[0].stride;
    const int32_t outStride = dst.view.axis[0].stride;
    std::vector<double> sums(average ? samples : 0, 0.0);

    for (int32_t k = axes[2].first; k <= axes[2].last; ++k) {
        for (int32_t j = axes[1].first; j <= axes[1].last; ++j) {
            if (!BrixSeek(&src, first, j, k) || !BrixSeek(&dst, first, j, k))
                continue;
            const char* x = src.element;
            char* y = dst.element;
            const int32_t opening = (h < samples - 1 ? h : samples - 1) + 1;
            int64_t sum = 0;
            int64_t count = opening;
            for (int32_t s = 0; s < opening; ++s)
                sum += CDPPrc_load(x + int64_t{s} * inStride);
            for (int32_t i = first; i <= last; ++i) {
                const int64_t s = i - first;
                // Truncated towards zero. The sum of int16 samples lies far below 2^53, where the
                // rounded quotient of two doubles never crosses an integer: the same as the
                // integer division, without its cost in the inner loop.
                const auto mean = static_cast<int16_t>(
                    static_cast<int64_t>(static_cast<double>(sum) / static_cast<double>(count)));
                const int16_t value = CDPPrc_sub_sat(CDPPrc_load(x + s * inStride), mean);
                CDPPrc_store(y + s * outStride, value);
                if (average)
                    sums[s] += value;
                if (int64_t{i} >= int64_t{first} + h) {
                    sum -= CDPPrc_load(x + (s - h) * inStride);
                    --count;
                }
                if (int64_t{i} < int64_t{last} - h) {
                    sum += CDPPrc_load(x + (s + h + 1) * inStride);
                    ++count;
                }
            }
        }
    }
    if (average)
        writeAverage(average, sums, int64_t{extentOf(axes[1])} * extentOf(axes[2]));
    return range.Finish(out);
}
