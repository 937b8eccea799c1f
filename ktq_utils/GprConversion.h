#pragma once
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

// Times in ns (two-way), lengths in m, velocities in m/ns, the sampling interval in ns per
// sample. Sample index z - 1 (z the time-zero sample) is the direct wave's arrival.
inline constexpr double SpeedOfLightInAir = 0.2997925; // m/ns

KTQ_UTILS_EXPORT double SampleIdx2FlightTime(double sampleIdx, double antennaSeparation,
                                             double samplingInterval, double timeZeroSample);
KTQ_UTILS_EXPORT double FlightTime2SampleIdx(double time, double antennaSeparation, double samplingInterval,
                                             double timeZeroSample);
// The lowest double marks a time shorter than the direct path.
KTQ_UTILS_EXPORT double FlightTime2Depth(double time, double velocity, double antennaSeparation);
KTQ_UTILS_EXPORT double Depth2FlightTime(double depth, double velocity, double antennaSeparation);
KTQ_UTILS_EXPORT double SampleIdx2Depth(double sampleIdx, double velocity, double antennaSeparation,
                                        double samplingInterval, double timeZeroSample);
KTQ_UTILS_EXPORT double Depth2SampleIdx(double depth, double velocity, double antennaSeparation,
                                        double samplingInterval, double timeZeroSample);

} // namespace KTQ
