#pragma once
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/S3DMeasure.h"
#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"
#include "ktq_utils/UnitType.h"
#include "ktq_utils/WinGeometry.h"
#include "ktq_utils/ktq_utils_export.h"

namespace KTQ {

// Unrounded conversions into another unit; 0 where the units cannot be converted.
KTQ_UTILS_EXPORT SMeasure ConvertMeasureUnits(const SMeasure& measure, EUnitType to);
KTQ_UTILS_EXPORT S2DMeasure ConvertMeasureUnits(const S2DMeasure& point, EUnitType to);
KTQ_UTILS_EXPORT S3DMeasure ConvertMeasureUnits(const S3DMeasure& point, EUnitType to);
KTQ_UTILS_EXPORT SRectMeasure ConvertMeasureUnits(const SRectMeasure& rect, EUnitType to);

// Device coordinates: each coordinate times the scale (when given), rounded as floor(v + 0.5).
KTQ_UTILS_EXPORT POINT ConvertMeasureUnits(S2DMeasure point, const double* scale);
KTQ_UTILS_EXPORT RECT ConvertMeasureUnits(SRectMeasure rect, const double* scale);
// The scale is device units per unit of length; the input is first converted into its unit.
KTQ_UTILS_EXPORT POINT ConvertMeasureUnits(const S2DMeasure& point, const SMeasure& scale);
KTQ_UTILS_EXPORT RECT ConvertMeasureUnits(const SRectMeasure& rect, const SMeasure& scale);

} // namespace KTQ
