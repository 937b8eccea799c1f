/*
 * Copies data blocks in memory, moves their raw bytes to and from files, and sets up views on
 * trace records. Load and save work on the block's bytes as they lie in memory, so a file is
 * meaningful only with the same layout. Both check the request against the end of the block before
 * touching its bytes. Results are counted relative to the requested size, which lets a caller tell
 * a short file from a longer one.
 */
#include "karvel/data/BrixFileData.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Axis bounds are inclusive, hence the + 1; the product is formed in 64 bits.
int64_t ViewBytes(const Brix3DDataAxis& view) {
    int64_t bytes = view.elementSize;
    for (const BrixAxisRange& axis : view.axis)
        bytes *= int64_t{axis.last} - axis.first + 1;
    return bytes;
}

// Bytes that lie in the block from the given address on; a request past them is refused.
int64_t BytesLeft(const BrixDataPtr* p, const char* from) {
    return p->block->buffer + p->block->bytes - from;
}

constexpr int kHeaderBytes = 128;
constexpr int kHeaderValues = 26; // four-byte values at the start of a trace header

} // namespace

int BrixDuplicate(BrixDataPtr* target, const BrixDataPtr* source) {
    if (!target || !source || !source->block)
        return 0;
    const Brix3DDataAxis& full = source->block->full;
    if (!BrixAllocRange(target, full.elementSize, full.axis[0].first, full.axis[0].last, full.axis[1].first,
                        full.axis[1].last, full.axis[2].first, full.axis[2].last, 0))
        return 0;
    std::memcpy(target->block->buffer, source->block->buffer, static_cast<size_t>(source->block->bytes));
    // The copy keeps the source's layout, whatever strides the source block was given.
    const auto rebase = [&](Brix3DDataAxis view) {
        // Keeps the distance from the buffer's start, so the copied view points into the target's
        // block and not into the source's.
        view.base = target->block->buffer + (view.base - source->block->buffer);
        return view;
    };
    target->block->full = rebase(full);
    target->view = target->block->full;
    const Brix3DDataAxis view = rebase(source->view);
    BrixSetAxis(target, &view, 0);
    BrixSeek(target, source->i, source->j, source->k);
    return 1;
}

// Asked for 1000 bytes, a file of 600 gives -400 and one of 1200 gives 200. openError tells only
// of a failed open; a folder, for instance, leaves it 0 and gives -bytes.
int BrixLoadFile(BrixDataPtr* p, const char* path, int bytes, int* openError) {
    if (!p || !p->block)
        return -bytes;
    if (bytes == 0)
        bytes = static_cast<int>(ViewBytes(p->view));
    char* at = p->element ? p->element : p->view.base;
    // Not blocking on a pipe's open; only a regular file is read.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (openError)
        *openError = fd < 0 ? errno : 0;
    if (fd < 0)
        return -bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || bytes > BytesLeft(p, at)) {
        ::close(fd);
        return -bytes;
    }
    int64_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::read(fd, at + done, static_cast<size_t>(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return -bytes;
        }
        // End of the file; what was read so far stays in the block.
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    if (done < bytes)
        return static_cast<int>(done - bytes);
    // A file 4 GiB longer than asked is still longer, never "exactly".
    return static_cast<int>(std::clamp<int64_t>(info.st_size - bytes, INT_MIN, INT_MAX));
}

int BrixSaveFile(const BrixDataPtr* p, const char* path, int bytes) {
    if (!p || !p->block)
        return -bytes;
    if (bytes == 0)
        bytes = static_cast<int>(ViewBytes(p->view));
    const char* from = p->view.base;
    if (bytes > BytesLeft(p, from))
        return -bytes;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -bytes;
    int64_t done = 0;
    int error = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    while (done < bytes) {
        const ssize_t n = ::write(fd, from + done, static_cast<size_t>(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno; EIO stands in for it and ends the loop.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // Some write errors show up only at close, so it counts as well, but an earlier error is kept
    // as the cause.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return 0;
    // The caller tells why.
    errno = error;
    return -bytes;
}

int BrixTraceView(BrixDataPtr* view, char letter, const BrixDataPtr* record) {
    if (!view || !record || !record->block)
        return 0;
    const BrixAxisRange& words = record->view.axis[0];
    const int64_t recordBytes = std::llabs(int64_t{words.stride} * (int64_t{words.last} - words.first + 1));
    // The header and at least one 16-bit sample must fit.
    if (recordBytes < kHeaderBytes + 2)
        return 0;
    BrixShare(view, record);
    // A record of 1128 bytes holds 500 samples, so the last index is 499.
    const auto last = static_cast<int32_t>((recordBytes - kHeaderBytes) / 2 - 1);
    BrixAxisRange& axis = view->view.axis[0];
    switch (letter) {
    case 'A':
        // Index -64 is the record's first word, which puts index 0 on the first sample, the same
        // numbering as in 'T', where the base itself moves past the header.
        axis = {2, -kHeaderBytes / 2, last};
        break;
    case 'H':
        axis = {4, 0, kHeaderValues - 1};
        break;
    case 'T':
        view->view.base += kHeaderBytes;
        axis = {2, 0, last};
        break;
    default:
        return 0;
    }
    BrixSeekEnd(view, -1);
    return 1;
}
