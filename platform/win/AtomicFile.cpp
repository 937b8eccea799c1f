/*
 * Fills a separate file and renames it over the target, so a reader finds either the old contents
 * or the new. The constructor settles the target, its mode and the new file; Commit sets the mode,
 * flushes and renames, in that order. m_part is non-empty only while there is a new file to
 * remove, and an error kept in m_error stops a later Commit.
 */
#include "platform/win/AtomicFile.h"

#include "platform/win/FileToReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A result of 0
// sets no errno, hence the EIO.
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

} // namespace

AtomicFile::AtomicFile(const std::string& path) {
    const FileToReplace file = FileToReplace::Of(path);
    m_target = file.target;
    m_mode = file.mode;
    m_error = file.error;
    if (m_error)
        return;
    m_part = file.MakeBeside();
    if (m_part.empty())
        m_error = errno ? errno : EEXIST;
}

AtomicFile::~AtomicFile() {
    if (!m_part.empty())
        ::unlink(m_part.c_str());
}

// Takes the errno by value because unlink may change it. A 0 becomes EIO, so a failure is never
// returned as success.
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
    // Saved before close can overwrite it.
    const int error = errno;
    if (::close(fd) != 0 && synced)
        return Fail(errno);
    if (!synced)
        return Fail(error);
    if (::rename(m_part.c_str(), m_target.c_str()) != 0)
        return Fail(errno);
    // The name is gone after the rename; clearing it keeps the destructor from unlinking.
    m_part.clear();

    // Make the rename itself durable.
    const int dir = ::open(fs::path(m_target).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place, so trouble here is not reported as a failure.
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
