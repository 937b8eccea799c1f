#pragma once

// Frequency-wavenumber migration of sections (Stolt's mapping): diffraction hyperbolas are
// collapsed to their apexes.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

#include <cstdint>

// The smallest power of two above n: twice n when n already is one, 1 for n below 1.
TARNEX3_EXPORT int CDPPrc_fft_size(int n);

// Migrates every section of out's view from the same place of in (samples on axis 0, traces on
// axis 1); in is read with its own strides, and what lies beyond it reads as 0. params is the
// module's parameter record, which migration does not read. traceStep in m, velocity in m/ns,
// timeZero the time-zero sample position, interval in ns. Result 0; -2 when a block is missing,
// -3 when a block does not hold 16-bit samples.
TARNEX3_EXPORT int CDPPrc_migrate(BrixDataPtr* out, const BrixDataPtr* in, const void* params,
                                  double traceStep, double velocity, double timeZero, double interval);

// Migrates one section in place: buffer holds traces × samples values, trace after trace.
// traceStep in m, interval in ps, velocity in m/µs; taper below 2 none, 2 or 3 a raised cosine,
// 4 and above its square; scaling 1 divides by the largest weight, 0 fills the 16-bit range.
TARNEX3_EXPORT void CDPPrc_stolt(int16_t* buffer, int traces, int samples, double timeZero, double traceStep,
                                 double interval, double velocity, int taper, int scaling);
