/*
 * FirstBreak checks the counts and opens the file, Deviations reduces the traces to one mean
 * deviation per sample, and FirstBreak then searches that curve. A file that fails to open shows
 * up as a failed first read, which gives an empty curve and no pick.
 */
#include "platform/qsf_edit/TimeZeroPick.h"

#include "platform/qsf_edit/Dt1File.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace QsfEdit {

namespace {

// The mean distance of each sample from its trace's median, over the traces read.
std::vector<double> Deviations(std::ifstream& in, int samples, int traces) {
    const int read = std::min(traces, TimeZeroPick::kTracesRead);
    const std::streamoff record = Dt1File::kHeaderBytes + 2 * static_cast<std::streamoff>(samples);
    std::vector<double> deviation(static_cast<size_t>(samples), 0.0);
    std::vector<unsigned char> bytes(2 * static_cast<size_t>(samples));
    std::vector<int> trace(static_cast<size_t>(samples)), sorted;
    for (int i = 0; i < read; ++i) {
        // Spreads the reads over the line: of 1200 traces 500 are read, with i = 1 giving trace 2
        // and i = 499 trace 1197.
        const std::streamoff index = static_cast<std::streamoff>(i) * traces / read;
        in.seekg(index * record + Dt1File::kHeaderBytes);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return {};
        // Samples are stored low byte first; the cast restores the sign, so FF FF becomes -1.
        for (size_t s = 0; s < trace.size(); ++s)
            trace[s] = static_cast<std::int16_t>(bytes[2 * s] | (bytes[2 * s + 1] << 8));
        // nth_element reorders its input, so it works on a copy.
        sorted = trace;
        const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
        std::nth_element(sorted.begin(), middle, sorted.end());
        const int rest = *middle;
        for (size_t s = 0; s < trace.size(); ++s)
            deviation[s] += std::abs(trace[s] - rest) / static_cast<double>(read);
    }
    return deviation;
}

} // namespace

std::optional<int> TimeZeroPick::FirstBreak(const std::string& dt1Path, int samples, int traces) {
    if (samples < 1 || traces < 1)
        return std::nullopt;
    std::ifstream in(dt1Path, std::ios::binary);
    const std::vector<double> deviation = Deviations(in, samples, traces);
    if (deviation.empty())
        return std::nullopt;
    const double peak = *std::max_element(deviation.begin(), deviation.end());
    if (!(peak > 0.0))
        return std::nullopt;
    size_t first = 0;
    // Needs no bounds check: the peak is positive and itself meets the limit.
    while (deviation[first] < kRise * peak)
        ++first;
    // Deviations 2, 12, 30, 60, 100 start at 60, step back to 30 and 12, and stop before 2, giving
    // sample 2.
    while (first > 0 && deviation[first - 1] >= peak / 10.0 && deviation[first - 1] < deviation[first])
        --first;
    return static_cast<int>(first) + 1;
}

} // namespace QsfEdit
