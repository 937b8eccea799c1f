#pragma once
// Keeps an earlier file aside, under a hidden name of its own beside it, while a writer that
// records in the file the name it writes under (so cannot write under another name and be
// renamed) makes the new file under the name itself. Unless the new file is kept, it goes and
// the earlier one comes back. The same permission rules as AtomicFile's.

#include <string>

class SetAsideFile {
public:
    // Sets the earlier file at `path` aside, when there is one: Error() says why when it could
    // not. A symbolic link stays a link: the file it names is set aside.
    explicit SetAsideFile(const std::string& path);
    // Unless kept: the new file goes and the earlier one comes back.
    ~SetAsideFile();
    SetAsideFile(const SetAsideFile&) = delete;
    SetAsideFile& operator=(const SetAsideFile&) = delete;

    // 0, or the errno of the failure: EACCES for a file that is read-only by its permission bits
    // or for the user.
    int Error() const { return m_error; }
    // The path to write the new file under.
    const std::string& Path() const { return m_target; }
    // The new file, closed by its writer, is complete: it takes the earlier file's permission
    // bits and the earlier file goes. 0 or the errno of the failure, which brings the earlier
    // file back.
    int Keep();

private:
    std::string m_target;
    std::string m_aside;
    int m_hold = -1;
    unsigned m_mode = 0;
    int m_error = 0;
    bool m_kept = false;
};
