/*
 * Works out which file a write will really replace, whether that is allowed and which permissions
 * the new file takes, and can create the temporary file for it. Of reports a refusal in `error`,
 * to be checked before MakeBeside is used.
 */
#include "platform/win/FileToReplace.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

FileToReplace FileToReplace::Of(const std::string& path) {
    FileToReplace file;
    if (path.empty()) {
        file.error = ENOENT;
        return file;
    }
    std::error_code error;
    // Accepts a path whose last parts do not exist yet.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path), error);
    file.target = error ? path : resolved.string();
    struct stat old {};
    if (::stat(file.target.c_str(), &old) != 0) {
        // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        file.mode = 0666 & ~mask;
        return file;
    }
    file.exists = true;
    if (!S_ISREG(old.st_mode)) {
        file.error = EINVAL;
        return file;
    }
    // Permission bits decide, not access() alone: a privileged user could otherwise replace a
    // file that its owner marked read-only.
    constexpr mode_t anyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if ((old.st_mode & anyWrite) == 0 || ::access(file.target.c_str(), W_OK) != 0) {
        file.error = EACCES;
        return file;
    }
    file.mode = old.st_mode & 07777;
    return file;
}

std::string FileToReplace::MakeBeside() const {
    const fs::path at(target);
    // In the target's own folder, so that a later rename stays on one file system.
    std::string pattern = (at.parent_path() / ("." + at.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return {};
    if (::close(fd) != 0) {
        // unlink may change errno, so the error from close is kept.
        const int error = errno;
        ::unlink(pattern.c_str());
        errno = error;
        return {};
    }
    return pattern;
}
