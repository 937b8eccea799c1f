#pragma once
// survey-render's command line: a project file, an output folder and optional settings.

#include "tools/survey-render/CrossSectionRender.h"
#include "tools/survey-render/SurveyProject.h"

#include <string>
#include <vector>

struct RenderCommand {
    std::string project;
    std::string outDir = "slices";
    SurveySettings settings;
    // Cross-section images of these lines at these levels.
    std::vector<CrossSectionLine> lines;
    std::vector<int> levels{0};
    // Also every plan map with the survey lines drawn over it.
    bool withLines = false;
    bool help = false;
};

// False with the reason in `error`.
bool ParseRenderCommand(const std::vector<std::string>& args, RenderCommand& command, std::string& error);
std::string RenderHelp();
