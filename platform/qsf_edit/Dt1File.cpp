/*
 * Reads the first trace header of a recording and combines it with the size of the file. Probe
 * refuses a file that cannot hold 16-bit traces, but a sample count or time window that makes no
 * sense is only left empty and the probe still succeeds. Traces then works from the stored size
 * and a sample count that the caller chooses, so several counts can be tried after one Probe
 * without reading the file again.
 */
#include "platform/qsf_edit/Dt1File.h"

#include <array>
#include <bit>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

// Header words, each a little-endian 32-bit float.
constexpr int kSamplesWord = 2;
constexpr int kBytesPerSampleWord = 5;
constexpr int kTimeWindowWord = 6;
constexpr int kMaxSamples = 1000000;
constexpr int kMaxTraces = 100000000;

// Puts the bytes together from the highest down, so the result does not depend on the machine's
// byte order. Word 2 lies in bytes 8 to 11, and byte 11 is taken first.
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

std::string ModifiedDate(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    // localtime_r fills the caller's own buffer, where localtime would share one between threads.
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

bool Dt1File::Probe(const std::string& path, SDt1Info& info, std::string& error) {
    info = SDt1Info();
    std::error_code code;
    // Only a regular file: a FIFO given or found as a recording would block the read for ever.
    if (fs::exists(path, code) && !fs::is_regular_file(path, code)) {
        error = path + " is not a regular file (a pipe, a device or a folder): it cannot be a recording.";
        return false;
    }
    // file_size clears code when it succeeds, so the test below judges this call and not the
    // earlier exists.
    const auto size = fs::file_size(path, code);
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
    if (HeaderWord(header, kBytesPerSampleWord) != 2.0f) {
        error = path + " is not a .DT1 recording of 16-bit samples (its first trace header is not readable).";
        return false;
    }
    const float samples = HeaderWord(header, kSamplesWord);
    const float window = HeaderWord(header, kTimeWindowWord);
    info.bytes = size;
    if (IsWholeNumber(samples, 1, kMaxSamples))
        info.headerSamples = static_cast<int>(samples);
    if (std::isfinite(window) && window > 0.0f)
        info.headerWindowNs = window;
    info.modifiedDate = ModifiedDate(path);
    return true;
}

std::optional<int> Dt1File::Traces(const SDt1Info& info, int samples) {
    if (samples < 1 || samples > kMaxSamples)
        return std::nullopt;
    // With 500 samples a record takes 128 + 1000 = 1128 bytes: a file of 112800 bytes holds 100
    // traces, and one of 112801 bytes gives nothing.
    const auto record = static_cast<std::uintmax_t>(kHeaderBytes + 2 * samples);
    if (info.bytes % record != 0 || info.bytes / record > static_cast<std::uintmax_t>(kMaxTraces))
        return std::nullopt;
    return static_cast<int>(info.bytes / record);
}

} // namespace QsfEdit
