#pragma once
// Time zero picked from a recording: the first break of the direct wave, the first wave to
// arrive and the strongest. Per sample, the mean over the traces of each sample's distance from
// its trace's median (the trace's resting level) rises from the noise to its peak at the direct
// wave. The pick is the first sample of that rise: from the first sample that reaches 0.55 of the
// peak (kRise), back over the samples before it that stay above a tenth of the peak and still
// fall. A tenth keeps clear of noise and of a recorder's slow drift; kRise, and stopping where
// the deviation rises again, keep clear of the smaller lobe that leads a radar pulse. Samples
// count from 1, as time zero does.

#include <optional>
#include <string>

namespace QsfEdit {

class TimeZeroPick {
public:
    // At most this many traces are read, evenly over the line.
    static constexpr int kTracesRead = 500;
    // The share of the peak that the direct wave's lobe reaches and the lobe that leads it does
    // not: a radar pulse's leading lobe is less than half its main one, a real direct wave's
    // first lobe more than 0.6 of a later, clipped one.
    static constexpr double kRise = 0.55;

    // Nothing when the file cannot be read or its samples do not rise above their resting level.
    static std::optional<int> FirstBreak(const std::string& dt1Path, int samples, int traces);
};

} // namespace QsfEdit
