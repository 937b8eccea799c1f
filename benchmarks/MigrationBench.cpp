/*
 * Times the toolbox's migration on a recorded line and on generated noise. Both benchmarks fill
 * the input and allocate the output before the loop, so the timing covers the migration calls
 * alone.
 */
#include "Tarnex3/CdpProcessToolbox.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Owns the input and output blocks of one migration.
class Line {
public:
    Line() {
        BrixClear(&in);
        BrixClear(&out);
    }
    ~Line() {
        BrixRelease(&in);
        BrixRelease(&out);
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    BrixDataPtr in;
    BrixDataPtr out;
};

void migrateFieldLine(benchmark::State& state) {
    const std::string path = std::string(KARVEL_DATA_DIR) + "/gpr-field/isola/XLINEA0.DT1";
    constexpr int Samples = 1000;
    const auto bytes = std::filesystem::file_size(path);
    // A trace takes 128 header bytes plus 1000 two-byte samples, 2128 bytes in all.
    const auto traces = static_cast<int32_t>(bytes / (128 + 2 * Samples));
    Line line;
    // The 128 header bytes fill 64 two-byte samples, so rows start at -64: one read loads the
    // whole file and each trace's first real sample lands at index 0.
    BrixAllocRange(&line.in, 2, -64, Samples - 1, 0, traces - 1, 0, 0, 0);
    std::ifstream(path, std::ios::binary).read(line.in.block->buffer, static_cast<std::streamsize>(bytes));
    Brix3DDataAxis view = line.in.view;
    // The view now starts at sample 0, which leaves the header rows out of it.
    view.axis[0].first = 0;
    BrixSetAxis(&line.in, &view, 0);
    BrixAlloc(&line.out, 2, Samples, traces, 1, 1);
    for (auto _ : state)
        CCdpProcessToolbox::CdpMigrate(line.out, line.in, 0.1, 76.03, 0.25, 0.4);
}

void migrateSyntheticLine(benchmark::State& state) {
    constexpr int Traces = 4096, Samples = 1024;
    Line line;
    BrixAlloc(&line.in, 2, Samples, Traces, 1, 0);
    auto* samples = reinterpret_cast<int16_t*>(line.in.block->buffer);
    uint32_t seed = 1;
    for (int e = 0; e < Traces * Samples; ++e) {
        // Unsigned arithmetic wraps, so the fixed seed repeats the same noise every run; the shift
        // drops the low bits, which vary least.
        seed = seed * 1664525u + 1013904223u;
        samples[e] = static_cast<int16_t>(seed >> 16);
    }
    BrixAlloc(&line.out, 2, Samples, Traces, 1, 1);
    for (auto _ : state)
        CCdpProcessToolbox::CdpMigrate(line.out, line.in, 0.1, 20.0, 0.05, 0.1);
}

} // namespace

BENCHMARK(migrateFieldLine)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(migrateSyntheticLine)->Unit(benchmark::kMillisecond)->MinTime(3.0);
