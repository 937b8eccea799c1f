#pragma once

#include "Tarnex3/datablock/BrixData.h"

#include <cstdint>
#include <string>
#include <vector>

// Blocks of 16-bit samples for the filter tests, and the filters written again in numpy as the
// reference: an independent reading of the same rules, vectorised where the C++ walks.
namespace FilterBlocks {

// A samples x traces x sections block laid out samples fastest, filled with values.
void Make(BrixDataPtr* p, int32_t samples, int32_t traces, int32_t sections,
          const std::vector<int16_t>& values);
// The samples of a view in the order samples fastest, then traces, then sections.
std::vector<int16_t> Read(const BrixDataPtr& p);
std::vector<int16_t> PseudoRandom(size_t n, uint32_t seed, int16_t low = -32768, int16_t high = 32767);

// A .DT1 line as stored (trace records of 64 header words and the samples), viewed as the
// toolbox walks it: samples on axis 0, traces on axis 1, the headers cut off.
// Returns the number of traces.
int32_t LoadLine(BrixDataPtr* p, const std::string& path, int32_t samples);

// Python definitions: subsat(a, b), dewow(x, h), bgsub_trace(x, t), bgsub_moving(x, w) and
// envelope(x, window), for int64 arrays shaped (sections, traces, samples).
extern const char* const NumpyFilters;

// Python lines that read the samples file into x shaped (sections, traces, samples).
std::string ReadSamples(int32_t samples, int32_t traces, int32_t sections);

} // namespace FilterBlocks
