#pragma once
// Measures how long the program is used: a lowest-priority worker samples the user's last
// input while the main window is in front; short gaps between inputs count as use. Totals are
// kept per version in the application's profile, section "APPCLK", entry "Ver(<version>)".
// The state word is moved without locks: the UI thread only from 1 to -1, the worker to 1
// and back to 0.

#include "karvel/runtime/UsageStats.h"

#include "platform/win/CString.h"
#include "platform/win/CWinThread.h"
#include "platform/win/WinTypes.h"

#include <atomic>

class CUsageClock {
public:
    static constexpr const char* kUnknownVersion = "?, ?, ?, ?";

    CUsageClock() = default;
    CUsageClock(const CUsageClock&) = delete;
    CUsageClock& operator=(const CUsageClock&) = delete;
    // Stops the worker and waits until it has ended.
    ~CUsageClock();

    // 1 starts the worker, another non-zero value asks a running one to stop; returns the
    // state: 0 stopped, 1 running, -1 stop requested.
    int SetState(int request);
    unsigned int GetTotalSeconds(bool includeUnsaved) const;
    void GetStatsText(CString& out) const;

    static UINT ThreadProc(LPVOID clock);
    int Run();
    DWORD GetLastInputTick();
    void AddUsage(unsigned int milliseconds, int thresholdSeconds);
    bool Init();

    const CString& GetVersion() const { return m_version; }
    CUsageStats& Stats() { return m_stats; }

private:
    CString EntryName() const { return CUsageStats::EntryName(m_version); }

    std::atomic<int> m_state{0};
    DWORD m_lastInputTick = 0;
    std::atomic<unsigned int> m_unsavedMs{0};
    std::atomic<CWinThread*> m_thread{nullptr};
    CString m_version;
    CUsageStats m_stats;
};
