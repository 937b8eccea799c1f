#pragma once

// Antenna deseparation: resamples each trace from time to depth at equal depth steps, taking the
// distance between transmitter and receiver into account. Axis 0 runs across the traces, axis 1
// along the samples, axis 2 across sections.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct SCDPPrc_DeseparateParam {
    double velocity; // m/ns
};

// Depth of a reflector seen at two-way time t through antenna separation s; 0 when the time is
// shorter than the direct path.
TARNEX3_EXPORT double CDPPrc_sep_depth(double velocity, double t, double separation);

// out, allocated by the caller, covers at least in's traces and sections. separation in m,
// timeZero the time-zero sample position, interval in ns. The samples before time zero are
// copied, the rest are depth samples; out samples past the last input depth keep their contents.
// 0, or the negative code of the block alignment with nothing written (-2 for an empty block).
TARNEX3_EXPORT int CDPPrc_deseparate(BrixDataPtr& out, const BrixDataPtr& in,
                                     const SCDPPrc_DeseparateParam* param, double separation, double timeZero,
                                     double interval);
