/*
 * Copies settings into the dialog's value block and back, converting between each measure's stored
 * unit and the unit shown. Load fixes the display unit and slicing mode before it converts
 * anything that depends on them. Save repeats the same conversion on the stored measure and
 * compares the result with the shown value, so that rounding or a mere change of display unit does
 * not rewrite it.
 */
#include "karvel/shell/DataProcessingValueMap.h"

#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>

namespace {

using KTQ::EUnitType;
using KTQ::SMeasure;

// Stores (value, unit) when the value differs from the stored measure seen in that unit.
void StoreWhenChanged(SMeasure& stored, double value, EUnitType unit) {
    // A stored 10 ft shows as 3.048 in metres. If that number comes back, the measure stays 10 ft;
    // if 4 comes back, it becomes 4 m.
    if (CDataProcessingValueMap::Differs(CDataProcessingValueMap::In(stored, unit), value))
        stored.Set(value, unit);
}

// Thickness and depth limit: in ns while slicing by time, otherwise in the display unit. A
// measure held in the other kind of unit is always rewritten.
void StoreSlicingMeasure(SMeasure& stored, double value, bool byTime, EUnitType displayUnit) {
    // Time and length do not convert into each other, and In would give 0 for such a pair. A
    // stored 20 ns compared with a shown depth of 0 would then look unchanged and stay in ns,
    // which is why the kind of unit is tested first.
    const bool storedInNs = stored.unit == KTQ::eNanosecond;
    if (byTime) {
        if (!storedInNs || CDataProcessingValueMap::Differs(stored.value, value))
            stored.Set(value, KTQ::eNanosecond);
        return;
    }
    if (storedInNs)
        stored.Set(value, displayUnit);
    else
        StoreWhenChanged(stored, value, displayUnit);
}

// The four sides share one unit, so a change in one of them makes Save rewrite the whole rectangle
// in the display unit.
bool RectangleChanged(const KTQ::SRectMeasure& stored, const SDataProcessingValues& values) {
    const EUnitType unit = values.DisplayUnit;
    auto in = [&](double side) { return KTQ::CMeasure::ConvertTo(side, stored.unit, unit); };
    return CDataProcessingValueMap::Differs(in(stored.top), values.DataLimitTop) ||
           CDataProcessingValueMap::Differs(in(stored.bottom), values.DataLimitBottom) ||
           CDataProcessingValueMap::Differs(in(stored.left), values.DataLimitLeft) ||
           CDataProcessingValueMap::Differs(in(stored.right), values.DataLimitRight);
}

} // namespace

double CDataProcessingValueMap::In(const KTQ::SMeasure& measure, KTQ::EUnitType unit) {
    return KTQ::CMeasure::ConvertTo(measure.value, measure.unit, unit);
}

bool CDataProcessingValueMap::Differs(double a, double b) {
    // Written as a negated "less than" so that a NaN on either side counts as different.
    return !(std::fabs(a - b) < kMeasureTolerance);
}

SDataProcessingValues CDataProcessingValueMap::Load(const SKVLSettings& s,
                                                    const KTQ::SMeasure& lineSeparation) {
    SDataProcessingValues v;
    // Set first because SpeedUnit and SlicingUnit read it from the block.
    v.DisplayUnit = s.DisplayUnit;
    const EUnitType unit = v.DisplayUnit;
    const KTQ::SRectMeasure& rect = s.DataLimit;
    v.DataLimitTop = KTQ::CMeasure::ConvertTo(rect.top, rect.unit, unit);
    v.DataLimitLeft = KTQ::CMeasure::ConvertTo(rect.left, rect.unit, unit);
    v.DataLimitBottom = KTQ::CMeasure::ConvertTo(rect.bottom, rect.unit, unit);
    v.DataLimitRight = KTQ::CMeasure::ConvertTo(rect.right, rect.unit, unit);
    v.DataLimitType = s.DataLimitType;
    v.MaxSliceDepthUser = s.MaxSliceDepthUser;
    v.InterpolationLimitAuto = !s.InterpolationLimitUser;
    v.SliceResolution = In(s.SliceResolution, unit);
    v.AmplitudeAttenuation = s.AmplitudeAttenuation;
    v.AmpEqStartGain = s.AmpEqStartGain;
    v.AmpEqMaxGain = s.AmpEqMaxGain;
    v.InterpolationLimit = v.InterpolationLimitAuto ? kInterpolationLimitFactor * In(lineSeparation, unit)
                                                    : In(s.InterpolationLimit, unit);
    v.SliceOverlap = s.SliceOverlap;
    // Has to precede the next two lines, as SlicingUnit depends on it. Left at false, a stored 20
    // ns would be asked for as a length and come out as 0.
    v.SliceByTime = s.SliceByTime;
    v.SliceThickness = In(s.SliceThickness, v.SlicingUnit());
    v.MaxSliceDepth = In(s.MaxSliceDepth, v.SlicingUnit());
    v.GPRVelocity = In(s.GPRVelocity, v.SpeedUnit());
    v.SliceProcessing = s.SliceProcessing;
    v.Migration = s.Migration;
    v.Dewow = s.Dewow;
    v.Envelope = s.Envelope;
    v.BgrSubLocalValue = In(s.BgrSubLocalValue, unit);
    v.BackgroundSubtraction = s.BackgroundSubtraction;
    v.BackgroundSubtractionLocal = s.BackgroundSubtractionLocal;
    v.AmplitudeEqualization = s.AmplitudeEqualization;
    v.AmplitudeEqualizationUser = s.AmplitudeEqualizationUser;
    v.AutoProcessingDlgOpen = s.AutoProcessingDlgOpen;
    return v;
}

void CDataProcessingValueMap::Save(const SDataProcessingValues& v, SKVLSettings& s) {
    s.DisplayUnit = v.DisplayUnit;
    const EUnitType unit = v.DisplayUnit;
    if (RectangleChanged(s.DataLimit, v))
        s.DataLimit =
            KTQ::SRectMeasure(v.DataLimitLeft, v.DataLimitTop, v.DataLimitRight, v.DataLimitBottom, unit);
    s.DataLimitType = v.DataLimitType;
    s.MaxSliceDepthUser = v.MaxSliceDepthUser;
    s.InterpolationLimitUser = !v.InterpolationLimitAuto;
    // While equalization is off, the stored gains stay as they were, whatever the block holds.
    if (v.AmplitudeEqualization) {
        // Each pair is copied, but its pointer still leads into the settings, so the assignment
        // below reaches them.
        for (auto [stored, shown] :
             {std::pair{&s.AmplitudeAttenuation, v.AmplitudeAttenuation},
              std::pair{&s.AmpEqStartGain, v.AmpEqStartGain}, std::pair{&s.AmpEqMaxGain, v.AmpEqMaxGain}})
            if (Differs(*stored, shown))
                *stored = shown;
    }
    // In automatic mode this stores the computed limit as well.
    StoreWhenChanged(s.InterpolationLimit, v.InterpolationLimit, unit);
    StoreSlicingMeasure(s.MaxSliceDepth, v.MaxSliceDepth, v.SliceByTime, unit);
    if (Differs(s.SliceOverlap, v.SliceOverlap))
        s.SliceOverlap = v.SliceOverlap;
    StoreSlicingMeasure(s.SliceThickness, v.SliceThickness, v.SliceByTime, unit);
    StoreWhenChanged(s.GPRVelocity, v.GPRVelocity, v.SpeedUnit());
    StoreWhenChanged(s.SliceResolution, v.SliceResolution, unit);
    StoreWhenChanged(s.BgrSubLocalValue, v.BgrSubLocalValue, unit);
    s.SliceProcessing = v.SliceProcessing;
    s.Migration = v.Migration;
    s.Dewow = v.Dewow;
    s.Envelope = v.Envelope;
    s.SliceByTime = v.SliceByTime;
    // Background subtraction works on dewowed data only.
    s.BackgroundSubtraction = v.BackgroundSubtraction && v.Dewow;
    // Kept even when the subtraction is stored as off, so the choice between total and local is
    // not lost.
    s.BackgroundSubtractionLocal = v.BackgroundSubtractionLocal;
    s.AmplitudeEqualization = v.AmplitudeEqualization;
    s.AmplitudeEqualizationUser = v.AmplitudeEqualizationUser;
    s.AutoProcessingDlgOpen = v.AutoProcessingDlgOpen;
}
