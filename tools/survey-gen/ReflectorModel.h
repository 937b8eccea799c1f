#pragma once

#include "tools/survey-gen/SurveyOptions.h"

#include <vector>

namespace SurveyGen {

// One echo in a trace: its two-way time after time zero and its relative amplitude.
struct Arrival {
    double timeNs = 0.0;
    double amplitude = 0.0;
};

// The echoes of the buried reflectors at a survey position. Times follow the program's depth
// rule: flight time 2 sqrt(d^2 + (s/2)^2) / v for a reflector at distance d below the antenna
// midpoint, counted from time zero, which is the direct wave's arrival s / c.
class ReflectorModel {
public:
    static constexpr double lightSpeed = 0.2997925; // m/ns
    static constexpr double pipeAmplitude = 0.5;
    static constexpr double plateAmplitude = 0.6;
    static constexpr double layerAmplitude = 0.3;

    explicit ReflectorModel(const SurveyOptions& options);

    std::vector<Arrival> arrivals(double x, double y) const;
    // Time after time zero (ns) of an echo from distance d (m) below the antennas.
    double timeOfDistance(double d) const;

private:
    const SurveyOptions& m_options;
};

} // namespace SurveyGen
