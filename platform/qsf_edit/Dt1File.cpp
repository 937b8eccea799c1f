#include "platform/qsf_edit/Dt1File.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace QsfEdit {

namespace {

// Header words, each a little-endian 32-bit float.
constexpr int kSamplesWord = 2;
constexpr int kBytesPerSampleWord = 5;
constexpr int kTimeWindowWord = 6;
constexpr int kMaxSamples = 1000000;
constexpr int kMaxTraces = 100000000;

float HeaderWord(const std::array<unsigned char, Dt1File::kHeaderBytes>& header, int word) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | header[4 * word + i];
    return std::bit_cast<float>(bits);
}

bool IsWholeNumber(float value, int low, int high) {
    return std::isfinite(value) && value >= static_cast<float>(low) && value <= static_cast<float>(high) &&
           value == std::floor(value);
}

} // namespace

bool Dt1File::Probe(const std::string& path, SDt1Info& info, std::string& error) {
    std::error_code code;
    const auto size = std::filesystem::file_size(path, code);
    std::ifstream in(path, std::ios::binary);
    if (code || !in) {
        error = "Cannot read " + path + ".";
        return false;
    }
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        error = path + " holds no complete trace.";
        return false;
    }
    const float samples = HeaderWord(header, kSamplesWord);
    const float bytesPerSample = HeaderWord(header, kBytesPerSampleWord);
    const float window = HeaderWord(header, kTimeWindowWord);
    if (!IsWholeNumber(samples, 1, kMaxSamples) || bytesPerSample != 2.0f || !std::isfinite(window) ||
        window <= 0.0f) {
        error = path + " is not a .DT1 recording of 16-bit samples (its first trace header is not readable).";
        return false;
    }
    const auto record = static_cast<std::uintmax_t>(kHeaderBytes + 2 * static_cast<int>(samples));
    if (size % record != 0 || size / record > static_cast<std::uintmax_t>(kMaxTraces)) {
        error = path + " does not hold whole traces of " + std::to_string(static_cast<int>(samples)) +
                " samples (the file is cut short or damaged).";
        return false;
    }
    if (size / record < 2) {
        error = path + " holds fewer than two traces: a line needs at least two.";
        return false;
    }
    info.samples = static_cast<int>(samples);
    info.traces = static_cast<int>(size / record);
    info.timeWindowNs = window;
    return true;
}

} // namespace QsfEdit
