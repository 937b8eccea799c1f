#pragma once
// What the data-processing dialog asks of the document's survey: depths, times and trace
// steps of the loaded lines and the rectangles their geometry gives.

#include "karvel/data/SliceRaster.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

class IDataProcessingSurvey {
public:
    virtual ~IDataProcessingSurvey() = default;

    // The smallest of the lines' maximum depths at the velocity (m/ns).
    virtual KTQ::SMeasure MaxDepth(double velocity) = 0;
    // Two-way time (ns) of a depth (m) and back, on the first X line, else the first Y line;
    // false when the grid has no line.
    virtual bool Depth2Time(double depth, double velocity, double& time) = 0;
    virtual bool Time2Depth(double time, double velocity, double& depth) = 0;
    // The largest trace spacing of the lines: the finest useful cell size.
    virtual KTQ::SMeasure MaxResolution() = 0;
    // The first line's trace step.
    virtual KTQ::SMeasure TraceStep() = 0;
    // The data rectangle of a kind (0 Outer, 1 Clipped, 2 Inner); false when the lines do not
    // give one.
    virtual bool DataBounds(KTQ::SRectMeasure& bounds, int kind) = 0;
    virtual bool AverageLineSeparation(KTQ::SMeasure& separation) = 0;
    // Where the lines lie across, in metres.
    virtual SLinePositions LinePositions() = 0;
};
