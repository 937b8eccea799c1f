/*
 * Runs a worker function on a detached std::thread and lets the object delete itself afterwards.
 * AfxBeginThread stores the priority, then starts the thread unless it is to be suspended; in that
 * case no system thread exists until ResumeThread. Once started, the object belongs to its thread,
 * and a caller's pointer is good only until the function returns.
 */
#include "platform/win/CWinThread.h"

#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Priorities below normal map to a higher niceness of the calling thread alone.
void ApplyPriority(int priority) {
    // For example, -1 gives niceness 5, -2 gives 15 and -15 gives 19.
    int nice = 0;
    if (priority <= THREAD_PRIORITY_IDLE)
        nice = 19;
    else if (priority <= THREAD_PRIORITY_LOWEST)
        nice = 15;
    else if (priority < THREAD_PRIORITY_NORMAL)
        nice = 5;
    if (nice > 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice);
}

} // namespace

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_proc(proc), m_param(param) {}

bool CWinThread::CreateThread(DWORD flags) {
    if (flags & CREATE_SUSPENDED)
        return true;
    return ResumeThread() != static_cast<DWORD>(-1);
}

DWORD CWinThread::ResumeThread() {
    // The exchange lets one caller start the thread, so the function cannot run twice.
    if (m_started.exchange(true))
        return 0;
    try {
        std::thread([this] { Start(); }).detach();
    } catch (const std::system_error&) {
        // Reopens the start, so the call can be repeated after a failure.
        m_started = false;
        return static_cast<DWORD>(-1);
    }
    return 1;
}

BOOL CWinThread::SetThreadPriority(int priority) {
    // Takes effect only if set before Start reads it.
    m_priority = priority;
    return TRUE;
}

void CWinThread::Start() {
    ApplyPriority(m_priority);
    m_exitCode = m_proc(m_param);
    delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT, DWORD flags, void*) {
    if (!proc)
        return nullptr;
    auto* thread = new CWinThread(proc, param);
    thread->SetThreadPriority(priority);
    if (!thread->CreateThread(flags)) {
        delete thread;
        return nullptr;
    }
    return thread;
}
