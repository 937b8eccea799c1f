#include "karvel/data/ProjectLock.h"

#include "karvel/data/ProjectTempPath.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder removes the file before it drops the lock, so the file opened may be gone by the
// time its lock is had: only a lock on the file that the path still names counts.
bool NamesFile(const std::string& path, int fd) {
    struct stat byPath {};
    struct stat byFd {};
    return ::stat(path.c_str(), &byPath) == 0 && ::fstat(fd, &byFd) == 0 && byPath.st_dev == byFd.st_dev &&
           byPath.st_ino == byFd.st_ino;
}

int ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    return got > 0 ? std::atoi(text) : 0;
}

void WriteHolder(int fd) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%d\n", int(::getpid()));
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text, size_t(length), 0) == length)
        ::fsync(fd);
}

} // namespace

std::string CProjectLock::LockPath(const std::string& projectPath) {
    const SProjectTempPath temp = ProjectTempPath(projectPath);
    return temp.folder + "/" + temp.name + ".lock";
}

CProjectLock::EResult CProjectLock::Acquire(const std::string& projectPath) {
    Release();
    m_path = LockPath(projectPath);
    m_holder = 0;
    std::error_code ignored;
    std::filesystem::create_directory(std::filesystem::path(m_path).parent_path(), ignored);
    // A few rounds: each one lost means a holder removed the file meanwhile.
    for (int round = 0; round < 5; ++round) {
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return EResult::unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            m_holder = busy ? ReadHolder(fd) : 0;
            ::close(fd);
            return busy ? EResult::heldElsewhere : EResult::unavailable;
        }
        if (NamesFile(m_path, fd)) {
            WriteHolder(fd);
            m_fd = fd;
            return EResult::held;
        }
        ::close(fd);
    }
    return EResult::unavailable;
}

void CProjectLock::Release() {
    if (m_fd < 0)
        return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}
