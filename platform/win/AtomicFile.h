#pragma once
// Replaces a file's contents whole or not at all: the bytes go into a new file beside it, under
// a name of its own, which is flushed to disk and then renamed over the old one. The old file's
// permission bits stay; a symbolic link stays a link to the file it names.
//
// Whole bytes go through Write. A writer that needs a name (a stream, a library that opens the
// file itself) writes to Path() and then calls Commit(); until then the old file is untouched.

#include <string>

class AtomicFile {
public:
    // Reserves the new file beside `path`: Error() says why when it could not.
    explicit AtomicFile(const std::string& path);
    // The new file goes unless it replaced the old one.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // 0, or the errno of the failure: EACCES for a file that is read-only by its permission bits
    // or for the user.
    int Error() const { return m_error; }
    // The new file, empty and created as the old one's replacement; empty when none was made.
    const std::string& Path() const { return m_part; }
    // The new file, closed by its writer, becomes the file: 0 or the errno of the failure, which
    // leaves the old file as it was and nothing new.
    int Commit();

    // 0 written; otherwise the errno of the failure, as for Error() and Commit().
    static int Write(const std::string& path, const std::string& bytes);

private:
    int Fail(int error);

    std::string m_target;
    std::string m_part;
    unsigned m_mode = 0;
    int m_error = 0;
};
