#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/KVL.h"

#include "BenchSurveyFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Line = CProcessedGridLine;

const BenchSurveyFolder& Survey() {
    static const BenchSurveyFolder survey;
    return survey;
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

// The slice level and the cross-section gain level of every line, from the raw files. Argument:
// 0 no temporary files; 1 the application's default (migration, slice and gain levels cached);
// 2 every level cached.
void MakeAllLevels(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const BenchSurveyFolder& survey = Survey();
    const int cache = static_cast<int>(state.range(0));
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
    for (auto _ : state) {
        state.PauseTiming();
        CKVLDoc doc;
        StepsOn(*doc.GetProcessParams());
        auto manager = std::make_unique<CProcessedLineMng>(&doc, &files, 0);
        CString error;
        manager->LoadDataSet(survey.project().c_str(), error);
        state.ResumeTiming();
        int busy = 0;
        for (const ELineType type : {eXLine, eYLine}) {
            for (int i = 0; i < manager->GetLineCount(type); ++i) {
                Line* line = manager->GetProcessedLine(i, type);
                benchmark::DoNotOptimize(line->GetProcessedData(Line::eSlice, busy));
                benchmark::DoNotOptimize(line->GetProcessedData(Line::eSecGain, busy));
            }
        }
        if (app)
            app->GetBusyIndicator()->End(busy);
        state.PauseTiming();
        manager.reset();
        // The application keeps its files when a document closes; every run starts from raw.
        fs::remove_all(survey.dir() / "temp");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(MakeAllLevels)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
