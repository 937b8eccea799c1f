#pragma once

// Amplitude gains: AGC (gain inversely proportional to the local mean amplitude), a constant
// gain, and the WEG gain (linear in time from time zero, then an S-shaped amplitude curve).
// Samples run along axis 0. Each writes the common range of in and out, rounding half up and
// clamping to -32767..32767. 0 done, 1 done and out narrowed to the common range, -1 no common
// range, -2 a view could not be restricted, -6 out could not be narrowed.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct SCDPPrc_AgcParam {
    double window; // in transmitted pulse widths
    double maxGain;
};

struct SCDPPrc_ConstGainParam {
    double gain;
};

struct SCDPPrc_WegParam {
    double beta;  // gain per ns
    double alpha; // shape of the S curve
};

// interval in ns, frequency in MHz.
TARNEX3_EXPORT int CDPPrc_agc(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_AgcParam* param,
                              double interval, double frequency);
TARNEX3_EXPORT int CDPPrc_const_gain(BrixDataPtr& out, const BrixDataPtr& in,
                                     const SCDPPrc_ConstGainParam* param);
// timeZero: time-zero sample position; interval in ns.
TARNEX3_EXPORT int CDPPrc_weg_gain(BrixDataPtr& out, const BrixDataPtr& in, const SCDPPrc_WegParam* param,
                                   double timeZero, double interval);
