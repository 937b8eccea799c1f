/*
 * Turns the gaps between the user's inputs into seconds of use. SetState fills in the version and
 * the histogram through Init before it starts the worker; Run then samples the last input, counts
 * each gap in the histogram and hands those within the threshold to AddUsage, which writes whole
 * seconds to the profile in portions. To stop, SetState moves the state from 1 to -1, and Run
 * leaves its loop, saves what is left and sets 0.
 */
#include "karvel/runtime/UsageClock.h"

#include "karvel/runtime/VersionInfo.h"

#include "platform/win/CWinAppBase.h"
#include "platform/win/DesktopProvider.h"
#include "platform/win/WinTime.h"

namespace {

constexpr const char* kSection = "APPCLK";

} // namespace

CUsageClock::~CUsageClock() {
    // A worker that was started but has not yet entered its loop still holds the clock, so
    // waiting for state 0 alone is not enough.
    while (SetState(-1) != 0 || m_thread.load() != nullptr)
        SwitchToThread();
}

bool CUsageClock::Init() {
    if (!CWinAppBase::Current())
        return false;
    m_lastInputTick = GetTickCount();
    m_version = kUnknownVersion;
    CVersionInfo info;
    CString productVersion;
    // Index 10 is "ProductVersion"; results above 0 are only warnings, so the text is still used.
    if (info.Load() >= 0 && info.GetString(10, productVersion))
        m_version = productVersion;
    m_stats.Load(m_version);
    return true;
}

int CUsageClock::SetState(int request) {
    // An empty version means that Init has not succeeded yet; without an application the clock
    // cannot start.
    if (m_version.IsEmpty() && !Init())
        return m_state;
    const int state = m_state;
    if (request == 0 || request == state)
        return state;
    if (request == 1) {
        if (!m_thread.load())
            m_thread = AfxBeginThread(ThreadProc, this, THREAD_PRIORITY_LOWEST);
        return m_state;
    }
    int running = 1;
    // Only a running worker is asked to stop: in state 0 the exchange fails and the state stays as
    // it is.
    m_state.compare_exchange_strong(running, -1);
    return m_state;
}

UINT CUsageClock::ThreadProc(LPVOID clock) {
    return static_cast<UINT>(static_cast<CUsageClock*>(clock)->Run());
}

int CUsageClock::Run() {
    m_state = 1;
    DWORD previous = m_lastInputTick;
    const CUsageStats::SPair* pairs = nullptr;
    m_stats.GetBins(&pairs);
    const int threshold = pairs ? pairs[0].first : 0;
    // A damaged stored interval must not stall the stop request.
    const DWORD interval = pairs && pairs[0].second > 0 ? static_cast<DWORD>(pairs[0].second) : 1;
    while (m_state == 1) {
        const DWORD current = GetLastInputTick();
        if (current != previous) {
            // Unsigned subtraction keeps the gap right when the tick count wraps past zero.
            const DWORD gap = current - previous;
            if (m_stats.AddGap(gap, false) == 0)
                AddUsage(gap, threshold);
            previous = current;
        }
        Sleep(interval);
    }
    // Saves the histogram; the zero threshold then makes AddUsage write the remaining whole
    // seconds at once.
    m_stats.AddGap(0, true);
    AddUsage(0, 0);
    m_thread = nullptr;
    m_state = 0;
    return 0;
}

DWORD CUsageClock::GetLastInputTick() {
    const CWinAppBase* app = CWinAppBase::Current();
    HWND mainWindow = app ? app->GetMainWindowHandle() : nullptr;
    if (!mainWindow)
        return m_lastInputTick;
    HWND compared = mainWindow;
    const HWND foreground = GetForegroundWindow();
    if (foreground != mainWindow && IsWindow(mainWindow))
        compared = GetTopWindow(mainWindow);
    LASTINPUTINFO info{sizeof(LASTINPUTINFO), 0};
    // While another window is in front the old tick is returned, so the absence shows up later as
    // one long gap.
    if (foreground == compared && GetLastInputInfo(&info))
        m_lastInputTick = info.dwTime;
    return m_lastInputTick;
}

void CUsageClock::AddUsage(unsigned int milliseconds, int thresholdSeconds) {
    const unsigned int unsaved = m_unsavedMs += milliseconds;
    const unsigned int whole = unsaved / 1000;
    if (static_cast<long long>(whole) < thresholdSeconds)
        return;
    CWinAppBase* app = CWinAppBase::Current();
    if (app)
        app->WriteProfileInt(kSection, EntryName(), static_cast<int>(GetTotalSeconds(false) + whole));
    // Only whole seconds are taken off: with threshold 5, 5300 ms writes 5 s and keeps 300 ms.
    m_unsavedMs -= whole * 1000;
}

unsigned int CUsageClock::GetTotalSeconds(bool includeUnsaved) const {
    const CWinAppBase* app = CWinAppBase::Current();
    const unsigned int stored = app ? app->GetProfileInt(kSection, EntryName(), 0) : 0;
    return includeUnsaved ? stored + m_unsavedMs / 1000 : stored;
}

void CUsageClock::GetStatsText(CString& out) const {
    m_stats.Format(out);
}
