#pragma once

// Envelope: the amplitude envelope of each trace (the trace and its quadrature from a short
// Hilbert filter), with statistics of the result.

#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

struct SCDPPrc_EnvelopeParam {
    int window;                   // filter length in samples
    SCDPPrc_DataStatsMode* stats; // gathers the output values when not null
};

// Input and output are walked from their first corners over the extents they share. With
// stats, the output values are gathered into it and, when it names a block, one record per
// sample index into that block. aux is not read. Returns 0.
TARNEX3_EXPORT int CDPPrc_envelope(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr* aux,
                                   const SCDPPrc_EnvelopeParam& param);
