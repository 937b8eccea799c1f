#pragma once
// What the slice builder needs of the processed lines: per direction, the lines in increasing
// across position, where each lies and its slice level; and how many slices the grid offers.

#include "Tarnex3/datablock/BrixData.h"
#include "ktq_utils/S2DMeasure.h"
#include "platform/qsf3/ELineType.h"

class ISliceLines {
public:
    virtual ~ISliceLines() = default;

    virtual int GetSliceCount() = 0;
    // The depth range (metres) and the two-way-time range (ns) of a slice of the slice list.
    virtual void GetSliceRanges(int slice, KTQ::S2DMeasure& depth, KTQ::S2DMeasure& time) = 0;
    virtual int GetLineCount(ELineType type) = 0;
    // Along-line start and end of the reduced traces and the across position, in metres.
    virtual void GetStartEndPositions(int index, ELineType type, double& start, double& end,
                                      double& cross) = 0;
    // Reduced traces on axis 0, slices on axis 1; null when the level cannot be made. Every
    // level made on the way adds one busy step.
    virtual BrixDataPtr* GetSliceData(int index, ELineType type, int& busySteps) = 0;
    // Makes the slice level of the first `count` lines of a direction ahead of GetSliceData,
    // all at once where the lines can be made side by side.
    virtual void MakeSliceData(ELineType /*type*/, int /*count*/, int& /*busySteps*/) {}
};
