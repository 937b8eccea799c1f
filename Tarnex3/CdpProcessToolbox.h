#pragma once

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

class TARNEX3_EXPORT CCdpProcessToolbox {
public:
    virtual ~CCdpProcessToolbox();

    // One record per sample index of data (minimum, maximum, count) into block; with accumulate
    // the records are merged into those already in block, whose sample range must match.
    bool GetDataMinMaxStats(BrixDataPtr* block, const BrixDataPtr* data, bool accumulate);
};
