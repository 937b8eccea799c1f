#pragma once
// What a raw .DT1 file says about its recording: trace records of a 128-byte header followed by
// 16-bit samples. The first header gives a sample count and a time window (neither is always
// right in real files); the file size must hold a whole number of records.

#include <cstdint>
#include <optional>
#include <string>

namespace QsfEdit {

struct SDt1Info {
    std::uintmax_t bytes = 0;
    std::optional<int> headerSamples;     // nothing when the header's word is no sample count
    std::optional<double> headerWindowNs; // nothing when the header's word is no time window
    std::string modifiedDate;             // YYYY-MM-DD, local time of the last change
};

class Dt1File {
public:
    static constexpr int kHeaderBytes = 128;

    // False with a message naming the file when it is not a regular file, cannot be read or is
    // not a recording of 16-bit samples.
    static bool Probe(const std::string& path, SDt1Info& info, std::string& error);
    // The number of traces of `samples` samples that the file holds; nothing when its size is
    // not a whole number of them.
    static std::optional<int> Traces(const SDt1Info& info, int samples);
};

} // namespace QsfEdit
