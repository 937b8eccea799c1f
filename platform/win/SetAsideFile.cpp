/*
 * Moves an earlier file out of the way by rename, so that its contents survive untouched while a
 * new file is written under its name. The constructor does the move, the caller writes and closes
 * the new file, and Keep then commits it. Without a successful Keep the destructor undoes
 * everything.
 */
#include "platform/win/SetAsideFile.h"

#include "platform/win/FileToReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

SetAsideFile::SetAsideFile(const std::string& path) {
    const FileToReplace file = FileToReplace::Of(path);
    m_target = file.target;
    m_mode = file.mode;
    m_error = file.error;
    if (m_error || !file.exists)
        return;
    // Moved onto a name made exclusively beside it.
    const std::string aside = file.MakeBeside();
    if (aside.empty()) {
        m_error = errno ? errno : EEXIST;
        return;
    }
    if (::rename(m_target.c_str(), aside.c_str()) != 0) {
        m_error = errno;
        ::unlink(aside.c_str());
        return;
    }
    m_aside = aside;
    // Held until the new file is kept or the earlier one is back; the lock goes with the process.
    m_hold = ::open(m_aside.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_hold >= 0)
        ::flock(m_hold, LOCK_SH);
}

SetAsideFile::~SetAsideFile() {
    // After a failed constructor the target is still the earlier file, so it must not be deleted
    // here.
    if (!m_kept && !m_error) {
        ::unlink(m_target.c_str());
        if (!m_aside.empty())
            ::rename(m_aside.c_str(), m_target.c_str());
    }
    if (m_hold >= 0)
        ::close(m_hold);
}

int SetAsideFile::Keep() {
    if (m_error)
        return m_error;
    const int fd = ::open(m_target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const bool synced = ::fchmod(fd, m_mode) == 0 && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!synced)
        return error;
    if (!m_aside.empty())
        ::unlink(m_aside.c_str());
    m_kept = true;
    return 0;
}
