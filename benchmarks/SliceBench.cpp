// Building and rendering every slice of the benchmark survey (50 lines of 500 traces of 512
// samples), once every line's slice level is made. With "--points DIR" the points of every slice
// and the raster are written there, so that slice_vs_gdal.py grids the same points with GDAL.

#include "karvel/data/ManagerSliceLines.h"
#include "tools/survey-render/SurveyProject.h"

#include "BenchSurveyFolder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder member is declared before the project, so it is constructed before the project opens
// its files and is destroyed after the project.
class BenchSurvey {
public:
    BenchSurvey() {
        std::string error;
        if (!m_project.Open(m_folder.project(), SurveySettings{}, error)) {
            std::cerr << "slice_bench: " << error << "\n";
            std::exit(1);
        }
        // Making every line's levels is not what is timed.
        KTQCBitmap bitmap;
        if (!m_project.Slice().DrawSlice(0, &bitmap, nullptr)) {
            std::cerr << "slice_bench: the first slice cannot be built\n";
            std::exit(1);
        }
    }

    SurveyProject& Project() { return m_project; }
    int SliceCount() { return m_project.Lines().m_sliceList.GetSize(); }

    // One "slice_NNN.csv" of x,y,z per slice and "raster.txt" with the raster's figures.
    void WritePoints(const fs::path& dir) {
        fs::create_directories(dir);
        // The constructor has already drawn slice 0, so the raster read here belongs to a drawn
        // slice.
        const SSliceRaster& r = m_project.Slice().GetRaster();
        std::ofstream(dir / "raster.txt") << r.left << " " << r.bottom << " " << r.nx << " " << r.ny << " "
                                          << r.cell << " " << r.limit << "\n";
        CManagerSliceLines lines(&m_project.Lines());
        for (int s = 0; s < SliceCount(); ++s) {
            char name[32];
            std::snprintf(name, sizeof name, "slice_%03d.csv", s);
            std::ofstream out(dir / name);
            out << "x,y,z\n";
            // X lines come before Y lines in one file, and the rows carry no mark of the line they
            // came from.
            for (const ELineType type : {eXLine, eYLine})
                for (int i = 0; i < lines.GetLineCount(type); ++i)
                    WriteLine(out, lines, type, i, s, r.cell);
        }
    }

private:
    // Turns a line's samples at one slice into points: the trace index gives the position along
    // the line, while the other coordinate stays at cross. A line without slice data adds no rows.
    static void WriteLine(std::ofstream& out, CManagerSliceLines& lines, ELineType type, int i, int slice,
                          double cell) {
        int busySteps = 0;
        BrixDataPtr* data = lines.GetSliceData(i, type, busySteps);
        if (!data)
            return;
        double start, end, cross;
        lines.GetStartEndPositions(i, type, start, end, cross);
        // Seeking moves the element pointer, so it works on a copy and leaves the line's own
        // reader where it was.
        BrixDataPtr reader = *data;
        const BrixAxisRange& traces = data->view.axis[0];
        for (int t = traces.first; t <= traces.last; ++t) {
            // The slice number is the index on the middle axis, and the third axis stays at its
            // first index; a trace that cannot be reached there gives no row.
            if (!BrixSeek(&reader, t, slice, reader.view.axis[2].first))
                continue;
            int16_t v;
            std::memcpy(&v, reader.element, sizeof v);
            // The first trace lies at start, and each further one lies a cell on: with start 2.0
            // and cell 0.25, the fifth trace lies at 3.0.
            const double along = start + (t - traces.first) * cell;
            out << (type == eXLine ? along : cross) << "," << (type == eXLine ? cross : along) << "," << v
                << "\n";
        }
    }

    BenchSurveyFolder m_folder;
    SurveyProject m_project;
};

// The survey is built at the first call and shared afterwards, so the export and the benchmark use
// the same one.
BenchSurvey& Survey() {
    static BenchSurvey survey;
    return survey;
}

void BuildAndRenderEverySlice(benchmark::State& state) {
    // Fetched before the timed loop, so that building the survey is not counted.
    BenchSurvey& survey = Survey();
    const int slices = survey.SliceCount();
    KTQCBitmap bitmap;
    for (auto _ : state)
        for (int s = 0; s < slices; ++s)
            benchmark::DoNotOptimize(survey.Project().Slice().DrawSlice(s, &bitmap, nullptr));
    const SSliceRaster& r = survey.Project().Slice().GetRaster();
    state.counters["slices"] = slices;
    state.counters["nx"] = r.nx;
    state.counters["ny"] = r.ny;
    // The rate is slices times iterations over time, and inverting it gives seconds per slice: 20
    // slices in a 2 ms iteration give 0.0001.
    state.counters["s_per_slice"] = benchmark::Counter(
        double(slices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BuildAndRenderEverySlice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::string points;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // The option and its directory are taken out of argv, because the benchmark library would
        // otherwise report them as unrecognized.
        if (std::strcmp(argv[i], "--points") == 0 && i + 1 < argc)
            points = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!points.empty())
        Survey().WritePoints(points);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
