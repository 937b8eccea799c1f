#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/KVL.h"

#include "BenchSurveyFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

// With --survey the surveys are written there and kept, so that another program can process
// the same files.
std::string g_surveyRoot;

const BenchSurveyFolder& Survey(int linesPerDirection) {
    static std::map<int, std::unique_ptr<BenchSurveyFolder>> surveys;
    auto& survey = surveys[linesPerDirection];
    if (!survey) {
        const fs::path dir = g_surveyRoot.empty() ? fs::path()
                                                  : fs::path(g_surveyRoot) /
                                                        ("lines-" + std::to_string(2 * linesPerDirection));
        survey = std::make_unique<BenchSurveyFolder>(linesPerDirection, dir);
    }
    return *survey;
}

// Every step on, background and gains estimated over the grid.
void StepsOn(SProcessParams& p) {
    p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
    p.AmplitudeEqualization = p.Gain = p.SliceProcessing = true;
    p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(3.0, KTQ::eMeter);
}

// A memory figure of this process in MB: "VmRSS:" resident now, "VmHWM:" the resident
// high-water mark since the last reset (resetting needs Linux 4.0).
double StatusMB(const std::string& wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The slice level and the cross-section gain level of every line, from the raw files, as the
// slice builder asks for the slice levels of all lines and then the cross-section view each
// line's gain level. Arguments: lines per direction; worker threads (0 one per core); 0 no
// temporary files, 1 the application's default (migration, slice and gain levels cached),
// 2 every level cached.
void MakeAllLevels(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const BenchSurveyFolder& survey = Survey(static_cast<int>(state.range(0)));
    const int threads = static_cast<int>(state.range(1));
    const int cache = static_cast<int>(state.range(2));
    std::unique_ptr<CKVLApp> app;
    if (cache > 0) {
        app = std::make_unique<CKVLApp>();
        app->GetIniAccess()->Initialize((survey.dir() / "bench.ini").c_str(), false);
        for (int l = 0; l < Line::kLevelCount; ++l)
            app->GetIniAccess()->WriteLogical("General", ("TempFiles" + std::to_string(l)).c_str(),
                                              cache == 2 || l == 3 || l == 7 || l == 8);
    }
    CQsfGprDataFiles files;
    if (files.LoadQsfXmlFile(survey.project().c_str()) != 1) {
        state.SkipWithError("the survey cannot be opened");
        return;
    }
    double peak = 0.0;
    double added = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        CKVLDoc doc;
        StepsOn(*doc.GetProcessParams());
        auto manager = std::make_unique<CProcessedLineMng>(&doc, &files, 0);
        manager->SetThreadCount(threads);
        CString error;
        manager->LoadDataSet(survey.project().c_str(), error);
        ResetPeakResident();
        const double before = StatusMB("VmRSS:");
        state.ResumeTiming();
        int busy = 0;
        const std::vector<Line*> lines = manager->AllLines();
        manager->MakeLevel(Line::eSlice, lines, busy);
        manager->MakeLevel(Line::eSecGain, lines, busy);
        for (Line* line : lines) {
            benchmark::DoNotOptimize(line->GetProcessedData(Line::eSlice, busy));
            benchmark::DoNotOptimize(line->GetProcessedData(Line::eSecGain, busy));
        }
        if (app)
            app->GetBusyIndicator()->End(busy);
        state.PauseTiming();
        peak = std::max(peak, StatusMB("VmHWM:"));
        added = std::max(added, StatusMB("VmHWM:") - before);
        manager.reset();
        // The application keeps its files when a document closes; every run starts from raw.
        fs::remove_all(survey.dir() / "temp");
        state.ResumeTiming();
    }
    state.counters["lines"] = 2.0 * static_cast<double>(state.range(0));
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = added;
}

} // namespace

BENCHMARK(MakeAllLevels)
    ->ArgNames({"perDirection", "threads", "cache"})
    ->ArgsProduct({{5, 25, 100}, {1, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--survey") == 0 && i + 1 < argc)
            g_surveyRoot = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
