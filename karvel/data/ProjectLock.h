#pragma once
// Keeps a second running copy of the program off a project that one copy has open: both would
// share its temporary level files, and the last to close would overwrite the other's settings.
// The lock is a file beside those temporary files, held with an OS lock (flock) while the
// project is open and naming its holder's process. The OS drops the lock when its holder ends,
// however it ends, so a file left behind by a crash locks nothing.

#include <string>

class CProjectLock {
public:
    enum class EResult {
        held,          // this process holds the lock now
        heldElsewhere, // another open file holds it: another copy has the project open
        unavailable,   // no lock can be made there (a read-only folder): nobody can be told apart
    };

    CProjectLock() = default;
    CProjectLock(const CProjectLock&) = delete;
    CProjectLock& operator=(const CProjectLock&) = delete;
    ~CProjectLock() { Release(); }

    // Takes the project's lock, giving up one held before.
    EResult Acquire(const std::string& projectPath);
    // Removes the file and drops the lock; nothing when none is held.
    void Release();
    // After heldElsewhere: the process that the lock file names; 0 when it names none.
    int GetHolder() const { return m_holder; }

    static std::string LockPath(const std::string& projectPath);

private:
    int m_fd = -1;
    std::string m_path;
    int m_holder = 0;
};
