/*
 * Runs one request from start to end: a ProjectDocument is loaded or built in memory, changed
 * there, and saved only when the steps before have succeeded. The result carries the text for the
 * user, and the project path only when a file was saved. Telling the registry comes last and
 * cannot turn a saved project into a failure; it only adds a line to the message.
 */
#include "platform/qsf_edit/EditorActions.h"

#include "platform/qsf_edit/EditorRegistry.h"
#include "platform/qsf_edit/GpsImportCheck.h"
#include "platform/qsf_edit/ProjectCreator.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include <cstdio>
#include <filesystem>

namespace QsfEdit {

namespace {

SActionResult Refused(const std::string& message) {
    return {false, message, {}};
}

SActionResult Saved(const std::string& project, const std::string& message) {
    return {true, message, project};
}

// The "to" column is the position of the last trace, one step less than the trace count suggests:
// 101 traces at a step of 0.05 from 0 end at 5.
std::string Row(const SLineRow& row) {
    char text[256];
    std::snprintf(text, sizeof text, "%-20s %c %10.3f %10.3f %10.3f %s %7d %7d %9g\n", row.name.c_str(),
                  row.place.type, row.place.across, row.place.from,
                  row.place.from + (row.traces - 1) * row.step, row.place.reversed ? "reversed" : "forward ",
                  row.traces, row.samples, row.timeZeroSample);
    return text;
}

// Grids are read by index from 0 until Grid gives none, and shown counted from 1 as the --grid
// option counts them. A parameter that the project lacks is printed as 0, except the velocity,
// whose line is left out. The name is used directly, so Parameters has to fill it for an existing
// grid.
std::string ListProject(const ProjectDocument& project) {
    std::string text;
    const std::string date = project.SurveyDate();
    if (!date.empty())
        text += "Survey date " + date + "\n";
    for (int grid = 0; project.Grid(grid); ++grid) {
        const SGridParameters p = ProjectEditor::Parameters(project, grid);
        const std::string unit = ProjectEditor::Unit(project, grid);
        char head[640];
        std::snprintf(
            head, sizeof head,
            "Grid %d \"%s\": rotation %g deg, offset %g %g %s, trace step %g %s, antenna separation %g "
            "%s, frequency %g MHz, sampling interval %g ns, time zero at sample %g\n",
            grid + 1, p.name->c_str(), p.rotationDegrees.value_or(0.0), p.offsetX.value_or(0.0),
            p.offsetY.value_or(0.0), unit.c_str(), p.traceStep.value_or(0.0), unit.c_str(),
            p.separation.value_or(0.0), unit.c_str(), p.frequencyMHz.value_or(0.0),
            p.samplingIntervalNs.value_or(0.0), p.timeZeroSample.value_or(0.0));
        text += head;
        if (p.velocity)
            text += "Velocity " + NumberText(*p.velocity) + " " + unit + "/ns\n";
        text += "line                 type   across       from         to     direction traces samples time "
                "zero\n";
        for (const SLineRow& row : ProjectEditor::Lines(project, grid))
            text += Row(row);
    }
    return text;
}

} // namespace

SActionResult EditorActions::Create(const SCreateRequest& request) {
    const std::string path = ProjectCreator::ProjectPath(request);
    std::error_code code;
    const bool exists = std::filesystem::exists(path, code);
    // A file that does not exist leaves code clear, so an error here means that the path itself
    // could not be examined, for example because a name is too long. That is refused even with
    // overwrite, before the work of building.
    if (code)
        return Refused("The project file " + path + " cannot be written: " + code.message() + ".");
    if (!request.overwrite && exists)
        return Refused("The project file " + path + " already exists.");
    ProjectDocument project;
    std::string notes, error;
    // Save is reached only when Build succeeded. The notes go in front of the error, so the user
    // still sees which values had been taken before the failure.
    if (!ProjectCreator::Build(request, project, notes, error) || !project.Save(error))
        return Refused(notes + error);
    if (!EditorRegistry::ReportCreated(path))
        notes += "The program could not be told about the new project (registry not writable).\n";
    return Saved(path, notes + "Created " + path + ".");
}

SActionResult EditorActions::Preview(const SCreateRequest& request) {
    ProjectDocument project;
    std::string notes, error;
    if (!ProjectCreator::Build(request, project, notes, error))
        return Refused(notes + error);
    return {true, notes + ListProject(project), {}};
}

SActionResult EditorActions::Edit(const SEditRequest& request) {
    ProjectDocument project;
    std::string error, report;
    bool changed = false;
    // Apply needs the loaded project and runs only when Load succeeded; both report through the
    // same error text.
    if (!project.Load(request.projectPath, error) || !ProjectEditor::Apply(request, project, changed, error))
        return Refused(error);
    if (request.checkGps) {
        // Run comes after Apply, so it works on the project with the requested changes in it. It
        // counts as a change whatever it reports, so a request for the check alone still saves the
        // project.
        report = GpsImportCheck::Run(project);
        changed = true;
    }
    if (!changed)
        return {true, "Nothing to change in " + request.projectPath + ".", {}};
    if (!project.Save(error))
        return Refused(error);
    if (!EditorRegistry::ReportSaved(request.projectPath))
        report += "The program could not be told about the saved project (registry not writable).\n";
    return Saved(request.projectPath, report + "Saved " + request.projectPath + ".");
}

SActionResult EditorActions::List(const std::string& projectPath) {
    ProjectDocument project;
    std::string error;
    if (!project.Load(projectPath, error))
        return Refused(error);
    return {true, ListProject(project), {}};
}

} // namespace QsfEdit
