#pragma once

// Dewow: removes the slowly varying offset of each trace with a running mean a few transmitted
// pulse widths long.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct SCDPPrc_DewowParam {
    double window; // in transmitted pulse widths
};

// Works on the common range of in and out; average, when given and not empty, receives the mean
// output trace as consecutive 16-bit values from its current element. interval in ns,
// frequency in MHz. 0 done, 1 done and out narrowed to the common range, -1 no common range,
// -2 a view could not be restricted, -6 out could not be narrowed.
TARNEX3_EXPORT int CDPPrc_dewow(BrixDataPtr& out, const BrixDataPtr& in, BrixDataPtr* average,
                                const SCDPPrc_DewowParam& param, double interval, double frequency);
