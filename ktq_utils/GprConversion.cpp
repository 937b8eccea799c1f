/*
 * Converts between sample index, two-way flight time and reflector depth for a transmitter and
 * receiver set apart. Time zero is corrected by the direct wave's travel through air, and depth
 * follows from a right triangle. The index-depth functions combine these two steps.
 */
#include "ktq_utils/GprConversion.h"

#include <cmath>
#include <limits>

namespace KTQ {

double SampleIdx2FlightTime(double sampleIdx, double antennaSeparation, double samplingInterval,
                            double timeZeroSample) {
    // At index timeZeroSample - 1 the first term vanishes and the direct wave's travel time
    // remains.
    return (sampleIdx + 1 - timeZeroSample) * samplingInterval + antennaSeparation / SpeedOfLightInAir;
}

double FlightTime2SampleIdx(double time, double antennaSeparation, double samplingInterval,
                            double timeZeroSample) {
    return (time - antennaSeparation / SpeedOfLightInAir) / samplingInterval + timeZeroSample - 1;
}

double FlightTime2Depth(double time, double velocity, double antennaSeparation) {
    const double halfSeparation = antennaSeparation / 2;
    // Half the travel path is the hypotenuse, half the separation one leg and the depth the other.
    // With velocity 0.1, time 100 and separation 6, the half path is 5 and the depth 4.
    const double halfPath = velocity * std::fabs(time) / 2;
    const double h = halfSeparation * halfSeparation;
    const double g = halfPath * halfPath;
    // Guards the root below against a negative argument.
    if (h > g)
        return std::numeric_limits<double>::lowest();
    const double depth = std::sqrt(g - h);
    // Squaring lost the sign of the time, so it is restored here.
    return time < 0 ? -depth : depth;
}

double Depth2FlightTime(double depth, double velocity, double antennaSeparation) {
    const double halfSeparation = antennaSeparation / 2;
    return 2 * std::sqrt(depth * depth + halfSeparation * halfSeparation) / velocity;
}

double SampleIdx2Depth(double sampleIdx, double velocity, double antennaSeparation, double samplingInterval,
                       double timeZeroSample) {
    return FlightTime2Depth(
        SampleIdx2FlightTime(sampleIdx, antennaSeparation, samplingInterval, timeZeroSample), velocity,
        antennaSeparation);
}

double Depth2SampleIdx(double depth, double velocity, double antennaSeparation, double samplingInterval,
                       double timeZeroSample) {
    // Same formula as FlightTime2SampleIdx, applied to the time that belongs to the depth.
    return timeZeroSample - 1 +
           (Depth2FlightTime(depth, velocity, antennaSeparation) - antennaSeparation / SpeedOfLightInAir) /
               samplingInterval;
}

} // namespace KTQ
