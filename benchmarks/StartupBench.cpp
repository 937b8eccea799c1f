// Time from starting the program with a project on its command line to the first slice on
// screen, on a real X server (the end-to-end harness: Xvfb, window manager, screenshots): the demo
// survey and a generated survey of 100 lines (50 X, 50 Y, 500 traces of 512 samples over 25 m x
// 25 m), each at its first opening (no processed levels cached beside the project) and at its
// second (the same project and settings opened again). The first opening asks for the processing
// settings: they are taken at once with Return, so its time includes making every line's levels.

#include "harness/ColourMapFile.h"
#include "harness/KarvelProgram.h"
#include "harness/ScreenRegion.h"
#include "harness/Surveys.h"
#include "harness/XSession.h"

#include "common/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

namespace {

// The slice is on screen once this share of the main window shows colours of the slice palette
// (the lines of a dense survey cover much of the slice).
constexpr double kSliceShare = 0.005;
constexpr auto kTimeout = std::chrono::minutes(10);

enum class Survey { Demo, Generated100 };

std::string MakeSurvey(Survey survey, const std::filesystem::path& folder) {
    if (survey == Survey::Demo)
        return MakeDemoSurvey(folder);
    return GenerateSurvey(folder, "hundred",
                          {"--x-lines", "50", "--y-lines", "50", "--x-spacing", "0.5", "--y-spacing", "0.5",
                           "--traces", "500", "--step", "0.05"});
}

// Answers what the opening asks, as a user who takes the suggestions at once: Return on the first
// opening's processing dialog, Escape (No) on a question box such as the GPS advice.
void AnswerQuestions(const XSession& session) {
    const std::vector<std::string> dialogs = session.FindWindows("^Data Processing$");
    if (!dialogs.empty() && session.WaitUntilActive(dialogs.front(), std::chrono::seconds(5))) {
        session.Key({"Return"});
        session.WaitForNoWindow("^Data Processing$", std::chrono::seconds(5));
    }
    const std::vector<std::string> boxes = session.FindWindows("^Karvel$");
    if (!boxes.empty() && session.WaitUntilActive(boxes.front(), std::chrono::seconds(5)))
        session.Key({"Escape"});
}

// Seconds from the start until the slice shows; a negative value when it never did.
double OpenUntilSliceShows(const XSession& session, KarvelProgram& karvel, const std::string& project) {
    static const std::set<std::uint32_t> palette = ColourMapColours("jet.cmp");
    const auto start = std::chrono::steady_clock::now();
    karvel.Start({project});
    const std::string pattern = KarvelProgram::MainWindowPattern(project);
    while (std::chrono::steady_clock::now() - start < kTimeout) {
        AnswerQuestions(session);
        const std::vector<std::string> windows = session.FindWindows(pattern);
        if (!windows.empty()) {
            const DecodedImage shot = session.WindowShot(windows.front());
            if (ShareOfColours(shot, ScreenRegion::Whole(shot), palette) > kSliceShare)
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void CloseProgram(KarvelProgram& karvel) {
    if (!karvel.CloseMainWindow())
        std::cerr << "startup_bench: the program did not end\n";
}

void BM_FirstSlice(benchmark::State& state, Survey survey, bool second) {
    for (auto _ : state) {
        state.PauseTiming();
        XSession session;
        TempFolder folder;
        const std::string project = MakeSurvey(survey, folder.dir());
        KarvelProgram karvel(session);
        if (second) {
            OpenUntilSliceShows(session, karvel, project);
            CloseProgram(karvel);
        }
        state.ResumeTiming();
        const double seconds = OpenUntilSliceShows(session, karvel, project);
        if (seconds < 0) {
            state.SkipWithError("the first slice never showed");
            break;
        }
        state.SetIterationTime(seconds);
        CloseProgram(karvel);
    }
}

BENCHMARK_CAPTURE(BM_FirstSlice, demo_first_opening, Survey::Demo, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstSlice, demo_second_opening, Survey::Demo, true)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstSlice, generated_100_lines_first_opening, Survey::Generated100, false)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstSlice, generated_100_lines_second_opening, Survey::Generated100, true)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
