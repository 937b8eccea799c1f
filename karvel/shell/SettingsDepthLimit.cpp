/*
 * Converts the cross-section's depth limit between its three forms and between value and edit
 * text. The form is not stored but derived from Full_Depth and the limit's unit, so the To
 * functions set both and the Read functions rely on the form being right already. No state is kept
 * here; everything works on the settings passed in.
 */
#include "karvel/shell/SettingsDepthLimit.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/Rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kSmallestDivisor = 1e-6;

// atof's reading; nothing for text that reads as no finite number.
bool Number(const std::string& text, double& value) {
    // atof gives 0 for text that does not start with a number, so such text reads as 0.
    const double read = std::atof(text.c_str());
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

// Keeps hidden digits alive: with 2 decimals a stored 1.2345 and the text 1.23 count as equal, and
// 1.2345 stays.
bool DiffersShown(double a, double b, int decimals) {
    return KTQ::Round(a, decimals) != KTQ::Round(b, decimals);
}

} // namespace

// Full_Depth wins over the unit, whatever the limit holds.
CSettingsDepthLimit::EForm CSettingsDepthLimit::Form(const SViewSettings& view) {
    if (view.Full_Depth)
        return EForm::Max;
    return view.Depth_Limit.unit != KTQ::eUnitNone ? EForm::User : EForm::Factor;
}

// The factor is shown and compared with these decimals too.
int CSettingsDepthLimit::Decimals(KTQ::EUnitType displayUnit) {
    return displayUnit == KTQ::eMeter ? 3 : 2;
}

std::string CSettingsDepthLimit::Text(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double CSettingsDepthLimit::ShownMaxSliceDepth(const SKVLSettings& settings) {
    if (settings.SliceByTime)
        return settings.MaxSliceDepth.value;
    return KTQ::CMeasure::ConvertTo(settings.MaxSliceDepth, settings.DisplayUnit).value;
}

// In metres, a factor of 0.5 with a maximum slice depth of 3 m gives the texts 1.500 and 0.500.
CSettingsDepthLimit::STexts CSettingsDepthLimit::Texts(const SKVLSettings& settings) {
    const int d = Decimals(settings.DisplayUnit);
    const KTQ::SMeasure& limit = settings.Depth_Limit;
    if (limit.unit == KTQ::eUnitNone)
        return {Text(limit.value * ShownMaxSliceDepth(settings), d), Text(limit.value, d)};
    const double shown =
        settings.SliceByTime ? limit.value : KTQ::CMeasure::ConvertTo(limit, settings.DisplayUnit).value;
    return {Text(shown, d), ""};
}

// Only for the factor form: the value is replaced and the unit left as it is.
bool CSettingsDepthLimit::ReadFactor(SKVLSettings& settings, const std::string& factorText) {
    double factor = 0.0;
    if (!Number(factorText, factor) ||
        !DiffersShown(settings.Depth_Limit.value, factor, Decimals(settings.DisplayUnit)))
        return false;
    settings.Depth_Limit.value = factor;
    return true;
}

bool CSettingsDepthLimit::ReadDepth(SKVLSettings& settings, const std::string& depthText) {
    double depth = 0.0;
    if (!Number(depthText, depth))
        return false;
    const int d = Decimals(settings.DisplayUnit);
    KTQ::SMeasure& limit = settings.Depth_Limit;
    if (settings.SliceByTime) {
        if (!DiffersShown(limit.value, depth, d))
            return false;
        limit.Set(depth, KTQ::eNanosecond);
        return true;
    }
    // Compared in the unit shown; a limit stored in another unit keeps that unit until the text
    // really differs.
    if (!DiffersShown(KTQ::CMeasure::ConvertTo(limit, settings.DisplayUnit).value, depth, d))
        return false;
    limit.Set(depth, settings.DisplayUnit);
    return true;
}

void CSettingsDepthLimit::ToMax(SKVLSettings& settings, const KTQ::SMeasure& whole) {
    settings.Full_Depth = true;
    settings.Depth_Limit = whole;
}

// Only the unit is relabelled; the number is not converted.
void CSettingsDepthLimit::ToUser(SKVLSettings& settings) {
    settings.Full_Depth = false;
    settings.Depth_Limit.unit = settings.SliceByTime ? KTQ::eNanosecond : settings.DisplayUnit;
}

bool CSettingsDepthLimit::ToFactor(SKVLSettings& settings) {
    KTQ::SMeasure& limit = settings.Depth_Limit;
    // Both numbers must be in one unit: a limit of 1.5 m against 3 m gives 0.5. The negated test
    // below also turns away a NaN divisor.
    const double divisor = KTQ::CMeasure::IsTimeUnit(limit.unit)
                               ? settings.MaxSliceDepth.value
                               : KTQ::CMeasure::ConvertTo(settings.MaxSliceDepth, limit.unit).value;
    // No maximum slice depth yet: a factor of it would be no number at all.
    if (!(std::fabs(divisor) >= kSmallestDivisor))
        return false;
    const double factor = limit.value / divisor;
    if (!std::isfinite(factor))
        return false;
    limit.Set(factor, KTQ::eUnitNone);
    settings.Full_Depth = false;
    return true;
}
