/*
 * Shows depths on an axis that runs in two-way time. ConvertDepthTime does the conversion in
 * metres and nanoseconds; DepthToTime and TimeToDepth wrap it in the units of the stored velocity
 * and give -1 when it fails. ValueToPoint and GetRange build on these two, so velocity and
 * separation have to be set before the scale is used.
 */
#include "karvel/views/DepthScale.h"

#include "karvel/data/ProcessedGridLine.h"
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/GprConversion.h"

#include <algorithm>

using KTQ::CMeasure;

int CDepthScale::ConvertDepthTime(KTQ::SMeasure& value, KTQ::SMeasure velocity, KTQ::SMeasure separation) {
    const double v = CMeasure::ConvertTo(velocity, KTQ::eMeterPerNanosecond).value;
    const double s = CMeasure::ConvertTo(separation, KTQ::eMeter).value;
    // Written as a negation so that a NaN velocity is refused along with zero and negative ones;
    // value stays unchanged.
    if (!(v > 0.0))
        return 0;
    if (CMeasure::IsDistanceUnit(value.unit)) {
        const double depth = CMeasure::ConvertTo(value, KTQ::eMeter).value;
        value = KTQ::SMeasure(FlightTime2ZeroTime(KTQ::Depth2FlightTime(depth, v, s), s), KTQ::eNanosecond);
        return 1;
    }
    if (!CMeasure::IsTimeUnit(value.unit))
        return 0;
    const double time = CMeasure::ConvertTo(value, KTQ::eNanosecond).value;
    const double depth = FlightTime2DepthChecked(ZeroTime2FlightTime(time, s), v, s);
    // A negative depth signals that the time has none.
    if (depth < 0.0)
        return 0;
    value = KTQ::SMeasure(depth, KTQ::eMeter);
    return 1;
}

// The velocity's unit packs the distance unit into the upper 16 bits and the time unit into the
// lower 16.
KTQ::EUnitType CDepthScale::DistanceUnit() const {
    return KTQ::EUnitType(int(m_velocity.unit) >> 16);
}

KTQ::EUnitType CDepthScale::TimeUnit() const {
    return KTQ::EUnitType(int(m_velocity.unit) & 0xFFFF);
}

double CDepthScale::DepthToTime(double depth) const {
    KTQ::SMeasure value(depth, DistanceUnit());
    if (!ConvertDepthTime(value, m_velocity, m_separation))
        return -1.0;
    return CMeasure::ConvertTo(value, TimeUnit()).value;
}

double CDepthScale::TimeToDepth(double time) const {
    KTQ::SMeasure value(time, TimeUnit());
    if (!ConvertDepthTime(value, m_velocity, m_separation))
        return -1.0;
    return CMeasure::ConvertTo(value, DistanceUnit()).value;
}

double CDepthScale::TimeStepToDepthStep(double timeStep) const {
    // Halved because the signal travels down and back: 5 ns at 0.1 m/ns make 0.25 m. The
    // separation is ignored.
    return m_velocity.value * timeStep * 0.5;
}

POINT CDepthScale::ValueToPoint(double value, const SDrawParam* param) {
    return CScale::ValueToPoint(DepthToTime(value), param);
}

void CDepthScale::GetRange(double* low, double* high, const SDrawParam* param) {
    // from may be the later time, so the two depths are sorted before the limits apply.
    const double a = TimeToDepth(param->from);
    const double b = TimeToDepth(param->to);
    *low = std::max(std::min(a, b), m_definition.minValue);
    *high = std::min(std::max(a, b), m_definition.maxValue);
}
