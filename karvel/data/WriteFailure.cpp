/*
 * Finds out why a file could not be written by combining the errno with questions to the file
 * system. Reason tests the causes in order, from missing folder to bare system error, and the
 * first that fits gives the sentence; Text puts it below the message and path. HasRoom asks only
 * about free space.
 */
#include "karvel/data/WriteFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Decimal units: 9999 stays in bytes, 12345 becomes "12.3 KB".
std::string Size(double bytes) {
    char text[32];
    if (bytes < 1e4)
        std::snprintf(text, sizeof text, "%.0f bytes", bytes);
    else if (bytes < 1e6)
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

// The largest file this process may write; 0 without a limit.
int64_t FileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return int64_t(limit.rlim_cur);
}

} // namespace

std::string CWriteFailure::Text(const std::string& path, int error, int64_t needed) {
    std::string text = std::string(kMessage) + "\n" + path;
    const std::string reason = Reason(path, error, needed);
    return reason.empty() ? text : text + "\n" + reason;
}

std::string CWriteFailure::Reason(const std::string& path, int error, int64_t needed) {
    std::error_code ec;
    // Made absolute so that a bare file name yields the working folder. Errors go to ec instead of
    // being thrown.
    const fs::path folder = fs::absolute(path, ec).parent_path();
    const std::string named = "The folder " + folder.string();
    if (!fs::is_directory(folder, ec))
        return named + " does not exist.";
    if (::access(folder.c_str(), W_OK) != 0 || error == EACCES || error == EPERM || error == EROFS)
        return named + " cannot be written to.";
    const fs::space_info space = fs::space(folder, ec);
    // Without a known error, free space is compared only when it could be read and the need is
    // known; a failed query holds -1, which would look like a full disk.
    const bool full =
        error == ENOSPC || error == EDQUOT || (!ec && needed > 0 && int64_t(space.available) < needed);
    if (full) {
        std::string text = "The disk of the folder " + folder.string() + " is full";
        if (!ec)
            text += ": it holds " + Size(double(space.available)) + " free";
        return needed > 0 ? text + "; the file needs " + Size(double(needed)) + "." : text + ".";
    }
    // Asked after the disk, so a file too large for both is reported as a full disk.
    const int64_t limit = FileSizeLimit();
    if (error == EFBIG || (limit > 0 && needed > limit)) {
        std::string text = "The file is larger than this system lets a file grow";
        if (limit > 0)
            text += " (" + Size(double(limit)) + ")";
        return needed > 0 ? text + "; it needs " + Size(double(needed)) + "." : text + ".";
    }
    if (error != 0)
        return std::strerror(error) + std::string(".");
    // Neither an errno nor a test explains it; Text then leaves the third line out.
    return {};
}

bool CWriteFailure::HasRoom(const std::string& path, int64_t needed) {
    std::error_code ec;
    const fs::space_info space = fs::space(fs::absolute(path, ec).parent_path(), ec);
    return ec || int64_t(space.available) >= needed;
}
