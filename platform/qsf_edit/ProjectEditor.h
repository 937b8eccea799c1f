#pragma once
// Changes an existing project: the grid's name, rotation and offset, the acquisition values of
// its recordings, the starting velocity, and where its lines lie (a new regular layout of the
// X or Y lines, or one line moved, turned or reversed).

#include "platform/qsf_edit/EditRequests.h"
#include "platform/qsf_edit/LineGeometry.h"
#include "platform/qsf_edit/ProjectDocument.h"

#include <string>
#include <vector>

namespace QsfEdit {

// One line of a grid as the editor shows it.
struct SLineRow {
    std::string name;
    SLinePlace place;
    int traces = 0;
    double step = 0.0; // distance between its traces
    int samples = 0;
    double timeZeroSample = 0.0;
};

class ProjectEditor {
public:
    // The X and Y lines of a grid, in the grid's order, coordinates in the grid's unit.
    static std::vector<SLineRow> Lines(const ProjectDocument& project, int grid);
    // The distance unit of a grid: the position unit of its first recording's settings.
    static std::string Unit(const ProjectDocument& project, int grid);
    // Current values of the grid's parameters (all set when the grid has a recording).
    static SGridParameters Parameters(const ProjectDocument& project, int grid);

    // Applies the request to the project in memory; false with a message (the project is then
    // to be thrown away) when the request does not fit the project. `changed` tells whether
    // anything differs from before.
    static bool Apply(const SEditRequest& request, ProjectDocument& project, bool& changed,
                      std::string& error);

private:
    static bool ApplyParameters(const SGridParameters& parameters, EOrigin origin, ProjectDocument& project,
                                pugi::xml_node grid, const std::string& unit, std::string& error);
    // Time zeros of single lines: a line whose block others share gets a copy of its own.
    static bool ApplyLineTimeZeros(const SEditRequest& request, ProjectDocument& project,
                                   const pugi::xml_node& grid, std::string& error);
    static bool ApplyLines(const SEditRequest& request, pugi::xml_node grid, const ProjectDocument& project,
                           const std::string& unit, std::string& error);
};

} // namespace QsfEdit
