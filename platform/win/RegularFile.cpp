#include "platform/win/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The open flags of an fopen mode, without truncation (done once the file is known to be
// regular); -1 for a mode fopen refuses.
int OpenFlags(const char* mode) {
    const bool update = std::strchr(mode, '+') != nullptr;
    const int access = update ? O_RDWR : (mode[0] == 'r' ? O_RDONLY : O_WRONLY);
    const int exclusive = std::strchr(mode, 'x') ? O_EXCL : 0;
    switch (mode[0]) {
    case 'r':
        return access;
    case 'w':
        return access | O_CREAT | exclusive;
    case 'a':
        return access | O_CREAT | O_APPEND | exclusive;
    default:
        return -1;
    }
}

} // namespace

FILE* RegularFile::Open(const char* path, const char* mode) {
    const int flags = path && mode ? OpenFlags(mode) : -1;
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    // Without O_NONBLOCK the open of a pipe waits for its other end.
    const int fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        // A pipe without a reader refuses a writer at once; it is no regular file either.
        if (errno == ENXIO)
            errno = EINVAL;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    const int status = ::fcntl(fd, F_GETFL);
    FILE* file = nullptr;
    if (status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0 &&
        (mode[0] != 'w' || ::ftruncate(fd, 0) == 0))
        file = ::fdopen(fd, mode);
    if (!file) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

std::string RegularFile::Refusal(int error) {
    return error == EINVAL ? "Not a regular file" : std::strerror(error);
}
