/*
 * Checks a raw trace file against the counts a project gives, first by its size on disk and then,
 * once the records are in a block, by the sample count in each header. Both checks return an empty
 * string for agreement and a readable reason otherwise.
 */
#include "karvel/data/Dt1File.h"

#include <cstring>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

// Where a trace header keeps its sample count: a four-byte float.
constexpr int kSamplesOffset = 8;

} // namespace

// Widened to 64 bits before multiplying. For 512 samples and 100 traces: 100 * (128 + 1024) =
// 115200 bytes.
int64_t CDt1File::RecordBytes(int samples, int traces) {
    if (samples < 0 || traces < 0)
        return -1;
    return int64_t{traces} * (kHeaderBytes + 2 * int64_t{samples});
}

CString CDt1File::CheckSize(const char* path, int samples, int traces) {
    struct stat info {};
    if (!path || ::stat(path, &info) != 0)
        return "no such file";
    // A pipe or a device would block the reader or never end.
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    // A negative count gives -1 here, which equals no file size, so it is reported as a mismatch.
    const int64_t expected = RecordBytes(samples, traces);
    if (expected == info.st_size)
        return CString();
    std::ostringstream text;
    text << info.st_size << " bytes, " << (info.st_size < expected ? "fewer" : "more") << " than the "
         << traces << " traces of " << RecordBytes(samples, 1) << " bytes the project names";
    return text.str().c_str();
}

CString CDt1File::CheckHeaders(const BrixDataPtr& block, int first, int last, int samples) {
    const Brix3DDataAxis& view = block.view;
    if (!block.block)
        return "no raw data";
    for (int trace = first; trace <= last; ++trace) {
        // Header words have negative indices on the second axis: 128 bytes are 64 words, so the
        // record starts at word -64. Subtracting each axis's first index turns an index into a
        // distance from the base.
        const char* record =
            view.base + static_cast<ptrdiff_t>(trace - view.axis[0].first) * view.axis[0].stride +
            static_cast<ptrdiff_t>(-kHeaderBytes / 2 - view.axis[1].first) * view.axis[1].stride;
        float named = 0.0f;
        // Copied bytewise because a float inside 16-bit data need not be aligned.
        std::memcpy(&named, record + kSamplesOffset, sizeof named);
        if (named == static_cast<float>(samples))
            continue;
        std::ostringstream text;
        // Counted from one within the checked span: with first 10, index 12 is reported as trace
        // 3.
        text << "trace " << trace - first + 1 << " names " << named << " samples, the project " << samples;
        return text.str().c_str();
    }
    return CString();
}
