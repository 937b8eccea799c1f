/*
 * Finds the deepest slice and carries the slicing values between depth and two-way time. The value
 * block holds display units, whereas the survey works in metres and m/ns, so values are converted
 * on the way in and out.
 */
#include "karvel/shell/DataProcessingSlicing.h"

#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"

using KTQ::CMeasure;

double CDataProcessingSlicing::VelocityInMetresPerNs(const SDataProcessingValues& values) {
    return CMeasure::ConvertTo(values.GPRVelocity, values.SpeedUnit(), KTQ::eMeterPerNanosecond);
}

double CDataProcessingSlicing::MaxDepth(const SDataProcessingValues& values, IDataProcessingSurvey& survey) {
    const double velocity = VelocityInMetresPerNs(values);
    if (velocity <= 0.0)
        return 0.0;
    const KTQ::SMeasure deepest = survey.MaxDepth(velocity);
    double depth = CMeasure::ConvertTo(deepest, values.DisplayUnit).value;
    double time = 0.0;
    if (values.SliceByTime && survey.Depth2Time(Metres(deepest), velocity, time))
        depth = time;
    // The comparison is also false for NaN, so that comes out as 0 too.
    return depth > 0.0 ? depth : 0.0;
}

// The mode changes even when the velocity is too low to convert. A thickness of 0.1 m at 0.1 m/ns
// becomes 0.1 / 0.1 * 2 = 2 ns, while the depth limit goes through the survey.
void CDataProcessingSlicing::ToTime(SDataProcessingValues& values, IDataProcessingSurvey& survey) {
    values.SliceByTime = true;
    if (values.GPRVelocity < kMinimumVelocity)
        return;
    // A depth at U/ns becomes a two-way time.
    values.SliceThickness = values.SliceThickness / values.GPRVelocity * 2.0;
    const double depth = CMeasure::ConvertTo(values.MaxSliceDepth, values.DisplayUnit, KTQ::eMeter);
    double time = 0.0;
    if (survey.Depth2Time(depth, VelocityInMetresPerNs(values), time))
        values.MaxSliceDepth = time;
}

// Undoes ToTime: 2 ns at 0.1 m/ns gives 2 / 2 * 0.1 = 0.1 m.
void CDataProcessingSlicing::ToDepth(SDataProcessingValues& values, IDataProcessingSurvey& survey) {
    values.SliceByTime = false;
    if (values.GPRVelocity < kMinimumVelocity)
        return;
    values.SliceThickness = values.SliceThickness / 2.0 * values.GPRVelocity;
    double depth = 0.0;
    if (survey.Time2Depth(values.MaxSliceDepth, VelocityInMetresPerNs(values), depth))
        values.MaxSliceDepth = CMeasure::ConvertTo(depth, KTQ::eMeter, values.DisplayUnit);
}
