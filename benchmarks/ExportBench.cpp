// Exporting every slice of a generated survey of 100 lines (50 X and 50 Y lines of 500 traces of
// 512 samples over 25 m x 25 m, 0.1 m cells) into one HDF4 volume and into one XYZ table, once
// every line's slice level is made. Computing every slice without writing is the baseline.

#include "karvel/data/Slice.h"
#include "tools/survey-render/SurveyProject.h"

#include "BenchSurveyFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

class ExportSurvey {
public:
    ExportSurvey() : m_folder(50) {
        std::string error;
        if (!m_project.Open(m_folder.project(), SurveySettings{}, error)) {
            std::cerr << "export_bench: " << error << "\n";
            std::exit(1);
        }
        m_settings = m_project.Settings();
        m_settings.DisplayUnit = KTQ::eMeter;
        m_slice = std::make_unique<CSlice>(&m_project.Lines(), &m_settings);
        // Making every line's levels is not what is timed.
        if (!m_slice->CalculateSliceCDP()) {
            std::cerr << "export_bench: the first slice cannot be built\n";
            std::exit(1);
        }
    }

    CSlice& Slice() { return *m_slice; }
    std::string Path(const char* name) const { return (m_folder.dir() / name).string(); }

private:
    BenchSurveyFolder m_folder;
    SurveyProject m_project;
    SKVLSettings m_settings;
    std::unique_ptr<CSlice> m_slice;
};

ExportSurvey& Survey() {
    static ExportSurvey survey;
    return survey;
}

void Report(benchmark::State& state, const std::string& file) {
    CSlice& slice = Survey().Slice();
    const SSliceRaster& raster = slice.GetRaster();
    state.counters["slices"] = slice.GetSliceCount();
    state.counters["cells"] = double(raster.nx) * raster.ny;
    // Shown in seconds per slice.
    state.counters["per_slice"] = benchmark::Counter(
        slice.GetSliceCount(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (!file.empty())
        state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
}

void BM_ComputeEverySlice(benchmark::State& state) {
    CSlice& slice = Survey().Slice();
    for (auto _ : state)
        for (int k = 0; k < slice.GetSliceCount(); ++k) {
            slice.SetCurrentSlice(k);
            benchmark::DoNotOptimize(slice.CalculateSliceCDP());
        }
    Report(state, "");
}

void BM_ExportHdf4Volume(benchmark::State& state) {
    const std::string path = Survey().Path("volume.hdf");
    for (auto _ : state)
        if (!Survey().Slice().ExportSlicesToHDF(path.c_str()))
            state.SkipWithError("the volume was not written");
    Report(state, path);
}

void BM_ExportXyzTable(benchmark::State& state) {
    const std::string path = Survey().Path("volume.csv");
    for (auto _ : state)
        if (!Survey().Slice().ExportSlices(path.c_str()))
            state.SkipWithError("the table was not written");
    Report(state, path);
}

BENCHMARK(BM_ComputeEverySlice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportHdf4Volume)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportXyzTable)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
