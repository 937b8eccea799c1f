#include "karvel/data/Dt1File.h"

#include <cstring>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// Where a trace header keeps its sample count: a four-byte float.
constexpr int kSamplesOffset = 8;

std::string NameOf(const char* path) {
    const std::string text = path ? path : "";
    const std::size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

int64_t CDt1File::RecordBytes(int samples, int traces) {
    if (samples < 0 || traces < 0)
        return -1;
    return int64_t{traces} * (kHeaderBytes + 2 * int64_t{samples});
}

CString CDt1File::CheckSize(const char* path, int samples, int traces) {
    struct stat info {};
    if (!path || ::stat(path, &info) != 0)
        return ("The raw data file " + NameOf(path) + " cannot be found.").c_str();
    // A pipe or a device would block the reader or never end.
    if (!S_ISREG(info.st_mode))
        return ("The raw data file " + NameOf(path) + " is not a regular file.").c_str();
    const int64_t expected = RecordBytes(samples, traces);
    if (expected == info.st_size)
        return CString();
    return ("The raw data file " + NameOf(path) + " holds " + std::to_string(info.st_size) +
            " bytes, but the project's " + std::to_string(traces) + " traces of " + std::to_string(samples) +
            " samples need " + std::to_string(expected) + " bytes.")
        .c_str();
}

CString CDt1File::CheckHeaders(const BrixDataPtr& block, int first, int last, int samples, const char* path) {
    const Brix3DDataAxis& view = block.view;
    if (!block.block)
        return "No raw data.";
    for (int trace = first; trace <= last; ++trace) {
        const char* record =
            view.base + static_cast<ptrdiff_t>(trace - view.axis[0].first) * view.axis[0].stride +
            static_cast<ptrdiff_t>(-kHeaderBytes / 2 - view.axis[1].first) * view.axis[1].stride;
        float named = 0.0f;
        std::memcpy(&named, record + kSamplesOffset, sizeof named);
        if (named == static_cast<float>(samples))
            continue;
        std::ostringstream text;
        text << "Trace " << trace - first + 1 << " of the raw data file " << NameOf(path) << " has " << named
             << " samples, the project " << samples << ".";
        return text.str().c_str();
    }
    return CString();
}
