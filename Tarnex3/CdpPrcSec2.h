#pragma once

// SEC2 gain: a gain that grows with two-way time, linearly and exponentially, from a start
// gain up to a maximum gain.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct Sec2GainParam {
    double attenuation; // dB/m
    double startGain;
    double maxGain;
};

// Gains the common range of in and out. timeZero is the time-zero sample position, interval in
// ns, frequency in MHz. lastIndex, when given, receives the last sample index of the common
// range, or the sample before the one at which the gain reached maxGain.
// 0 done, 1 done and out narrowed to the common range, -1 no common range, -2 a view could not
// be restricted, -6 out could not be narrowed.
TARNEX3_EXPORT int CDPPrc_sec2(BrixDataPtr& out, const BrixDataPtr& in, const Sec2GainParam& param,
                               double timeZero, double interval, double frequency, int* lastIndex);
