#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SurveyGen {

// A straight pipe parallel to the Y axis: X lines cross it and show a hyperbola.
struct PipeOptions {
    double x = 5.0;       // m
    double depth = 1.0;   // m, to the top of the pipe
    double radius = 0.05; // m
};

// A horizontal rectangular plate.
struct PlateOptions {
    double x0 = 2.0, y0 = 3.0, x1 = 4.0, y1 = 7.0; // m
    double depth = 2.0;                            // m
};

// A plane layer whose depth grows along X.
struct LayerOptions {
    double depth = 3.0; // m at x = 0
    double dipDegrees = 5.0;
};

// Everything the generator needs to write one survey.
struct SurveyOptions {
    std::string outputDir = ".";
    std::string name = "survey";
    std::uint64_t seed = 1;
    std::string date; // "YYYY-MM-DDThh:mm:ss"; empty = now

    int xLines = 6;
    double xSpacing = 2.0; // m between X lines
    int yLines = 6;
    double ySpacing = 2.0; // m between Y lines
    int traces = 201;      // per line
    double step = 0.05;    // m between traces

    int samples = 512;
    double intervalNs = 0.2;
    double timeZero = 30.0; // sample index
    double frequencyMHz = 500.0;
    double separation = 0.15; // m
    double velocity = 0.1;    // m/ns

    std::optional<PipeOptions> pipe = PipeOptions{};
    std::optional<PlateOptions> plate = PlateOptions{};
    std::optional<LayerOptions> layer = LayerOptions{};
    double wow = 0.1;               // amplitude, fraction of full scale
    double noise = 0.01;            // standard deviation, fraction of full scale
    std::optional<double> constant; // every sample this value; no reflectors, wow or noise

    std::string reversedLine = "XLINE01"; // empty = none
    std::string splitLine = "XLINE02";
    std::string timeZeroLine = "YLINE01";
    double otherTimeZero = 38.0;
    int fiducials = 2; // per GPR file

    bool gps = false;
    bool positions = false; // .CTP files
    double originLat = 46.416, originLon = 9.736;
    double rotationDegrees = 0.0; // local X axis, counter-clockwise from grid east
    double altitude = 100.0;      // m at the local origin

    // The first problem found, or nothing when the options make a survey.
    std::optional<std::string> problem() const;
};

} // namespace SurveyGen
