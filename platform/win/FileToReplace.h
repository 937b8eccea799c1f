#pragma once
// The file that a new one is to replace, and whether it may be: the rule shared by AtomicFile and
// SetAsideFile.

#include <string>

struct FileToReplace {
    // Through symbolic links, so that a link stays a link.
    std::string target;
    // The permission bits the new file takes: the old file's, or the default ones.
    unsigned mode = 0;
    // 0, ENOENT for an empty path, EINVAL for no regular file, EACCES for a file read-only by its
    // permission bits or for the user.
    int error = 0;
    bool exists = false;

    static FileToReplace Of(const std::string& path);
    // A new empty file beside the target under a hidden name made exclusively, never a file of
    // the user's; its path, or empty with errno set.
    std::string MakeBeside() const;
};
