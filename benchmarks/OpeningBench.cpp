// What the user waits for when opening a survey never processed here, in the real program on its
// own Xvfb (the end-to-end harness): from the start with the project on the command line until the
// processing dialog shows, and from Return in that dialog until the first slice shows. Surveys: a
// real-size grid of 100 lines (50 X, 50 Y, 0.5 m apart) of 200 traces of 425 samples with GPS
// files registered in the project, and projects of 2,500, 5,000 and 10,000 short lines (20 traces
// of 64 samples, made by the project editor), which time the per-line cost of the opening (up to
// the dialog only).

#include "RealSizeGrid.h"
#include "harness/ColourMapFile.h"
#include "harness/KarvelProgram.h"
#include "harness/ScreenRegion.h"
#include "harness/Subprocess.h"
#include "harness/Surveys.h"
#include "harness/XSession.h"

#include "common/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSliceShare = 0.005;
constexpr auto kTimeout = std::chrono::minutes(10);
constexpr const char* kDialog = "^Data Processing$";

// One short line from survey-gen copied into as many X and Y lines, made into a project by the
// project editor (survey-gen writes at most 2,000 lines).
std::string ManyLines(const std::filesystem::path& folder, int lines) {
    const std::filesystem::path one = folder / "one";
    if (GenerateSurvey(one, "one",
                       {"--x-lines", "1", "--y-lines", "0", "--traces", "20", "--samples", "64",
                        "--fiducials", "0", "--reversed", "", "--split", "", "--time-zero-line", ""})
            .empty())
        return "";
    const std::filesystem::path many = folder / "many";
    std::filesystem::create_directories(many);
    for (int i = 0; i < lines / 2; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%05d", i);
        for (const char* kind : {"XLINE", "YLINE"})
            std::filesystem::copy_file(one / "XLINE00.DT1", many / (kind + std::string(number) + ".DT1"));
    }
    const std::string project = (many / "many.qsf").string();
    const ToolResult made = RunTool({QSF_EDIT_PROGRAM,
                                     "--create",
                                     many.string(),
                                     "--out",
                                     project,
                                     "--x-lines",
                                     "XLINE*",
                                     "--y-lines",
                                     "YLINE*",
                                     "--x-spacing",
                                     "0.01",
                                     "--y-spacing",
                                     "0.01",
                                     "--trace-step",
                                     "0.05",
                                     "--frequency",
                                     "500",
                                     "--time-zero",
                                     "30",
                                     "--velocity",
                                     "0.1",
                                     "--separation",
                                     "0.15"},
                                    {}, std::chrono::minutes(5));
    return made.exitCode == 0 ? project : "";
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Seconds from the start until the processing dialog is the active window; negative when it never was.
double StartUntilDialog(const XSession& session, KarvelProgram& karvel, const std::string& project) {
    const auto start = Clock::now();
    karvel.Start({project});
    while (Clock::now() - start < kTimeout) {
        const std::vector<std::string> dialogs = session.FindWindows(kDialog);
        if (!dialogs.empty())
            return session.WaitUntilActive(dialogs.front(), std::chrono::seconds(30)) ? Seconds(start) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Seconds from Return in the dialog until the main window shows colours of the slice palette.
double ReturnUntilSlice(const XSession& session, const std::string& project) {
    static const std::set<std::uint32_t> palette = ColourMapColours("jet.cmp");
    const std::string pattern = KarvelProgram::MainWindowPattern(project);
    const auto start = Clock::now();
    session.Key({"Return"});
    while (Clock::now() - start < kTimeout) {
        const std::vector<std::string> windows = session.FindWindows(pattern);
        if (!windows.empty()) {
            const DecodedImage shot = session.WindowShot(windows.front());
            if (ShareOfColours(shot, ScreenRegion::Whole(shot), palette) > kSliceShare)
                return Seconds(start);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Escape on the dialog, then the program is ended as a user ends it.
void Close(const XSession& session, KarvelProgram& karvel) {
    if (!session.FindWindows(kDialog).empty())
        session.Key({"Escape"});
    if (!karvel.CloseMainWindow())
        std::cerr << "opening_bench: the program did not end\n";
}

// One opening of a fresh real-size grid per iteration, timed from the start until the processing
// dialog shows, or from Return on the dialog until the first slice shows.
void TimeRealSizeGridOpening(benchmark::State& state, bool untilFirstSlice) {
    for (auto _ : state) {
        XSession session;
        TempFolder folder;
        const std::string project = WriteRealSizeGrid(folder.dir());
        KarvelProgram karvel(session);
        double seconds = StartUntilDialog(session, karvel, project);
        if (seconds < 0) {
            state.SkipWithError("the processing dialog never showed");
            break;
        }
        if (untilFirstSlice)
            seconds = ReturnUntilSlice(session, project);
        if (seconds < 0) {
            state.SkipWithError("the first slice never showed");
            break;
        }
        state.SetIterationTime(seconds);
        Close(session, karvel);
    }
}

void BM_StartUntilDialog_RealSizeGrid(benchmark::State& state) {
    TimeRealSizeGridOpening(state, false);
}
BENCHMARK(BM_StartUntilDialog_RealSizeGrid)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_ReturnUntilFirstSlice_RealSizeGrid(benchmark::State& state) {
    TimeRealSizeGridOpening(state, true);
}
BENCHMARK(BM_ReturnUntilFirstSlice_RealSizeGrid)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_StartUntilDialog_ManyLines(benchmark::State& state) {
    TempFolder generated;
    const std::string written = ManyLines(generated.dir(), int(state.range(0)));
    if (written.empty()) {
        state.SkipWithError("survey-gen failed");
        return;
    }
    for (auto _ : state) {
        // A fresh copy each time: nothing of an earlier opening stays beside the project.
        TempFolder folder;
        std::filesystem::copy(std::filesystem::path(written).parent_path(), folder.dir(),
                              std::filesystem::copy_options::recursive);
        const std::string project = (folder.dir() / std::filesystem::path(written).filename()).string();
        XSession session;
        KarvelProgram karvel(session);
        const double seconds = StartUntilDialog(session, karvel, project);
        if (seconds < 0) {
            state.SkipWithError("the processing dialog never showed");
            break;
        }
        state.SetIterationTime(seconds);
        Close(session, karvel);
    }
}
BENCHMARK(BM_StartUntilDialog_ManyLines)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
