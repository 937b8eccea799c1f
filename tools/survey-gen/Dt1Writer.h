#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace SurveyGen {

// Writes a raw GPR file: per trace a 128-byte header, then the samples as signed 16-bit
// little-endian integers. Header (little-endian 32-bit floats at these byte offsets): 0 trace
// number (from 1), 4 position along the line (m), 8 samples per trace, 20 bytes per sample (2),
// 24 time window (ns), 28 stacks (1), 92 time of day (s); every other byte is 0.
class Dt1Writer {
public:
    static constexpr int headerBytes = 128;

    Dt1Writer(const std::string& path, int samples, double intervalNs);

    void writeTrace(int traceNumber, double position, double timeOfDay,
                    const std::vector<std::int16_t>& samples);
    // Flushes and closes; throws when anything failed on the way.
    void close();

private:
    std::string m_path;
    std::ofstream m_out;
    int m_samples;
    double m_intervalNs;
};

} // namespace SurveyGen
