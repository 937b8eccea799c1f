#pragma once

#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/ICdpDataSource.h"

#include <vector>

// Chooses SEC2 parameters from per-sample amplitude statistics: the maximum and start gains
// from the ratio of early to late amplitudes, then the attenuation by trying ever larger values
// until the gained amplitude curve is flat.
class CCdpSec2AutoEstimate {
public:
    struct SLimits {
        double gainRatio;
        double tailFraction;
        double targetSlope;
        double attenuationStep;
        unsigned afterPulseLimit; // percent of full scale after the first pulse width
        unsigned overallLimit;    // percent of full scale over the whole trace
    };

    CCdpSec2AutoEstimate(const ICdpDataSource::SEGprParam& gpr, const SLimits& limits);

    // A CCdpProcessToolbox::ESecAutoResult: an argument out of range or no usable statistics
    // leave the result untouched; when the search ends early the gains are set and the
    // attenuation is at its last trial.
    int Run(Sec2GainParam* result, const BrixDataPtr* statistics);

private:
    int CheckLimits() const;
    bool ReadAmplitudes(const BrixDataPtr* statistics);
    void SetGains(Sec2GainParam* result) const;
    int SearchAttenuation(Sec2GainParam* result) const;

    ICdpDataSource::SEGprParam m_gpr;
    SLimits m_limits;
    std::vector<double> m_amplitude; // per sample: the larger of |maximum| and |minimum|
    double m_timeZeroIndex;
};
