#pragma once
// Depth slicing as the generated test surveys use it: velocity 0.1 m/ns, slices of 0.25 m
// without overlap, traces reduced to 0.25 m, down to `maxDepth` metres.

#include "karvel/settings/ProcessParams.h"

inline void UseDepthSlices(SProcessParams& p, double maxDepth) {
    p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    p.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
    p.SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
    p.MaxSliceDepth = KTQ::SMeasure(maxDepth, KTQ::eMeter);
    p.SliceOverlap = 0.0;
    p.SliceByTime = false;
    p.SliceProcessing = true;
}
