#pragma once
// The depth scale of a cross-section: its numbers are depths, but it stands on the time axis, so
// each depth is drawn where its two-way time lies, through the line's velocity and antenna
// separation. No depth above the direct wave is shown.

#include "karvel/views/Scale.h"

#include "ktq_utils/SMeasure.h"

class CDepthScale : public CScale {
public:
    CDepthScale() = default;

    void SetVelocity(const KTQ::SMeasure& velocity) { m_velocity = velocity; }
    void SetSeparation(const KTQ::SMeasure& separation) { m_separation = separation; }

    // A distance becomes the two-way time after the direct wave (ns); a time after the direct
    // wave becomes the depth (m). 1 when converted, 0 for a time before the direct wave, a
    // velocity that is not positive, or a unit that is neither.
    static int ConvertDepthTime(KTQ::SMeasure& value, KTQ::SMeasure velocity, KTQ::SMeasure separation);

    // In the distance and the time unit of the velocity; -1 when the conversion fails.
    double DepthToTime(double depth) const;
    double TimeToDepth(double time) const;
    double TimeStepToDepthStep(double timeStep) const;

    POINT ValueToPoint(double value, const SDrawParam* param) override;
    void GetRange(double* low, double* high, const SDrawParam* param) override;

private:
    KTQ::EUnitType DistanceUnit() const;
    KTQ::EUnitType TimeUnit() const;

    KTQ::SMeasure m_separation{0.0, KTQ::eMeter};
    KTQ::SMeasure m_velocity{0.0, KTQ::eMeter};
};
