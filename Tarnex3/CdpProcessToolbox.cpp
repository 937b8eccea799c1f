/*
 * Forwards the toolbox's data operations to the CDPPrc_ functions, packing loose numbers into
 * their parameter records and handing their result codes back unchanged. None of these operations
 * touches the process catalogue, so they depend on their arguments alone. The statistics call does
 * more itself: it can compute records into a temporary block and merge them into those the caller
 * already holds. The SEC2 estimate is run by a short-lived CCdpSec2AutoEstimate, and the combined
 * shift takes the same path as the topographic one.
 */
#include "Tarnex3/CdpProcessToolbox.h"
#include "Tarnex3/CdpPrcBgsub.h"
#include "Tarnex3/CdpPrcDeseparate.h"
#include "Tarnex3/CdpPrcDewow.h"
#include "Tarnex3/CdpPrcEnvelope.h"
#include "Tarnex3/CdpPrcMigrate.h"
#include "Tarnex3/CdpPrcReduction.h"
#include "Tarnex3/CdpPrcStats.h"
#include "Tarnex3/CdpPrcTopoShift.h"
#include "Tarnex3/CdpSec2AutoEstimate.h"

#include <cstring>

// Destroying the list deletes each process still held, so pointers obtained from GetProcess must
// not outlive the toolbox.
CCdpProcessToolbox::~CCdpProcessToolbox() = default;

namespace {

bool holdsRecords(const BrixDataPtr* block) {
    return block->block && block->view.elementSize == sizeof(SCDPPrc_DataStatsMode);
}

// Counts and sums add up while the extremes can only widen: 3 values in -5..7 merged with 2 values
// in -9..4 give 5 values in -9..7.
void mergeInto(SCDPPrc_DataStatsMode* into, const SCDPPrc_DataStatsMode& from) {
    into->count += from.count;
    into->sum += from.sum;
    if (from.maximum > into->maximum)
        into->maximum = from.maximum;
    if (from.minimum < into->minimum)
        into->minimum = from.minimum;
}

} // namespace

bool CCdpProcessToolbox::GetDataMinMaxStats(BrixDataPtr* block, const BrixDataPtr* data, bool accumulate) {
    if (!block || !data)
        return false;
    const BrixAxisRange& own = block->view.axis[0];
    const BrixAxisRange& samples = data->view.axis[0];
    // The merge pairs records by position, so both ends of the sample range must agree: records
    // for 0..511 cannot take data for 0..255. Without accumulate the block's present contents do
    // not matter.
    if (accumulate && (!holdsRecords(block) || own.first != samples.first || own.last != samples.last))
        return false;

    BrixDataPtr local;
    BrixClear(&local);
    SCDPPrc_DataStatsMode record;
    SCDPPrc_InitStats(&record);
    // Set after SCDPPrc_InitStats so that the initialisation cannot overwrite them. New records go
    // straight into the caller's block, but to a temporary one when merging, since the old records
    // are still needed.
    record.flags = SCDPPrc_MinMax;
    record.records = accumulate ? &local : block;
    CDPPrc_compute_sample_stats(&record, data);
    if (!accumulate)
        return true;

    // Without the new records nothing can be merged: report it rather than pretend.
    if (!holdsRecords(&local)) {
        BrixRelease(&local);
        return false;
    }
    // Walk copies so that the caller's position stays where it was.
    BrixDataPtr into = *block;
    BrixDataPtr from = local;
    // Both cursors start from the same end and advance together along the sample axis, which keeps
    // each pair on one sample index. The loop stops as soon as either cannot step.
    if (BrixSeekEnd(&into, -1) && BrixSeekEnd(&from, -1)) {
        do {
            SCDPPrc_DataStatsMode merged;
            SCDPPrc_DataStatsMode added;
            // Copying in and out avoids assuming that the element's bytes are aligned for the
            // record. The cursor copy still points into the caller's buffer, so the write below
            // lands there.
            std::memcpy(&merged, into.element, sizeof(merged));
            std::memcpy(&added, from.element, sizeof(added));
            mergeInto(&merged, added);
            std::memcpy(into.element, &merged, sizeof(merged));
        } while (BrixStep(&into, 0, 1) && BrixStep(&from, 0, 1));
    }
    BrixRelease(&local);
    return true;
}

// Trace filters and SEC2 gain.

int CCdpProcessToolbox::CdpDewow(BrixDataPtr& out, const BrixDataPtr& in, BrixDataPtr* average, double window,
                                 double frequency, double interval) {
    // CDPPrc_dewow takes the interval before the frequency, the reverse of this method's order.
    // Both are doubles, so the compiler would not notice a swap.
    return CDPPrc_dewow(out, in, average, SCDPPrc_DewowParam{window}, interval, frequency);
}

int CCdpProcessToolbox::CdpBackgroundSubtract(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* trace,
                                              int window) {
    return CDPPrc_bgsub(out, in, trace, SCDPPrc_BgsubParam{window});
}

int CCdpProcessToolbox::CdpEnvelope(BrixDataPtr& out, const BrixDataPtr& in, SCDPPrc_DataStatsMode& stats,
                                    int window) {
    return CDPPrc_envelope(out, in, nullptr, SCDPPrc_EnvelopeParam{window, &stats});
}

int CCdpProcessToolbox::CdpSec2Gain(BrixDataPtr& out, BrixDataPtr& in, double attenuation, double startGain,
                                    double maxGain, double timeZero, double interval, double frequency,
                                    int* lastIndex) {
    return CDPPrc_sec2(out, in, Sec2GainParam{attenuation, startGain, maxGain}, timeZero, interval, frequency,
                       lastIndex);
}

int CCdpProcessToolbox::SecAutoSetParamStruct(Sec2GainParam* out, const ICdpDataSource::SEGprParam* gpr,
                                              double gainRatio, double tailFraction, double targetSlope,
                                              double attenuationStep, BrixDataPtr* statistics,
                                              unsigned afterPulseLimit, unsigned overallLimit) {
    if (!out || !gpr)
        return eSecAutoNoParams;
    // The estimate takes the GPR parameters by reference, hence the null check above; missing
    // statistics are reported by Run. The limits are filled by position, so their order must
    // follow SLimits.
    CCdpSec2AutoEstimate estimate(
        *gpr, {gainRatio, tailFraction, targetSlope, attenuationStep, afterPulseLimit, overallLimit});
    return estimate.Run(out, statistics);
}

// Migration and trace reductions.

int CCdpProcessToolbox::CdpMigrate(BrixDataPtr& out, const BrixDataPtr& in, double velocity, double timeZero,
                                   double traceStep, double interval) {
    // The trace step goes ahead of the velocity here, unlike in this method's own parameter list.
    return CDPPrc_migrate(&out, &in, nullptr, traceStep, velocity, timeZero, interval);
}

int CCdpProcessToolbox::CdpAverageReduction(BrixDataPtr& out, const BrixDataPtr& in, int axis) {
    return CDPPrc_average_reduction(&out, &in, axis);
}

int CCdpProcessToolbox::CdpDecimation(BrixDataPtr& out, const BrixDataPtr& in) {
    return CDPPrc_decimation(&out, &in);
}

int CCdpProcessToolbox::CdpMinMaxReduction(BrixDataPtr& out, const BrixDataPtr& in) {
    return CDPPrc_minmax_reduction(&out, &in);
}

// Antenna deseparation and time shifts.

int CCdpProcessToolbox::CdpDeseparate(BrixDataPtr& out, const BrixDataPtr& in, double velocity,
                                      double separation, double timeZero, double interval) {
    const SCDPPrc_DeseparateParam param{velocity};
    return CDPPrc_deseparate(out, in, &param, separation, timeZero, interval);
}

int CCdpProcessToolbox::CdpTopoShift(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& elevations,
                                     double velocity, double datum, double third, double separation,
                                     double timeZero, double interval) {
    SCDPPrc_TopoShiftParam param{velocity, datum, third, {}};
    // The parameter record takes its own share of the elevations for the length of the call, and
    // the release below must balance it whatever the shift returns.
    BrixShare(&param.elevations, &elevations);
    const int result = CDPPrc_topo_shift(out, in, &param, separation, timeZero, interval);
    BrixRelease(&param.elevations);
    return result;
}

int CCdpProcessToolbox::CdpComboShift(BrixDataPtr& out, const BrixDataPtr& in, const BrixDataPtr& elevations,
                                      double velocity, double datum, double third, double separation,
                                      double timeZero, double interval) {
    return CdpTopoShift(out, in, elevations, velocity, datum, third, separation, timeZero, interval);
}

unsigned long CCdpProcessToolbox::GroundZeroSampleIdx(unsigned long outSpan, unsigned long inSpan,
                                                      double velocity, double separation, double timeZero,
                                                      double interval) {
    const SCDPPrc_TopoShiftGeometry g =
        CDPPrc_topo_shift_geometry(static_cast<int64_t>(outSpan), static_cast<int64_t>(inSpan), velocity,
                                   separation, timeZero, interval);
    // The geometry counts ground zero before the leading samples are dropped, so the skip is
    // subtracted: ground zero 40 with 15 skipped gives output sample 25.
    return static_cast<unsigned long>(g.groundZero - g.skip);
}
