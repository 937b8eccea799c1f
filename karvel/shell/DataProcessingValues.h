#pragma once
// The data-processing dialog's value block: every value as the dialog shows it. Lengths are in
// the display unit U, velocities in U/ns, thickness and depth limit in ns while slicing by time.

#include "ktq_utils/UnitType.h"

struct SDataProcessingValues {
    int DataLimitType = 0; // 0 Outer, 1 Clipped, 2 Inner, 3 User
    bool SliceProcessing = false;
    bool Migration = false;
    bool Dewow = false;
    bool Envelope = false;
    bool SliceByTime = false;
    bool BackgroundSubtraction = false;
    bool BackgroundSubtractionLocal = false;
    bool AmplitudeEqualization = false;
    bool AmplitudeEqualizationUser = false;
    bool MaxSliceDepthUser = false;
    bool InterpolationLimitAuto = false;
    bool AutoProcessingDlgOpen = false;
    double DataLimitTop = 0.0;
    double DataLimitLeft = 0.0;
    double DataLimitBottom = 0.0;
    double DataLimitRight = 0.0;
    double SliceResolution = 0.0;
    double AmplitudeAttenuation = 0.0;
    double AmpEqStartGain = 0.0;
    double AmpEqMaxGain = 0.0;
    double GPRVelocity = 0.0;
    double SliceThickness = 0.0;
    double SliceOverlap = 0.0;
    double MaxSliceDepth = 0.0;
    double InterpolationLimit = 0.0;
    double BgrSubLocalValue = 0.0;
    KTQ::EUnitType DisplayUnit = KTQ::eUnitNone; // 1 metric; anything else shows as imperial

    // U/ns: the display unit's distance over nanoseconds.
    KTQ::EUnitType SpeedUnit() const { return KTQ::EUnitType((int(DisplayUnit) << 16) + KTQ::eNanosecond); }
    // The unit of thickness and depth limit.
    KTQ::EUnitType SlicingUnit() const { return SliceByTime ? KTQ::eNanosecond : DisplayUnit; }
};
