#pragma once

#include "karvel/doc/GridFacts.h"

#include "ktq_utils/SRectMeasure.h"

// The data rectangle of the kind that a settings file names. A kind this grid cannot give (Clipped
// without lines of both directions, Inner where the lines share no area) is replaced, in memory
// only, by the kind the processing dialog falls back to: without it the views would find no
// rectangle and show nothing. Kinds other than the computed ones are left to the caller.
class CStoredDataLimit {
public:
    static void Compute(IGridFacts& grid, int& kind, KTQ::SRectMeasure& rectangle);
};
