#pragma once

#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

class TARNEX3_EXPORT CCdpProcessToolbox {
public:
    virtual ~CCdpProcessToolbox();

    // One record per sample index of data (minimum, maximum, count) into block; with accumulate
    // the records are merged into those already in block, whose sample range must match.
    bool GetDataMinMaxStats(BrixDataPtr* block, const BrixDataPtr* data, bool accumulate);

    // Migration and reductions (results in CdpPrcMigrate.h and CdpPrcReduction.h). Velocity in
    // m/ns, timeZero the time-zero sample position, traceStep in m, interval in ns.
    static int CdpMigrate(BrixDataPtr& out, const BrixDataPtr& in, double velocity, double timeZero,
                          double traceStep, double interval);
    static int CdpAverageReduction(BrixDataPtr& out, const BrixDataPtr& in, int axis);
    int CdpDecimation(BrixDataPtr& out, const BrixDataPtr& in);
    static int CdpMinMaxReduction(BrixDataPtr& out, const BrixDataPtr& in);
};
