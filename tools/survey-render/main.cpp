/*
 * Runs the tool from arguments to exit code: parse, open the project, render the slices, then the
 * optional plan maps and the cross-sections, all on one open project. The exit code is 2 for a
 * command line that can't be used, 1 for a failure in the work and 0 for success or help.
 */
#include "tools/survey-render/CrossSectionRender.h"
#include "tools/survey-render/PlanLinesRender.h"
#include "tools/survey-render/RenderCommandLine.h"
#include "tools/survey-render/SliceRender.h"

#include <iostream>

int main(int argc, char** argv) {
    RenderCommand command;
    std::string error;
    if (!ParseRenderCommand({argv + 1, argv + argc}, command, error)) {
        std::cerr << "survey-render: " << error << "\n" << RenderHelp();
        return 2;
    }
    if (command.help) {
        std::cout << RenderHelp();
        return 0;
    }
    SurveyProject project;
    std::vector<SliceFigures> figures;
    // The order matters: the lines can be checked only in an open project, and checking them
    // before the slices reports a bad --line without waiting for the rendering.
    if (!project.Open(command.project, command.settings, error) ||
        !CrossSectionRender::CheckLines(project, command.lines, error) ||
        !SliceRender::RenderAll(project, command.outDir, figures, error)) {
        std::cerr << "survey-render: " << error << "\n";
        return 1;
    }
    // Printed before the later stages, so the slice figures are still shown if one of those fails.
    SliceRender::Print(std::cout, figures);
    std::vector<std::string> planMaps;
    if (command.withLines && !PlanLinesRender::RenderAll(project, command.outDir, planMaps, error)) {
        std::cerr << "survey-render: " << error << "\n";
        return 1;
    }
    for (const std::string& png : planMaps)
        std::cout << png << "\n";
    std::vector<CrossSectionFigures> sections;
    if (!CrossSectionRender::RenderAll(project, command.lines, command.levels, command.outDir, sections,
                                       error)) {
        std::cerr << "survey-render: " << error << "\n";
        return 1;
    }
    CrossSectionRender::Print(std::cout, sections);
    return 0;
}
