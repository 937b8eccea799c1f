/*
 * Checks Win32-style events, worker threads and the tick count. The event tests use short or zero
 * timeouts to read an event's state without blocking for long, and the thread test uses an event
 * to learn that its worker has reported.
 */
#include "platform/win/CWinThread.h"
#include "platform/win/WinEvent.h"
#include "platform/win/WinTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/resource.h>
#include <unistd.h>

TEST(WinEvent, ManualResetStaysSetAndAutoResetReleasesOnce) {
    // The second argument selects manual reset and the third the initial state.
    HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(manual, 1), WAIT_TIMEOUT);
    SetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    ResetEvent(manual);
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
    CloseHandle(manual);

    HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    // The first wait succeeds and consumes the signal, so the next one times out.
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);
    CloseHandle(automatic);
}

TEST(WinEvent, SameNameIsSameEvent) {
    HANDLE a = CreateEvent(nullptr, TRUE, FALSE, "KarvelBusy");
    HANDLE b = CreateEvent(nullptr, TRUE, FALSE, "KarvelBusy");
    SetEvent(a);
    EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
    CloseHandle(a);
    CloseHandle(b);
    // With both handles closed the name starts afresh: the signal set through a is gone.
    HANDLE c = CreateEvent(nullptr, TRUE, FALSE, "KarvelBusy");
    EXPECT_EQ(WaitForSingleObject(c, 0), WAIT_TIMEOUT);
    CloseHandle(c);
}

namespace {

struct ThreadProbe {
    HANDLE done;
    // Lies below the nice range of -20 to 19, so a value that was not stored fails the comparison.
    std::atomic<int> nice{-100};
};

UINT Probe(LPVOID param) {
    auto* probe = static_cast<ThreadProbe*>(param);
    // On Linux a thread id here gives that thread's own nice value. It is stored before the event
    // is set, because the test reads it once the wait returns.
    probe->nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    SetEvent(probe->done);
    return 0;
}

} // namespace

TEST(CWinThread, LowestPriorityWorkerRunsNicer) {
    ThreadProbe probe;
    probe.done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const int ownNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    ASSERT_NE(AfxBeginThread(Probe, &probe, THREAD_PRIORITY_LOWEST), nullptr);
    ASSERT_EQ(WaitForSingleObject(probe.done, 5000), WAIT_OBJECT_0);
    EXPECT_GT(probe.nice.load(), ownNice);
    CloseHandle(probe.done);
    // Let the worker finish deleting its thread object.
    Sleep(20);
}

TEST(WinTime, TickCountAdvances) {
    const DWORD start = GetTickCount();
    Sleep(15);
    EXPECT_GE(GetTickCount() - start, 15u);
}
