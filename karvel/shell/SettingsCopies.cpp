/*
 * Moves settings between the dialog's three copies and decides whether the edited one still has
 * something to hand over. Take starts all three alike, MarkApplied lets the applied copy catch up,
 * and Changed compares only the edited and applied ones. Processing parameters are compared field
 * by field here, view settings by their own operator.
 */
#include "karvel/shell/SettingsCopies.h"

#include <array>

namespace {

// Exact comparison without tolerance: a NaN would differ even from itself and so count as a change
// for good.
bool GainDiffers(const SGainParams& a, const SGainParams& b) {
    return a.Media_Attenuation != b.Media_Attenuation || a.Start_Gain != b.Start_Gain ||
           a.Maximum_Gain != b.Maximum_Gain || a.Valid != b.Valid;
}

// Nothing is converted, so the same length written in two units counts as different.
bool MeasureDiffers(const KTQ::SMeasure& a, const KTQ::SMeasure& b) {
    return a.value != b.value || a.unit != b.unit;
}

bool RectDiffers(const KTQ::SRectMeasure& a, const KTQ::SRectMeasure& b) {
    return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom ||
           a.unit != b.unit;
}

// Gathers the flags so that one comparison covers them; a new flag needs an entry here and a
// larger array size.
std::array<bool, 15> Flags(const SProcessParams& p) {
    return {p.BackgroundSubtraction,
            p.BackgroundSubtractionLocal,
            p.Gain,
            p.User_Gain,
            p.SliceProcessing,
            p.Migration,
            p.Dewow,
            p.Envelope,
            p.SliceByTime,
            p.MaxSliceDepthUser,
            p.InterpolationLimitUser,
            p.AmplitudeEqualization,
            p.AmplitudeEqualizationUser,
            p.AutoProcessingDlgOpen,
            p.AutoGainDue};
}

} // namespace

// The casts assign the two base parts separately.
void CSettingsCopies::Take(const SProcessParams& process, const SViewSettings& view, int level) {
    static_cast<SProcessParams&>(initial) = process;
    static_cast<SViewSettings&>(initial) = view;
    working = applied = initial;
    initialLevel = workingLevel = appliedLevel = level;
}

void CSettingsCopies::MarkApplied() {
    applied = working;
    appliedLevel = workingLevel;
}

// The initial copy plays no part: going back to the opening values after an apply is a change
// again.
bool CSettingsCopies::Changed() const {
    return Differ(working, applied) || workingLevel != appliedLevel;
}

bool CSettingsCopies::Differ(const SProcessParams& a, const SProcessParams& b) {
    return Flags(a) != Flags(b) || GainDiffers(a.ActiveGain, b.ActiveGain) ||
           GainDiffers(a.AutoGain, b.AutoGain) || GainDiffers(a.IniGain, b.IniGain) ||
           a.SliceOverlap != b.SliceOverlap || a.AmplitudeAttenuation != b.AmplitudeAttenuation ||
           a.AmpEqStartGain != b.AmpEqStartGain || a.AmpEqMaxGain != b.AmpEqMaxGain ||
           a.XY_Slice != b.XY_Slice || a.DataLimitType != b.DataLimitType ||
           MeasureDiffers(a.BgrSubLocalValue, b.BgrSubLocalValue) ||
           MeasureDiffers(a.GPRVelocity, b.GPRVelocity) ||
           MeasureDiffers(a.SliceResolution, b.SliceResolution) ||
           MeasureDiffers(a.SliceThickness, b.SliceThickness) ||
           MeasureDiffers(a.MaxSliceDepth, b.MaxSliceDepth) ||
           MeasureDiffers(a.InterpolationLimit, b.InterpolationLimit) ||
           RectDiffers(a.DataLimit, b.DataLimit);
}

// Without the casts the call would pick this same overload and recurse without end.
bool CSettingsCopies::Differ(const SKVLSettings& a, const SKVLSettings& b) {
    // The view settings' own comparison is already exact and reads names only to their end.
    return Differ(static_cast<const SProcessParams&>(a), static_cast<const SProcessParams&>(b)) ||
           static_cast<const SViewSettings&>(a) != static_cast<const SViewSettings&>(b);
}
