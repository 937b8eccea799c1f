#pragma once
// What a raw .DT1 file says about its recording: trace records of a 128-byte header followed by
// 16-bit samples. The first header gives the sample count and the time window; the file size
// must hold a whole number of such records.

#include <string>

namespace QsfEdit {

struct SDt1Info {
    int traces = 0;
    int samples = 0;
    double timeWindowNs = 0.0;
};

class Dt1File {
public:
    static constexpr int kHeaderBytes = 128;

    // False with a message naming the file when it cannot be read or is not a .DT1 recording.
    static bool Probe(const std::string& path, SDt1Info& info, std::string& error);
};

} // namespace QsfEdit
