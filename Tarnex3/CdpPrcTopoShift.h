#pragma once

// Topographic shift: antenna deseparation to equal depth steps, with every trace moved up or
// down by the two-way time between a datum and the trace's surface elevation. Axis 0 runs across
// the traces, axis 1 along the samples, axis 2 across sections.

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

#include <cstdint>

struct SCDPPrc_TopoShiftParam {
    double velocity;        // m/ns, or ft/ns with elevations in ft
    double datum;           // elevation of time zero
    double third;           // kept with the parameters, read by no step
    BrixDataPtr elevations; // doubles, one per trace (axis 0) and section (axis 2)
};

TARNEX3_EXPORT double CDPPrc_two_way_time(double depth, double velocity);

// Where the shift places things in the output: air-zero and ground-zero sample, the output
// samples dropped at the start and the depth step.
struct SCDPPrc_TopoShiftGeometry {
    int64_t airZero;
    int64_t groundZero;
    int64_t skip;
    double dz;
};

TARNEX3_EXPORT SCDPPrc_TopoShiftGeometry CDPPrc_topo_shift_geometry(int64_t outSpan, int64_t inSpan,
                                                                    double velocity, double separation,
                                                                    double timeZero, double interval);

// Writes the traces and sections common to out, in and the elevations; out samples that no step
// writes keep their contents. 0; an alignment's negative code with nothing written; -2 when a
// block (the elevations included) is empty, -3 when the elevations are not doubles.
TARNEX3_EXPORT int CDPPrc_topo_shift(BrixDataPtr& out, const BrixDataPtr& in,
                                     const SCDPPrc_TopoShiftParam* param, double separation, double timeZero,
                                     double interval);
