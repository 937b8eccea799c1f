#pragma once

#include "tools/survey-gen/ReflectorModel.h"
#include "tools/survey-gen/SurveyOptions.h"

#include <cstdint>
#include <random>
#include <vector>

namespace SurveyGen {

// Renders traces: a Ricker wavelet at the direct wave and at every echo, a slow wow and
// Gaussian noise, scaled to 16-bit counts. One synthesizer per data file, seeded from the
// survey seed and the file, so every file is reproducible on its own.
class TraceSynthesizer {
public:
    static constexpr double fullScale = 20000.0; // counts of amplitude 1
    static constexpr double directAmplitude = 1.0;

    TraceSynthesizer(const SurveyOptions& options, double timeZero, int lineNumber, int fileNumber);

    std::vector<std::int16_t> trace(const std::vector<Arrival>& arrivals);

private:
    double ricker(double timeNs) const;
    double gaussian();

    const SurveyOptions& m_options;
    double m_timeZero;
    double m_wowPhase;
    std::mt19937_64 m_random;
    bool m_haveSpare = false;
    double m_spare = 0.0;
};

} // namespace SurveyGen
