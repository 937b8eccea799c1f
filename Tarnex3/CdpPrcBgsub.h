#pragma once

// Background subtraction: removes what the traces share, either a given trace or a running
// average over neighbouring traces.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct SCDPPrc_BgsubParam {
    int window; // in traces, for the running average
};

// With a trace (not null, not empty) every input trace has it subtracted; otherwise the running
// average of param.window traces is subtracted. Input, output and trace are walked from their
// first corners over the extents they share. Returns 0.
TARNEX3_EXPORT int CDPPrc_bgsub(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr* trace,
                                const SCDPPrc_BgsubParam& param);

// The running-average branch over range (three axis records inside in's view). The first window
// traces are corrected with their plain mean, later ones with an exponential average of weight
// 1 / window that already includes the trace. A window below 2 leaves out untouched.
TARNEX3_EXPORT void CDPPrc_bgsub_moving(BrixDataPtr& out, const BrixDataPtr& in, const BrixAxisRange* range,
                                        int window);
