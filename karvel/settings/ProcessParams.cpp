/*
 * Resets a processing record and compares two of them. The constructor and Clear share one reset
 * and differ in the unit their measures end with. Equality runs through flags, numbers, XY_Slice,
 * measures and the data limit, and the first difference ends it. Doubles and measures are matched
 * within kMeasureTolerance, flags and XY_Slice exactly.
 */
#include "karvel/settings/ProcessParams.h"

#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>
#include <initializer_list>

namespace {

// The bound is strict: a difference equal to the tolerance already counts as a change. A NaN is
// near nothing, not even another NaN.
bool Near(double a, double b) {
    return std::fabs(a - b) < kMeasureTolerance;
}

// Valid is left out, so two gains with the same three numbers are equal even when one is marked
// valid and the other is not.
bool GainEqual(const SGainParams& a, const SGainParams& b) {
    return Near(a.Media_Attenuation, b.Media_Attenuation) && Near(a.Start_Gain, b.Start_Gain) &&
           Near(a.Maximum_Gain, b.Maximum_Gain);
}

// A side in `to`; a side already in that unit is taken as it is, whatever the unit.
double SideIn(double value, KTQ::EUnitType from, KTQ::EUnitType to) {
    // Skipping the conversion keeps the value free of rounding and lets two limits that both have
    // eUnitNone, as Clear leaves them, be compared without asking for a conversion.
    if (from == to)
        return value;
    return KTQ::CMeasure::ConvertTo(value, from, to);
}

} // namespace

// Clear has to come first, because it sets the units to eUnitNone and the lines after it replace
// them with metres.
SProcessParams::SProcessParams() {
    Clear();
    for (KTQ::SMeasure* measure : {&BgrSubLocalValue, &GPRVelocity, &SliceResolution, &SliceThickness,
                                   &MaxSliceDepth, &InterpolationLimit})
        measure->Set(0.0, KTQ::eMeter);
    DataLimit = KTQ::SRectMeasure(0.0, 0.0, 0.0, 0.0, KTQ::eMeter);
}

// The flags and plain numbers have no initialisers in the struct, so a new one must be added here
// or it starts undefined.
void SProcessParams::Clear() {
    BackgroundSubtraction = BackgroundSubtractionLocal = Gain = User_Gain = false;
    SliceProcessing = Migration = Dewow = Envelope = SliceByTime = false;
    MaxSliceDepthUser = InterpolationLimitUser = false;
    AmplitudeEqualization = AmplitudeEqualizationUser = AutoProcessingDlgOpen = AutoGainDue = false;
    ActiveGain = AutoGain = IniGain = SGainParams{};
    SliceOverlap = AmplitudeAttenuation = AmpEqStartGain = AmpEqMaxGain = 0.0;
    XY_Slice = DataLimitType = 0;
    for (KTQ::SMeasure* measure : {&BgrSubLocalValue, &GPRVelocity, &SliceResolution, &SliceThickness,
                                   &MaxSliceDepth, &InterpolationLimit})
        measure->Set(0.0, KTQ::eUnitNone);
    DataLimit = KTQ::SRectMeasure(0.0, 0.0, 0.0, 0.0, KTQ::eUnitNone);
}

// The data limit is tested from the other record's side: this record's limit is converted into the
// other's unit, and the tolerance is measured in that unit.
bool SProcessParams::operator==(const SProcessParams& other) const {
    return FlagsEqual(other) && NumbersEqual(other) && XY_Slice == other.XY_Slice && MeasuresEqual(other) &&
           !other.DataLimitMoved(DataLimit);
}

bool SProcessParams::DataLimitMoved(const KTQ::SRectMeasure& other) const {
    const KTQ::EUnitType from = other.unit;
    const KTQ::EUnitType to = DataLimit.unit;
    return !Near(SideIn(other.bottom, from, to), DataLimit.bottom) ||
           !Near(SideIn(other.top, from, to), DataLimit.top) ||
           !Near(SideIn(other.left, from, to), DataLimit.left) ||
           !Near(SideIn(other.right, from, to), DataLimit.right);
}

// AutoGainDue is not compared, so setting or clearing it leaves two records equal.
bool SProcessParams::FlagsEqual(const SProcessParams& other) const {
    return BackgroundSubtraction == other.BackgroundSubtraction &&
           BackgroundSubtractionLocal == other.BackgroundSubtractionLocal && Gain == other.Gain &&
           User_Gain == other.User_Gain && SliceProcessing == other.SliceProcessing &&
           Migration == other.Migration && Dewow == other.Dewow && Envelope == other.Envelope &&
           SliceByTime == other.SliceByTime && MaxSliceDepthUser == other.MaxSliceDepthUser &&
           InterpolationLimitUser == other.InterpolationLimitUser &&
           AmplitudeEqualization == other.AmplitudeEqualization &&
           AmplitudeEqualizationUser == other.AmplitudeEqualizationUser &&
           AutoProcessingDlgOpen == other.AutoProcessingDlgOpen;
}

// ActiveGain and AutoGain are compared in all three numbers, IniGain without its
// Media_Attenuation.
bool SProcessParams::NumbersEqual(const SProcessParams& other) const {
    return GainEqual(ActiveGain, other.ActiveGain) && GainEqual(AutoGain, other.AutoGain) &&
           Near(IniGain.Start_Gain, other.IniGain.Start_Gain) &&
           Near(IniGain.Maximum_Gain, other.IniGain.Maximum_Gain) && Near(SliceOverlap, other.SliceOverlap) &&
           Near(AmplitudeAttenuation, other.AmplitudeAttenuation) &&
           Near(AmpEqStartGain, other.AmpEqStartGain) && Near(AmpEqMaxGain, other.AmpEqMaxGain);
}

bool SProcessParams::MeasuresEqual(const SProcessParams& other) const {
    using KTQ::CMeasure;
    return CMeasure::Equals(BgrSubLocalValue, other.BgrSubLocalValue, kMeasureTolerance) &&
           CMeasure::Equals(GPRVelocity, other.GPRVelocity, kMeasureTolerance) &&
           CMeasure::Equals(SliceResolution, other.SliceResolution, kMeasureTolerance) &&
           CMeasure::Equals(SliceThickness, other.SliceThickness, kMeasureTolerance) &&
           CMeasure::Equals(MaxSliceDepth, other.MaxSliceDepth, kMeasureTolerance) &&
           CMeasure::Equals(InterpolationLimit, other.InterpolationLimit, kMeasureTolerance);
}
