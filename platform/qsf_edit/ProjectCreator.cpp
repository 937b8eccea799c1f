#include "platform/qsf_edit/ProjectCreator.h"

#include "platform/qsf_edit/Dt1File.h"
#include "platform/qsf_edit/GpsImportCheck.h"
#include "platform/qsf_edit/LineGeometry.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fnmatch.h>
#include <set>
#include <strings.h>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsId = "S1";
constexpr double kTolerance = 1e-6;

bool Matches(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool IsLengthUnit(const std::string& unit) {
    return KTQ::CMeasure::IsDistanceUnit(KTQ::CMeasure::StringToUnit(unit)) &&
           KTQ::CMeasure::UnitToString(KTQ::CMeasure::StringToUnit(unit)) == unit;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

void AddSettings(pugi::xml_node data, const SCreateRequest& request, const SDt1Info& info) {
    const SGridParameters& grid = request.grid;
    pugi::xml_node settings = data.append_child("Settings");
    settings.append_attribute("id").set_value(kSettingsId);
    settings.append_attribute("timeZeroSample")
        .set_value(NumberText(grid.timeZeroSample.value_or(0.0)).c_str());
    settings.append_attribute("samplingIntervalNs")
        .set_value(NumberText(info.timeWindowNs / info.samples).c_str());
    settings.append_attribute("traceStep").set_value(NumberText(*grid.traceStep).c_str());
    settings.append_attribute("traceStepUnit").set_value(request.unit.c_str());
    settings.append_attribute("frequencyMHz").set_value(NumberText(*grid.frequencyMHz).c_str());
    settings.append_attribute("surveyMode").set_value(0);
    settings.append_attribute("positionUnit").set_value(request.unit.c_str());
    for (const auto& [name, side] : {std::pair{"Transmitter", -0.5}, std::pair{"Receiver", 0.5}}) {
        pugi::xml_node antenna = settings.append_child(name);
        antenna.append_attribute("x").set_value(NumberText(side * *grid.separation).c_str());
        antenna.append_attribute("y").set_value("0");
        antenna.append_attribute("z").set_value("0");
    }
}

pugi::xml_node AddGrid(pugi::xml_node data, const SCreateRequest& request) {
    const SGridParameters& parameters = request.grid;
    pugi::xml_node grid = data.append_child("Grid");
    grid.append_attribute("name").set_value(parameters.name.value_or("Grid 1").c_str());
    const double angle = parameters.rotationDegrees.value_or(0.0) * M_PI / 180.0;
    pugi::xml_node rotation = grid.append_child("Rotation");
    rotation.append_attribute("x").set_value(NumberText(std::cos(angle)).c_str());
    rotation.append_attribute("y").set_value(NumberText(std::sin(angle)).c_str());
    pugi::xml_node offset = grid.append_child("Offset");
    offset.append_attribute("x").set_value(NumberText(parameters.offsetX.value_or(0.0)).c_str());
    offset.append_attribute("y").set_value(NumberText(parameters.offsetY.value_or(0.0)).c_str());
    offset.append_attribute("unit").set_value(request.unit.c_str());
    return grid;
}

void AddLine(pugi::xml_node grid, int index, const std::string& name, const std::string& fileName, char type,
             const SDt1Info& info) {
    pugi::xml_node line = grid.append_child("Line");
    line.append_attribute("name").set_value(name.c_str());
    line.append_attribute("type").set_value(std::string(1, type).c_str());
    line.append_attribute("index").set_value(index);
    line.append_child("Start");
    line.append_child("End");
    pugi::xml_node file = line.append_child("File");
    file.append_attribute("name").set_value(fileName.c_str());
    file.append_attribute("type").set_value("GPR");
    file.append_attribute("samples").set_value(info.samples);
    file.append_attribute("traces").set_value(info.traces);
    file.append_attribute("format").set_value(2);
    file.append_attribute("settings").set_value(kSettingsId);
}

bool Consistent(const SDt1Info& a, const SDt1Info& b) {
    return a.samples == b.samples && std::fabs(a.timeWindowNs - b.timeWindowNs) < kTolerance;
}

std::string Describe(const SRecording& recording, const SDt1Info& info) {
    char text[128];
    std::snprintf(text, sizeof text, " has %d samples per trace over %g ns", info.samples, info.timeWindowNs);
    return recording.name + text;
}

} // namespace

std::string ProjectCreator::ProjectPath(const SCreateRequest& request) {
    if (!request.projectPath.empty())
        return request.projectPath;
    const fs::path folder = fs::path(request.folder).lexically_normal();
    const fs::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    return (folder / name).string() + ".qsf";
}

bool ProjectCreator::CheckValues(const SCreateRequest& request, std::string& error) {
    const SGridParameters& grid = request.grid;
    if (!IsLengthUnit(request.unit))
        error = "The unit " + Quoted(request.unit) + " is not a distance unit (m, cm, mm, km, ft, in, mi).";
    else if (!grid.traceStep || !(*grid.traceStep > 0.0))
        error = "Give the trace step (the distance between traces), above 0.";
    else if (!grid.separation || !(*grid.separation >= 0.0))
        error = "Give the antenna separation, 0 or more.";
    else if (!grid.frequencyMHz || !(*grid.frequencyMHz > 0.0))
        error = "Give the antenna frequency in MHz, above 0.";
    else if (grid.velocity && !(*grid.velocity > 0.0))
        error = "The velocity must be above 0.";
    else if (grid.timeZeroSample && !(*grid.timeZeroSample >= 0.0))
        error = "The time-zero sample must be 0 or more.";
    else if (request.xLines.Empty() && request.yLines.Empty())
        error = "Name the X lines or the Y lines (a name pattern or a list of names).";
    return error.empty();
}

bool ProjectCreator::FolderPrefix(const SCreateRequest& request, std::string& prefix, std::string& error) {
    const fs::path project = fs::absolute(ProjectPath(request)).lexically_normal();
    const fs::path folder = fs::absolute(request.folder).lexically_normal();
    const fs::path relative = folder.lexically_relative(project.parent_path());
    if (relative.empty() || *relative.begin() == "..") {
        error = "The project file must lie in the folder of the recordings or in a folder above it.";
        return false;
    }
    prefix = relative == "." ? std::string() : relative.generic_string() + "/";
    return true;
}

bool ProjectCreator::ChooseLines(const SCreateRequest& request, const SurveyFolder& folder,
                                 std::vector<SLine>& lines, std::string& notes, std::string& error) {
    std::set<const SRecording*> taken;
    for (const auto& [choice, lineType] :
         {std::pair{&request.xLines, 'X'}, std::pair{&request.yLines, 'Y'}}) {
        int number = 0;
        // A copy: clang before 16 cannot capture a structured binding.
        const char type = lineType;
        const auto take = [&](const SRecording& recording) {
            if (!taken.insert(&recording).second) {
                error = "The recording " + recording.name +
                        " is chosen twice (as an X line and as a Y line, or twice in a list).";
                return false;
            }
            lines.push_back({&recording, type, number++});
            return true;
        };
        for (const std::string& name : choice->names) {
            const SRecording* recording = folder.Find(name);
            if (!recording) {
                error = "The folder holds no recording named " + Quoted(name) + ".";
                return false;
            }
            if (!take(*recording))
                return false;
        }
        if (!choice->names.empty() || choice->pattern.empty())
            continue;
        for (const SRecording& recording : folder.Recordings()) {
            if (Matches(choice->pattern, recording.name) && !take(recording))
                return false;
        }
    }
    if (lines.empty()) {
        error = "No recording in " + folder.Folder() + " matches the names given for the X and Y lines.";
        return false;
    }
    for (const SRecording& recording : folder.Recordings()) {
        if (!taken.count(&recording))
            notes += "Left out: " + recording.name + " (neither an X nor a Y line).\n";
    }
    return true;
}

bool ProjectCreator::Build(const SCreateRequest& request, ProjectDocument& project, std::string& notes,
                           std::string& error) {
    SurveyFolder folder;
    std::vector<SLine> lines;
    std::string prefix;
    if (!CheckValues(request, error) || !folder.Scan(request.folder, error) ||
        !ChooseLines(request, folder, lines, notes, error) || !FolderPrefix(request, prefix, error))
        return false;

    std::vector<SDt1Info> infos(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!Dt1File::Probe(lines[i].recording->path, infos[i], error))
            return false;
        if (!Consistent(infos[i], infos[0])) {
            error = "The recordings do not share one sample count and time window: " +
                    Describe(*lines[0].recording, infos[0]) + ", " + Describe(*lines[i].recording, infos[i]) +
                    ".";
            return false;
        }
    }
    if (request.grid.timeZeroSample && *request.grid.timeZeroSample >= infos[0].samples) {
        error = "The time-zero sample must lie inside the trace (below " + std::to_string(infos[0].samples) +
                ").";
        return false;
    }
    int count[2] = {0, 0};
    for (const SLine& line : lines)
        ++count[line.type == 'Y'];
    for (const auto& [layout, n, axis] :
         {std::tuple{&request.xLayout, count[0], "X"}, std::tuple{&request.yLayout, count[1], "Y"}}) {
        if (n > 1 && !(layout->spacing && *layout->spacing > 0.0)) {
            error = std::string("Give the spacing of the ") + axis + " lines, above 0.";
            return false;
        }
    }
    for (const std::string& name : request.reversed) {
        bool found = false;
        for (const SLine& line : lines)
            found = found || strcasecmp(line.recording->name.c_str(), name.c_str()) == 0;
        if (!found) {
            error = "The reversed line " + Quoted(name) + " is not one of the chosen lines.";
            return false;
        }
    }

    project.New(ProjectPath(request));
    pugi::xml_node data = project.Data();
    project.AppendHistory("Survey Created");
    AddSettings(data, request, infos[0]);
    pugi::xml_node grid = AddGrid(data, request);
    for (size_t i = 0; i < lines.size(); ++i) {
        const SLine& line = lines[i];
        AddLine(grid, static_cast<int>(i), line.recording->name, prefix + line.recording->name, line.type,
                infos[i]);
        const SAxisLayout& layout = line.type == 'X' ? request.xLayout : request.yLayout;
        SLinePlace place;
        place.type = line.type;
        place.across = layout.start.value_or(0.0) + line.number * layout.spacing.value_or(0.0);
        place.from = request.alongStart;
        for (const std::string& name : request.reversed)
            place.reversed = place.reversed || strcasecmp(line.recording->name.c_str(), name.c_str()) == 0;
        LineGeometry::Write(grid.last_child(), place, *request.grid.traceStep, request.unit);
    }
    if (request.grid.velocity)
        project.SetVelocity(*request.grid.velocity, request.unit);
    if (request.importGps)
        notes += GpsImportCheck::Run(project);
    return project.Check(error);
}

} // namespace QsfEdit
