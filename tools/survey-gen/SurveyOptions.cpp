/*
 * Checks the options one after another and returns a message for the first that fails. Later
 * checks build on earlier ones, such as the time-zero samples on a valid sample count. Whether the
 * named special lines exist is left to SurveyLayout::unknownLineName.
 */
#include "tools/survey-gen/SurveyOptions.h"

#include <cmath>

namespace SurveyGen {

namespace {

// Applies to each direction, so a grid can have up to 2000 lines.
constexpr int maxLines = 1000;
constexpr int maxTraces = 1000000;
constexpr int maxSamples = 32768;

// Tests isfinite as well, because infinity would pass v > 0.
bool positive(double v) {
    return std::isfinite(v) && v > 0.0;
}

// The name becomes "<name>.qsf" in the output folder; a separator in it would lead to another
// folder.
bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

std::optional<std::string> SurveyOptions::problem() const {
    if (!plainFileName(name))
        return "the survey name must be a plain file name (no folder, not '..')";
    if (xLines < 0 || yLines < 0 || xLines + yLines < 1 || xLines > maxLines || yLines > maxLines)
        return "X and Y line counts must lie from 0 to 1000, together at least 1";
    if (!positive(xSpacing) || !positive(ySpacing))
        return "line spacings must be positive";
    if (traces < 2 || traces > maxTraces)
        return "traces per line must lie from 2 to 1000000";
    if (!positive(step))
        return "the trace step must be positive";
    if (samples < 1 || samples > maxSamples)
        return "samples per trace must lie from 1 to 32768";
    if (!positive(intervalNs))
        return "the sampling interval must be positive";
    // The upper bound is exclusive: with 512 samples, 511.5 passes and 512 does not.
    if (!std::isfinite(timeZero) || timeZero < 0.0 || timeZero >= samples)
        return "the time-zero sample must lie inside the trace";
    if (!std::isfinite(otherTimeZero) || otherTimeZero < 0.0 || otherTimeZero >= samples)
        return "the other time-zero sample must lie inside the trace";
    if (!positive(frequencyMHz) || !positive(separation) || !positive(velocity))
        return "frequency, antenna separation and velocity must be positive";
    if (velocity > 0.3)
        return "the velocity cannot exceed the speed of light (0.3 m/ns)";
    if (pipe && (!positive(pipe->depth) || !positive(pipe->radius) || !std::isfinite(pipe->x)))
        return "the pipe needs a finite position and a positive depth and radius";
    // Written as !(x1 > x0) so that NaN, for which every comparison is false, is rejected too.
    if (plate && (!positive(plate->depth) || !(plate->x1 > plate->x0) || !(plate->y1 > plate->y0)))
        return "the plate needs a positive depth and x0 < x1, y0 < y1";
    // The layer's depth uses the tangent of the dip, which grows without bound towards 90 degrees.
    // Negative dips are allowed.
    if (layer && (!positive(layer->depth) || !std::isfinite(layer->dipDegrees) ||
                  std::fabs(layer->dipDegrees) >= 90.0))
        return "the layer needs a positive depth and a dip below 90 degrees";
    // Zero is valid and switches the effect off.
    if (!std::isfinite(wow) || wow < 0.0 || !std::isfinite(noise) || noise < 0.0)
        return "wow and noise must not be negative";
    // This is the range of a 16-bit sample, so the constant is stored rounded but never clipped.
    if (constant && (!std::isfinite(*constant) || *constant < -32768.0 || *constant > 32767.0))
        return "the constant must lie from -32768 to 32767";
    if (fiducials < 0 || fiducials > 1000)
        return "fiducials per file must lie from 0 to 1000";
    // Four traces give each half at least two.
    if (!splitLine.empty() && traces < 4)
        return "a split line needs at least 4 traces";
    if (!std::isfinite(originLat) || std::fabs(originLat) > 84.0 || !std::isfinite(originLon) ||
        std::fabs(originLon) > 180.0)
        return "the origin must lie from 84 S to 84 N and from 180 W to 180 E";
    if (!std::isfinite(rotationDegrees) || !std::isfinite(altitude))
        return "rotation and altitude must be finite numbers";
    return std::nullopt;
}

} // namespace SurveyGen
