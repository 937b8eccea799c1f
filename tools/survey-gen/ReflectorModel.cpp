/*
 * Turns a survey position into echoes: each configured reflector is reduced to a distance, which
 * timeOfDistance converts to a delay after the direct wave.
 */
#include "tools/survey-gen/ReflectorModel.h"

#include <cmath>
#include <numbers>

namespace SurveyGen {

ReflectorModel::ReflectorModel(const SurveyOptions& options) : m_options(options) {}

double ReflectorModel::timeOfDistance(double d) const {
    const double half = m_options.separation / 2.0;
    return 2.0 * std::sqrt(d * d + half * half) / m_options.velocity - m_options.separation / lightSpeed;
}

std::vector<Arrival> ReflectorModel::arrivals(double x, double y) const {
    std::vector<Arrival> echoes;
    if (const auto& pipe = m_options.pipe) {
        // The distance to the axis less the radius reaches the nearest point of the wall: 1 m
        // right above the default pipe, 3.128 m from x = 8.
        const double axisDepth = pipe->depth + pipe->radius;
        const double d = std::hypot(x - pipe->x, axisDepth) - pipe->radius;
        echoes.push_back({timeOfDistance(d), pipeAmplitude});
    }
    if (const auto& plate = m_options.plate) {
        if (x >= plate->x0 && x <= plate->x1 && y >= plate->y0 && y <= plate->y1)
            echoes.push_back({timeOfDistance(plate->depth), plateAmplitude});
    }
    if (const auto& layer = m_options.layer) {
        const double d = layer->depth + std::tan(layer->dipDegrees * std::numbers::pi / 180.0) * x;
        // A negative dip brings the layer up to the surface at some x; from there on it gives no
        // echo.
        if (d > 0.0)
            echoes.push_back({timeOfDistance(d), layerAmplitude});
    }
    return echoes;
}

} // namespace SurveyGen
