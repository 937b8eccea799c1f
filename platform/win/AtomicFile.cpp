#include "platform/win/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file that is replaced: through symbolic links, so that a link stays a link.
fs::path ResolveTarget(const std::string& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
    return error ? fs::path(path) : resolved;
}

// A new file named after `pattern`, its trailing X's replaced by letters and digits; the
// descriptor, or -1 with errno.
int CreateUnique(std::string& pattern) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const size_t first = pattern.find_last_not_of('X') + 1;
    std::random_device random;
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = first; i < pattern.size(); ++i)
            pattern[i] = letters[pick(random)];
        const int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

AtomicFile::AtomicFile(const std::string& path, bool sameLength) {
    if (path.empty()) {
        m_error = ENOENT;
        return;
    }
    const fs::path target = ResolveTarget(path);
    m_target = target.string();

    // Permission bits decide, not access(): a privileged user could otherwise replace a file
    // that its owner marked read-only.
    mode_t mode = 0666;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            m_error = EINVAL;
            return;
        }
        if ((old.st_mode & anyWrite) == 0 || ::access(target.c_str(), W_OK) != 0) {
            m_error = EACCES;
            return;
        }
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    m_mode = mode;

    // Created exclusively: never a file of the user's that happens to bear the name.
    const std::string name = target.filename().string();
    const bool hidden = sameLength && name.size() >= 2;
    std::string pattern =
        (target.parent_path() / ("." + (hidden ? std::string(name.size() - 1, 'X') : name + ".XXXXXX")))
            .string();
    const int fd = CreateUnique(pattern);
    if (fd < 0) {
        m_error = errno ? errno : EEXIST;
        return;
    }
    m_part = pattern;
    if (::close(fd) != 0)
        Fail(errno);
}

AtomicFile::~AtomicFile() {
    if (!m_part.empty())
        ::unlink(m_part.c_str());
}

int AtomicFile::Fail(int error) {
    if (!m_part.empty())
        ::unlink(m_part.c_str());
    m_part.clear();
    m_error = error ? error : EIO;
    return m_error;
}

int AtomicFile::Commit() {
    if (m_error)
        return m_error;
    // The mode now: a writer may have made the file anew under the name.
    const int fd = ::open(m_part.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    const bool synced = ::fchmod(fd, m_mode) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 && synced)
        return Fail(errno);
    if (!synced)
        return Fail(error);
    if (::rename(m_part.c_str(), m_target.c_str()) != 0)
        return Fail(errno);
    m_part.clear();

    // Make the rename itself durable.
    const int dir = ::open(fs::path(m_target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

int AtomicFile::Write(const std::string& path, const std::string& bytes) {
    AtomicFile file(path);
    if (file.Error())
        return file.Error();
    const int fd = ::open(file.Path().c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return file.Fail(errno);
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    if (::close(fd) != 0 && written)
        return file.Fail(errno);
    if (!written)
        return file.Fail(error);
    return file.Commit();
}
