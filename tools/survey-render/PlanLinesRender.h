#pragma once
// The plan map of a slice, magnified and north up, with the grid's survey lines and their
// fiducial marks drawn over it as the plan view draws them.

#include "tools/survey-render/SurveyProject.h"

#include "karvel/draw/KTQCBitmap.h"

#include <string>
#include <vector>

class PlanLinesRender {
public:
    // `slice` holds the plan map that the slice builder drew last; false with the reason in
    // `error`.
    static bool Render(SurveyProject& project, KTQCBitmap& slice, const std::string& png, std::string& error);
    // Every slice into "slice_NNN_lines.png" in `outDir`, the files' paths into `files`.
    static bool RenderAll(SurveyProject& project, const std::string& outDir, std::vector<std::string>& files,
                          std::string& error);
};
