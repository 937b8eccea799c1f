/*
 * Tests the count of program use: a histogram of the gaps between inputs, and a clock that adds up
 * used time and stores both in the application's profile. The clock's worker samples the last
 * input tick from the desktop provider, so the tests move a scripted tick and foreground window
 * and poll until the worker has noticed. The application object and provider must exist before a
 * clock does, and a clock must be destroyed before its stored results are final.
 */
#include "common/TempHome.h"

#include "karvel/runtime/UsageClock.h"
#include "karvel/runtime/UsageStats.h"

#include "platform/win/CWinAppBase.h"
#include "platform/win/DesktopProvider.h"
#include "platform/win/WinTime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// Entry name used in both profile sections, joined from adjacent string literals at compile time.
const char* const kEntry = "Ver(" KARVEL_VERSION ")";
// Made-up handles that are only compared, never used as real windows.
const HWND kMainWindow = reinterpret_cast<HWND>(0x100);
const HWND kChildWindow = reinterpret_cast<HWND>(0x101);
const HWND kOtherProgram = reinterpret_cast<HWND>(0x200);

class ScriptedDesktop : public IDesktopProvider {
public:
    HWND ForegroundWindow() override { return foreground.load(); }
    bool IsWindow(HWND window) override { return window == kMainWindow && mainExists; }
    HWND TopChild(HWND window) override { return window == kMainWindow ? kChildWindow : nullptr; }
    DWORD LastInputTick() override { return lastInput.load(); }
    SHORT KeyState(int) override { return 0; }

    // Atomic because the test changes these while the clock's worker thread reads them.
    std::atomic<HWND> foreground{kMainWindow};
    std::atomic<DWORD> lastInput{0};
    bool mainExists = true;
};

class UsageClockTest : public ::testing::Test {
protected:
    UsageClockTest() : app("Karvel") {
        app.SetRegistryKey("Local AppWizard-Generated Applications");
        app.SetMainWindowHandle(kMainWindow);
        DesktopProvider::Install(&desktop);
    }
    ~UsageClockTest() override { DesktopProvider::Install(nullptr); }

    // Polls up to 1000 times with 5 ms pauses, so it gives up after roughly five seconds. The
    // condition is run again at each poll, so it must bear being repeated.
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition())
                return true;
            Sleep(5);
        }
        return false;
    }
    // Gives the count of one bin, or -1 if the table has no such index. Index 0 is not a bin but
    // holds the threshold and the sampling interval.
    static int Bin(CUsageStats& stats, int index) {
        const CUsageStats::SPair* pairs = nullptr;
        return index < stats.GetBins(&pairs) ? pairs[index].second : -1;
    }

    TempHome home;
    CWinAppBase app;
    ScriptedDesktop desktop;
};

} // namespace

TEST(CUsageStats, ParseRejectsDamagedTexts) {
    CUsageStats stats;
    // The first number says how many pairs follow: here 5, 10 and 1, 0. Blanks and empty fields
    // are skipped.
    ASSERT_TRUE(stats.Parse(" 2, 5, 10 ,, 1, 0"));
    CString text;
    ASSERT_TRUE(stats.Format(text));
    EXPECT_STREQ(text, "2, 5, 10, 1, 0");
    // "1,5,500" has no bin, "3,5,500,1,0" announces three pairs but brings two, and the last text
    // announces far more than it holds. A refused text must leave the earlier table intact.
    for (const char* bad :
         {static_cast<const char*>(nullptr), "", ",,", "1,5,500", "3,5,500,1,0", "2000000000,1"}) {
        EXPECT_FALSE(stats.Parse(bad)) << (bad ? bad : "null");
        stats.Format(text);
        EXPECT_STREQ(text, "2, 5, 10, 1, 0");
    }
    CUsageStats empty;
    EXPECT_FALSE(empty.Format(text));
    EXPECT_EQ(empty.AddGap(1000, false), -1);
    EXPECT_FALSE(empty.Save());
}

TEST(CUsageStats, GapTable) {
    // A gap goes to the last bin whose lower limit in seconds it reaches: 2000000 ms is 2000 s,
    // past 1800 but short of 3600, so bin 9. Below 1 s no bin counts it. The result is 1 only
    // above the 5 s threshold; exactly 5000 ms still gives 0.
    struct Case {
        unsigned int ms;
        int result;
        int bin; // 0 = no bin
    } cases[] = {
        {400, 0, 0}, {4000, 0, 1}, {5000, 0, 2}, {6000, 1, 2}, {2000000, 1, 9}, {7200000, 1, 10}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        CUsageStats stats;
        ASSERT_TRUE(stats.Load("test", CUsageStats::kDefaultText));
        EXPECT_EQ(stats.AddGap(c.ms, false), c.result) << c.ms;
        const CUsageStats::SPair* pairs = nullptr;
        const int n = stats.GetBins(&pairs);
        ASSERT_EQ(n, 11);
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(pairs[i].second, i == c.bin ? 1 : 0) << c.ms << " bin " << i;
    }
}

TEST_F(UsageClockTest, DamagedStoredHistogramIsReplacedByTheDefault) {
    for (const char* stored : {"1,5,500", "3,5,500,1,0"}) {
        app.WriteProfileString("APPCLKSTATS", kEntry, stored);
        CUsageStats stats;
        // Load succeeds although the stored text is refused, because it falls back to the default
        // table.
        ASSERT_TRUE(stats.Load(KARVEL_VERSION));
        CString text;
        stats.Format(text);
        EXPECT_STREQ(text,
                     "11, 5, 500, 1, 0, 5, 0, 10, 0, 30, 0, 60, 0, 120, 0, 300, 0, 600, 0, 1800, 0, 3600, 0");
    }
}

TEST_F(UsageClockTest, UseAccumulatesInWholeSeconds) {
    CUsageClock clock;
    ASSERT_TRUE(clock.Init());
    EXPECT_STREQ(clock.GetVersion(), KARVEL_VERSION);
    app.WriteProfileInt("APPCLK", kEntry, 100);
    // 4900 ms stay pending as they are below the 5 s given as second argument: the stored total is
    // still 100, while true adds the pending 4 whole seconds. The next 100 ms complete 5 s and the
    // total becomes 105.
    clock.AddUsage(4900, 5);
    EXPECT_EQ(clock.GetTotalSeconds(false), 100u);
    EXPECT_EQ(clock.GetTotalSeconds(true), 104u);
    clock.AddUsage(100, 5);
    EXPECT_EQ(clock.GetTotalSeconds(false), 105u);
    clock.AddUsage(3700, 5);
    EXPECT_EQ(clock.GetTotalSeconds(true), 108u);
    // With a limit of 0 the pending 3700 ms are stored at once as 3 whole seconds.
    clock.AddUsage(0, 0);
    EXPECT_EQ(clock.GetTotalSeconds(false), 108u);
    EXPECT_EQ(clock.GetTotalSeconds(true), 108u);
}

TEST_F(UsageClockTest, InputCountsOnlyWhileTheProgramIsInFront) {
    CUsageClock clock;
    ASSERT_TRUE(clock.Init());
    const DWORD start = clock.GetLastInputTick();
    // A new input counts only if the main window exists and it or its top child is in front;
    // otherwise the last accepted tick is returned again. Input at +20 in another program
    // therefore leaves +10.
    struct Step {
        HWND foreground;
        bool mainExists;
        DWORD input;
        DWORD expected;
    } steps[] = {
        {kMainWindow, true, start + 10, start + 10},
        {kOtherProgram, true, start + 20, start + 10},
        {kChildWindow, true, start + 30, start + 30},
        {kChildWindow, false, start + 40, start + 30},
    };
    for (const Step& s : steps) {
        desktop.foreground = s.foreground;
        desktop.mainExists = s.mainExists;
        desktop.lastInput = s.input;
        EXPECT_EQ(clock.GetLastInputTick(), s.expected);
    }
    app.SetMainWindowHandle(nullptr);
    desktop.foreground = kMainWindow;
    desktop.lastInput = start + 50;
    EXPECT_EQ(clock.GetLastInputTick(), start + 30);
}

TEST_F(UsageClockTest, WorkerCountsGapsAndStoresThemWhenStopped) {
    // Threshold 5 s, sampling every 2 ms, one bin from 1 s.
    app.WriteProfileString("APPCLKSTATS", kEntry, "2,5,2,1,0");
    {
        CUsageClock clock;
        ASSERT_TRUE(clock.Init());
        // The worker starts from the clock's own tick; the first input comes exactly then.
        desktop.foreground = kOtherProgram;
        const DWORD start = clock.GetLastInputTick();
        desktop.lastInput = start;
        desktop.foreground = kMainWindow;
        // SetState returns the state reached so far, so it is asked again until the worker runs.
        ASSERT_TRUE(WaitFor([&] { return clock.SetState(1) == 1; }));
        desktop.lastInput = start + 3000;
        // Waiting here keeps the gaps apart; moving the tick again too early would merge 3000 and
        // 2500 ms into one gap.
        ASSERT_TRUE(WaitFor([&] { return Bin(clock.Stats(), 1) == 1; }));
        desktop.lastInput = start + 5500;
        // The second gap, 5500 - 3000 = 2500 ms, also falls into bin 1. Together they make 5500
        // ms, stored as 5 s.
        ASSERT_TRUE(WaitFor([&] { return clock.GetTotalSeconds(false) == 5; }));
        // The window must change before the tick, or the worker could count the 3500 ms as use.
        desktop.foreground = kOtherProgram;
        desktop.lastInput = start + 9000;
        // Leaves time for about ten samples, any of which could wrongly count the input.
        Sleep(20);
        EXPECT_EQ(Bin(clock.Stats(), 1), 2);
        CString text;
        clock.GetStatsText(text);
        EXPECT_STREQ(text, "2, 5, 2, 1, 2");
        ASSERT_TRUE(WaitFor([&] { return clock.SetState(-1) == 0; }));
    }
    EXPECT_EQ(app.GetProfileInt("APPCLK", kEntry, -1), 5u);
    EXPECT_STREQ(app.GetProfileString("APPCLKSTATS", kEntry), "2, 5, 2, 1, 2");
}

TEST_F(UsageClockTest, DestroyingAStartingClockWaitsForItsWorker) {
    app.WriteProfileString("APPCLKSTATS", kEntry, "2,5,2,1,0");
    for (int i = 0; i < 5; ++i) {
        CUsageClock clock;
        // The clock is destroyed right after the start, possibly before its worker has begun.
        clock.SetState(1);
    }
    // 0 instead of the default -1 shows that a total was stored even so.
    EXPECT_EQ(app.GetProfileInt("APPCLK", kEntry, -1), 0u);
}

// Uses no fixture, so there is no application object: Init fails and the other calls return zero
// or empty values.
TEST(CUsageClock, DoesNothingWithoutAnApplication) {
    TempHome home;
    CUsageClock clock;
    EXPECT_FALSE(clock.Init());
    EXPECT_EQ(clock.SetState(1), 0);
    EXPECT_TRUE(clock.GetVersion().IsEmpty());
    EXPECT_EQ(clock.GetTotalSeconds(true), 0u);
}
