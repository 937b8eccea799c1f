/*
 * Writes a recording trace by trace: the constructor opens the file, each writeTrace appends a
 * header and its samples, and close reports whether all of it reached the file.
 */
#include "tools/survey-gen/Dt1Writer.h"

#include <array>
#include <bit>
#include <stdexcept>

namespace SurveyGen {

namespace {

// Shifting the bits out lowest byte first gives the same file on any host: 2.0 is 0x40000000 and
// is stored as 00 00 00 40.
void putFloat(std::array<char, Dt1Writer::headerBytes>& header, int offset, double value) {
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
    for (int i = 0; i < 4; ++i)
        header[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

} // namespace

Dt1Writer::Dt1Writer(const std::string& path, int samples, double intervalNs)
    : m_path(path), m_out(path, std::ios::binary | std::ios::trunc), m_samples(samples),
      m_intervalNs(intervalNs) {
    if (!m_out)
        throw std::runtime_error("cannot create " + path);
}

void Dt1Writer::writeTrace(int traceNumber, double position, double timeOfDay,
                           const std::vector<std::int16_t>& samples) {
    std::array<char, headerBytes> header{};
    putFloat(header, 0, traceNumber);
    putFloat(header, 4, position);
    putFloat(header, 8, m_samples);
    putFloat(header, 20, 2.0);
    putFloat(header, 24, m_samples * m_intervalNs);
    putFloat(header, 28, 1.0);
    putFloat(header, 92, timeOfDay);
    m_out.write(header.data(), header.size());
    std::vector<char> bytes(2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Made unsigned first, so that the shift brings in no sign bits: -2 becomes 0xFFFE, stored
        // as FE FF.
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Dt1Writer::close() {
    // A failed write only marks the stream, and the mark stays, so this one test covers the
    // earlier traces too.
    m_out.close();
    if (m_out.fail())
        throw std::runtime_error("cannot write " + m_path);
}

} // namespace SurveyGen
