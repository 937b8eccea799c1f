#pragma once
// The document's processing parameters. Two records count as equal when every value that
// decides the processing agrees within 1e-6 (lengths and speeds after unit conversion); the
// bookkeeping flags and the data-limit type never make them differ.

#include "karvel/settings/GainParams.h"

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/SRectMeasure.h"

#include <cstdint>

struct SProcessParams {
    bool BackgroundSubtraction;
    bool BackgroundSubtractionLocal;
    bool Gain;
    bool User_Gain;
    bool SliceProcessing;
    bool Migration;
    bool Dewow;
    bool Envelope;
    bool SliceByTime;
    bool MaxSliceDepthUser;
    bool InterpolationLimitUser;
    bool AmplitudeEqualization;
    bool AmplitudeEqualizationUser;
    bool AutoProcessingDlgOpen;
    bool AutoGainDue;
    SGainParams ActiveGain;
    SGainParams AutoGain;
    SGainParams IniGain;
    double SliceOverlap;         // percent
    double AmplitudeAttenuation; // the next three are read as one block of doubles
    double AmpEqStartGain;
    double AmpEqMaxGain;
    int32_t XY_Slice;      // 0 X lines, 1 Y lines, 2 both
    int32_t DataLimitType; // 0 Outer, 1 Clipped, 2 Inner, 3 User
    KTQ::SMeasure BgrSubLocalValue;
    KTQ::SMeasure GPRVelocity;
    KTQ::SMeasure SliceResolution;
    KTQ::SMeasure SliceThickness;
    KTQ::SMeasure MaxSliceDepth;
    KTQ::SMeasure InterpolationLimit;
    KTQ::SRectMeasure DataLimit; // local coordinates, bottom the smaller y

    // Measures 0 m; flags and numbers cleared, their values come from the loaders.
    SProcessParams();
    SProcessParams(const SProcessParams&) = default;
    SProcessParams& operator=(const SProcessParams&) = default;

    // Every field zero, units included: the state of a document before its loaders ran.
    void Clear();

    bool operator==(const SProcessParams& other) const;
    bool operator!=(const SProcessParams& other) const { return !(*this == other); }

    // Whether any side of `other` lies 1e-6 or more from this record's side, `other` taken
    // into this record's unit.
    bool DataLimitMoved(const KTQ::SRectMeasure& other) const;

private:
    bool FlagsEqual(const SProcessParams& other) const;
    bool NumbersEqual(const SProcessParams& other) const;
    bool MeasuresEqual(const SProcessParams& other) const;
};
