#pragma once
// Renders every slice of an open project into PNG files and gives the figures of each.

#include "tools/survey-render/SurveyProject.h"

#include <ostream>
#include <string>
#include <vector>

struct SliceFigures {
    int slice = 0;
    double depthFrom = 0.0, depthTo = 0.0; // m
    double timeFrom = 0.0, timeTo = 0.0;   // ns
    SSliceRaster raster;
    int minValue = 0;
    int maxValue = 0;
    double brightestX = 0.0, brightestY = 0.0; // m, the first cell holding the largest value
    double milliseconds = 0.0;                 // building and rendering
    std::string png;
};

class SliceRender {
public:
    // One file "slice_NNN.png" per slice in `outDir`; false with the reason in `error`.
    static bool RenderAll(SurveyProject& project, const std::string& outDir,
                          std::vector<SliceFigures>& figures, std::string& error);
    // The figures of the slice the builder computed last.
    static SliceFigures Measure(const CSlice& slice);
    static void Print(std::ostream& out, const std::vector<SliceFigures>& figures);
    // Why slice s could not be built: its raster, too large to address or to hold.
    static std::string BuildFailure(SurveyProject& project, int s);
};
