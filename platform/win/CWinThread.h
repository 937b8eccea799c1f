#pragma once
// The framework's worker thread. The thread object deletes itself when its function returns
// (auto-delete); the lowest priorities run the thread at the weakest scheduling niceness.

#include "platform/win/WinTypes.h"

#include <atomic>

using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr DWORD CREATE_SUSPENDED = 0x4;

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    virtual ~CWinThread() = default;

    bool CreateThread(DWORD flags = 0);
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_priority; }
    DWORD ExitCode() const { return m_exitCode; }

private:
    void Start();

    AFX_THREADPROC m_proc;
    LPVOID m_param;
    int m_priority = THREAD_PRIORITY_NORMAL;
    std::atomic<bool> m_started{false};
    DWORD m_exitCode = 0;
};

// Starts `proc(param)` on a new thread; null when the thread cannot be made.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0, void* security = nullptr);
