/*
 * Runs one pass over the dialog's edits, reading each number into the value block and checking it
 * against its range. The order is part of the logic, because later ranges are computed from values
 * read earlier: the left edge bounds the right, the maximum gain bounds the start gain, and the
 * velocity feeds the deepest depth.
 */
#include "karvel/shell/DataProcessingExchange.h"

#include "karvel/runtime/RuntimeUtils.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>

namespace {

double In(const KTQ::SMeasure& measure, KTQ::EUnitType unit) {
    return KTQ::CMeasure::ConvertTo(measure.value, measure.unit, unit);
}

// The number is stored before it is checked, so a refused value is already in the block when the
// pass ends.
void Checked(CDataProcessingExchange::IFields& fields, int id, double& value, double low, double high) {
    fields.Number(id, value);
    fields.Range(value, low, high);
}

} // namespace

void CDataProcessingExchange::Run(IFields& fields, SDataProcessingValues& v, const SLimits& limits) {
    const KTQ::EUnitType unit = v.DisplayUnit;
    // The lower edge is current here: its edit's change handler keeps it up to date.
    Checked(fields, IDC_DATALIMIT_UPPER, v.DataLimitTop, v.DataLimitBottom, kLargestEdge);
    Checked(fields, IDC_DATALIMIT_LEFT, v.DataLimitLeft, -kLargestEdge, kLargestEdge);
    Checked(fields, IDC_DATALIMIT_LOWER, v.DataLimitBottom, -kLargestEdge, kLargestEdge);
    Checked(fields, IDC_DATALIMIT_RIGHT, v.DataLimitRight, v.DataLimitLeft, kLargestEdge);
    if (v.AmplitudeEqualization && v.AmplitudeEqualizationUser) {
        Checked(fields, IDC_AMPLITUDE_EQ, v.AmplitudeAttenuation, 0.0, kLargestAttenuation);
        Checked(fields, IDC_MAX_GAIN, v.AmpEqMaxGain, 0.0, kLargestGain);
        Checked(fields, IDC_START_GAIN, v.AmpEqStartGain, 0.0, std::min(v.AmpEqMaxGain, kLargestGain));
    }
    // The velocity range is held in m/ns; as lengths in U it becomes U/ns.
    Checked(fields, IDC_EDIT_VELOCITY, v.GPRVelocity, FloorToDecimals(In(limits.minimumVelocity, unit), 6),
            CeilToDecimals(In(limits.maximumVelocity, unit), 6));
    // Has to follow the velocity, since maxDepth works from the velocity now in the block.
    Checked(fields, IDC_THICKNESS, v.SliceThickness, 0.0, limits.maxDepth(v));
    Checked(fields, IDC_OVERLAP, v.SliceOverlap, 0.0, kLargestOverlap);
    fields.Number(IDC_MAXDEPTH, v.MaxSliceDepth);
    if (v.MaxSliceDepthUser)
        fields.Range(v.MaxSliceDepth, 0.0, limits.maxDepth(v));
    // The automatic limit follows the line spacing, however wide; only the user's is checked.
    fields.Number(IDC_INTLIMIT, v.InterpolationLimit);
    if (!v.InterpolationLimitAuto)
        fields.Range(v.InterpolationLimit, 0.0, kLargestInterpolationLimit);
    // The local window spans at least two trace steps: a step of 0.05 m gives a lower bound of 0.1
    // m.
    if (v.BackgroundSubtraction && v.BackgroundSubtractionLocal)
        Checked(fields, IDC_EDIT_BGRSUBSIZE, v.BgrSubLocalValue, 2.0 * In(limits.traceStep, unit),
                kLargestEdge);
    const double finest = In(limits.maximumResolution, unit);
    const double half =
        std::min((v.DataLimitTop - v.DataLimitBottom) / 2.0, (v.DataLimitRight - v.DataLimitLeft) / 2.0);
    // For a finest cell of 0.0254 and a rectangle of 10 by 4, the range is 0.025 to 2. Taking the
    // larger of finest and half keeps the range from inverting when the rectangle is tiny.
    Checked(fields, IDC_RESOLUTION, v.SliceResolution, FloorToDecimals(finest, 3),
            CeilToDecimals(std::max(finest, half), 3));
}
