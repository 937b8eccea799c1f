#pragma once

#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/ICdpDataSource.h"
#include "Tarnex3/datablock/BrixData.h"
#include "Tarnex3/tarnex3_export.h"

class TARNEX3_EXPORT CCdpProcessToolbox {
public:
    virtual ~CCdpProcessToolbox();

    // One record per sample index of data (minimum, maximum, count) into block; with accumulate
    // the records are merged into those already in block, whose sample range must match.
    bool GetDataMinMaxStats(BrixDataPtr* block, const BrixDataPtr* data, bool accumulate);

    // Trace filters and SEC2 gain. Each output is allocated by the caller with the input's
    // extents; results as those of the processing functions they call.
    // window in pulse widths, frequency in MHz, interval in ns; average receives the mean output trace.
    static int CdpDewow(BrixDataPtr& out, const BrixDataPtr& in, BrixDataPtr* average, double window,
                        double frequency, double interval);
    // trace null: running average over window traces.
    static int CdpBackgroundSubtract(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* trace, int window);
    static int CdpEnvelope(BrixDataPtr& out, const BrixDataPtr& in, SCDPPrc_DataStatsMode& stats, int window);
    // timeZero: time-zero sample position; lastIndex may be null.
    static int CdpSec2Gain(BrixDataPtr& out, BrixDataPtr& in, double attenuation, double startGain,
                           double maxGain, double timeZero, double interval, double frequency,
                           int* lastIndex);
    // SEC2 parameters from per-sample statistics (as GetDataMinMaxStats makes them); the limits
    // are percentages of full scale. 0, or -200 without a result record or GPR parameters,
    // -201/-202/-204 an argument out of range, -205 no usable statistics, -100 the search ended
    // early, -9999 no memory.
    static int SecAutoSetParamStruct(Sec2GainParam* out, const ICdpDataSource::SEGprParam* gpr,
                                     double gainRatio, double tailFraction, double targetSlope,
                                     double attenuationStep, BrixDataPtr* statistics,
                                     unsigned afterPulseLimit, unsigned overallLimit);
    // Migration and reductions (results in CdpPrcMigrate.h and CdpPrcReduction.h). Velocity in
    // m/ns, timeZero the time-zero sample position, traceStep in m, interval in ns.
    static int CdpMigrate(BrixDataPtr& out, const BrixDataPtr& in, double velocity, double timeZero,
                          double traceStep, double interval);
    static int CdpAverageReduction(BrixDataPtr& out, const BrixDataPtr& in, int axis);
    int CdpDecimation(BrixDataPtr& out, const BrixDataPtr& in);
    static int CdpMinMaxReduction(BrixDataPtr& out, const BrixDataPtr& in);
};
