/*
 * Generates the survey and then runs the GPS check on its project, giving the project's path only
 * when both steps succeed.
 */
#include "RealSizeGrid.h"

#include "harness/Surveys.h"

std::string WriteRealSizeGrid(const std::filesystem::path& folder) {
    const std::string project =
        GenerateSurvey(folder, "grid",
                       {"--x-lines", "50", "--y-lines", "50", "--x-spacing", "0.5", "--y-spacing", "0.5",
                        "--traces", "200", "--step", "0.125", "--samples", "425", "--gps"});
    return !project.empty() && CheckGpsImport(project) ? project : "";
}
