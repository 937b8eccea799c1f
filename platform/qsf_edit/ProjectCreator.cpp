/*
 * Turns a creation request and a folder of recordings into a project tree. Build first checks the
 * request, scans the folder, chooses the lines and resolves their acquisition values, and only
 * then starts the new document. The chosen lines, their recordings, reversal flags, line values
 * and settings ids are parallel lists, so the order fixed by ChooseLines must hold to the end. A
 * failure before the document is started leaves the caller's project as it was; the check at the
 * end judges the finished tree.
 */
#include "platform/qsf_edit/ProjectCreator.h"

#include "platform/qsf_edit/AcquisitionValues.h"
#include "platform/qsf_edit/GpsImportCheck.h"
#include "platform/qsf_edit/LineGeometry.h"
#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fnmatch.h>
#include <set>

namespace QsfEdit {

namespace fs = std::filesystem;

namespace {

// A name or a pattern, without case.
bool Matches(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool IsLengthUnit(const std::string& unit) {
    // The round trip accepts only the spelling that CMeasure itself writes for the unit, since
    // this text goes into the project's unit attributes as it stands.
    return KTQ::CMeasure::IsDistanceUnit(KTQ::CMeasure::StringToUnit(unit)) &&
           KTQ::CMeasure::UnitToString(KTQ::CMeasure::StringToUnit(unit)) == unit;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// One settings block per time zero that the lines use; the id of each line's block.
std::vector<std::string> AddSettings(pugi::xml_node data, const SCreateRequest& request,
                                     const SAcquisition& values) {
    std::vector<double> zeros;
    std::vector<std::string> ids;
    for (const SLineAcquisition& line : values.lines) {
        // Time zeros are compared exactly, so two values that differ in the last digit get
        // separate blocks.
        auto known = std::find(zeros.begin(), zeros.end(), line.timeZero.value);
        if (known != zeros.end()) {
            // The id follows from the position in `zeros`: time zeros 40, 42, 40 give S1, S2, S1
            // and two blocks.
            ids.push_back("S" + std::to_string(known - zeros.begin() + 1));
            continue;
        }
        zeros.push_back(line.timeZero.value);
        ids.push_back("S" + std::to_string(zeros.size()));
        pugi::xml_node settings = data.append_child("Settings");
        settings.append_attribute("id").set_value(ids.back().c_str());
        settings.append_attribute("timeZeroSample").set_value(NumberText(line.timeZero.value).c_str());
        settings.append_attribute("samplingIntervalNs")
            .set_value(NumberText(values.intervalNs.value).c_str());
        settings.append_attribute("traceStep").set_value(NumberText(values.traceStep.value).c_str());
        settings.append_attribute("traceStepUnit").set_value(request.unit.c_str());
        settings.append_attribute("frequencyMHz").set_value(NumberText(values.frequencyMHz.value).c_str());
        settings.append_attribute("surveyMode").set_value(0);
        settings.append_attribute("positionUnit").set_value(request.unit.c_str());
        // The antennas lie half the separation to either side of the middle, along x: a separation
        // of 0.5 gives -0.25 and 0.25.
        for (const auto& [name, side] : {std::pair{"Transmitter", -0.5}, std::pair{"Receiver", 0.5}}) {
            pugi::xml_node antenna = settings.append_child(name);
            antenna.append_attribute("x").set_value(NumberText(side * values.separation.value).c_str());
            antenna.append_attribute("y").set_value("0");
            antenna.append_attribute("z").set_value("0");
        }
    }
    return ids;
}

pugi::xml_node AddGrid(pugi::xml_node data, const SCreateRequest& request) {
    const SGridParameters& parameters = request.grid;
    pugi::xml_node grid = data.append_child("Grid");
    grid.append_attribute("name").set_value(parameters.name.value_or("Grid 1").c_str());
    // The angle is stored as its cosine and sine, not in degrees: 30 degrees become x
    // 0.866025403784 and y 0.5. Without a rotation the pair is 1 and 0.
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
             int samples, int traces, const std::string& settings) {
    pugi::xml_node line = grid.append_child("Line");
    line.append_attribute("name").set_value(name.c_str());
    line.append_attribute("type").set_value(std::string(1, type).c_str());
    line.append_attribute("index").set_value(index);
    // Start and End stay empty here; Build calls LineGeometry::Write on the new line right
    // afterwards, which fills them in.
    line.append_child("Start");
    line.append_child("End");
    pugi::xml_node file = line.append_child("File");
    file.append_attribute("name").set_value(fileName.c_str());
    file.append_attribute("type").set_value("GPR");
    file.append_attribute("samples").set_value(samples);
    file.append_attribute("traces").set_value(traces);
    file.append_attribute("format").set_value(2);
    file.append_attribute("settings").set_value(settings.c_str());
}

bool HasGpsFile(const SRecording& recording) {
    const fs::path dt1(recording.path);
    std::error_code code;
    for (const char* extension : {".GPS", ".gps", ".Gps"}) {
        if (fs::is_regular_file(dt1.parent_path() / (dt1.stem().string() + extension), code))
            return true;
    }
    return false;
}

} // namespace

std::string ProjectCreator::ProjectPath(const SCreateRequest& request) {
    if (!request.projectPath.empty())
        return request.projectPath;
    const fs::path folder = fs::path(request.folder).lexically_normal();
    // A trailing slash leaves the path without a file name, so the name comes from the parent:
    // "/data/site/" gives "/data/site/site.qsf", the same as "/data/site".
    const fs::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    return (folder / name).string() + ".qsf";
}

// Tests what can be judged from the request alone, so that Build can refuse it before it scans the
// folder.
bool ProjectCreator::CheckValues(const SCreateRequest& request, std::string& error) {
    if (!IsLengthUnit(request.unit)) {
        error = "The unit " + Quoted(request.unit) + " is not a distance unit (m, cm, mm, km, ft, in, mi).";
        return false;
    }
    if (!ValueRanges::Check(request.grid, request.unit, request.origin, error) ||
        !ValueRanges::CheckSpacing(request.xLayout, 'X', request.origin, error) ||
        !ValueRanges::CheckSpacing(request.yLayout, 'Y', request.origin, error))
        return false;
    if (request.xLines.Empty() && request.yLines.Empty()) {
        error = "Name the X lines or the Y lines (a name pattern or a list of names).";
        return false;
    }
    return true;
}

// Gives the text to put before each recording's name, because the project names its data files
// relative to its own folder.
bool ProjectCreator::FolderPrefix(const SCreateRequest& request, std::string& prefix, std::string& error) {
    const fs::path project = fs::absolute(ProjectPath(request)).lexically_normal();
    const fs::path folder = fs::absolute(request.folder).lexically_normal();
    const fs::path relative = folder.lexically_relative(project.parent_path());
    // A first element ".." means that the recordings lie outside the project's folder; an empty
    // result means that no relative path exists between the two.
    if (relative.empty() || *relative.begin() == "..") {
        error = "The project file must lie in the folder of the recordings or in a folder above it.";
        return false;
    }
    if (!SurveyFolder::IsUtf8(relative.string())) {
        error = "The folder " + SurveyFolder::Printable(relative.string()) +
                " has a name that is not UTF-8 text (an old encoding such as Latin-1): a project file cannot "
                "name it. Rename it.";
        return false;
    }
    // For /data/p.qsf and recordings in /data/day1 the prefix is "day1/"; when both share a folder
    // the relative path is "." and the prefix stays empty.
    prefix = relative == "." ? std::string() : relative.generic_string() + "/";
    return true;
}

// The lines keep pointers to the recordings held by `folder`, so it must outlive them and must not
// be scanned again while they are in use.
bool ProjectCreator::ChooseLines(const SCreateRequest& request, const SurveyFolder& folder,
                                 std::vector<SLine>& lines, std::string& notes, std::string& error) {
    std::set<const SRecording*> taken;
    for (const auto& [choice, type] : {std::pair{&request.xLines, 'X'}, std::pair{&request.yLines, 'Y'}}) {
        // Numbering starts again at 0 for each direction, because the number later gives the
        // line's place in the spacing of its own direction.
        int number = 0;
        const auto take = [&](const SRecording& recording) {
            // The set spans both directions, so a recording that fits the X and the Y choice is
            // refused instead of being laid out twice.
            if (!taken.insert(&recording).second) {
                error = "The recording " + recording.name +
                        " is chosen twice (as an X line and as a Y line, or twice in a list).";
                return false;
            }
            lines.push_back({&recording, type, number++});
            return true;
        };
        // Named recordings become lines in the order of the list, which need not be the folder's
        // order.
        for (const std::string& name : choice->names) {
            const SRecording* recording = folder.Find(name);
            if (!recording) {
                const std::string skipped = folder.WhySkipped(name);
                error = skipped.empty()
                            ? "The folder holds no recording named " + Quoted(name) + "."
                            : "The recording " + Quoted(name) + " cannot be a line: " + skipped + ".";
                return false;
            }
            if (!take(*recording))
                return false;
        }
        // A list of names takes precedence: the pattern is tried only when the list is empty.
        if (!choice->names.empty() || choice->pattern.empty())
            continue;
        // The count before the search shows whether this direction's pattern found anything; lines
        // of the other direction must not hide an empty match.
        const size_t before = lines.size();
        for (const SRecording& recording : folder.Recordings()) {
            if (Matches(choice->pattern, recording.name) && !take(recording))
                return false;
        }
        if (lines.size() == before) {
            error = std::string("The ") + type + " lines' pattern " + Quoted(choice->pattern) +
                    " matches no recording in " + folder.Folder() + ".";
            return false;
        }
    }
    for (const SSkippedFile& skipped : folder.Skipped())
        notes += "Left out: " + skipped.file + " (" + skipped.reason + ").\n";
    if (lines.empty()) {
        error = "No recording in " + folder.Folder() + " matches the names given for the X and Y lines.";
        return false;
    }
    // `taken` now holds every chosen recording, so the rest can be reported as left out.
    for (const SRecording& recording : folder.Recordings()) {
        if (!taken.count(&recording))
            notes += "Left out: " + recording.name + " (neither an X nor a Y line).\n";
    }
    return true;
}

bool ProjectCreator::Reversed(const SCreateRequest& request, const std::vector<SLine>& lines,
                              std::vector<bool>& reversed, std::string& error) {
    reversed.assign(lines.size(), false);
    for (const std::string& name : request.reversed) {
        bool found = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            // A name may be a pattern and is compared with the lines of both directions, so one
            // entry can reverse several X and Y lines.
            if (Matches(name, lines[i].recording->name))
                found = reversed[i] = true;
        }
        if (!found) {
            error = ValueRanges::Name("--reverse", request.origin) + ": the reversed line " + Quoted(name) +
                    " is not one of the chosen lines (it matches none).";
            return false;
        }
    }
    if (!request.reverseEvery)
        return true;
    // Numbers count from 0 in each direction: 'o' picks 1, 3, 5, the second, fourth and sixth
    // line, and another letter picks 0, 2, 4. Flags are only set, never toggled, so a line that
    // was also named stays reversed.
    const int odd = *request.reverseEvery == 'o' ? 1 : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].number % 2 == odd)
            reversed[i] = true;
    }
    return true;
}

bool ProjectCreator::Build(const SCreateRequest& request, ProjectDocument& project, std::string& notes,
                           std::string& error) {
    SurveyFolder folder;
    std::vector<SLine> lines;
    std::string prefix;
    // The order matters: ChooseLines needs the scanned folder, and && stops at the first failure
    // so that its message in `error` is kept.
    if (!CheckValues(request, error) || !folder.Scan(request.folder, error) ||
        !ChooseLines(request, folder, lines, notes, error) || !FolderPrefix(request, prefix, error))
        return false;
    int count[2] = {0, 0};
    // The comparison serves as the index: 0 counts the X lines, 1 the Y lines.
    for (const SLine& line : lines)
        ++count[line.type == 'Y'];
    for (const auto& [layout, n, axis] :
         {std::tuple{&request.xLayout, count[0], "X"}, std::tuple{&request.yLayout, count[1], "Y"}}) {
        // A single line needs no spacing, as its number is 0 and the spacing drops out of its
        // position.
        if (n > 1 && !layout->spacing) {
            error = std::string("Give the spacing of the ") + axis + " lines, above 0.";
            return false;
        }
    }
    std::vector<bool> reversed;
    if (!Reversed(request, lines, reversed, error))
        return false;
    // Handed over in line order, so that values.lines[i] and settings[i] belong to lines[i] below.
    std::vector<const SRecording*> recordings;
    for (const SLine& line : lines)
        recordings.push_back(line.recording);
    SAcquisition values;
    if (!AcquisitionValues::Resolve(request, recordings, values, notes, error))
        return false;

    // From here on the caller's document is replaced; the refusals above return before it is
    // touched.
    project.New(ProjectPath(request));
    pugi::xml_node data = project.Data();
    // The new data node has no history yet, so this writes the CreatedBy record.
    project.AppendHistory("Survey Created");
    if (!values.date.empty())
        project.SetSurveyDate(values.date);
    const std::vector<std::string> settings = AddSettings(data, request, values);
    pugi::xml_node grid = AddGrid(data, request);
    bool gpsFiles = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SLine& line = lines[i];
        // The index attribute runs on through X and Y lines together, unlike line.number, which
        // places the line within its direction.
        AddLine(grid, static_cast<int>(i), line.recording->name, prefix + line.recording->name, line.type,
                values.samples, values.lines[i].traces, settings[i]);
        const SAxisLayout& layout = line.type == 'X' ? request.xLayout : request.yLayout;
        SLinePlace place;
        place.type = line.type;
        // With start 2 and spacing 0.5, the third line (number 2) lies at 2 + 2 * 0.5 = 3.
        place.across = layout.start.value_or(0.0) + line.number * layout.spacing.value_or(0.0);
        place.from = request.alongStart;
        place.reversed = reversed[i];
        // The line must already hold its file with the trace count, because its length follows
        // from the traces and the step.
        LineGeometry::Write(grid.last_child(), place, values.traceStep.value, request.unit);
        gpsFiles = gpsFiles || HasGpsFile(*line.recording);
    }
    if (request.grid.velocity)
        project.SetVelocity(*request.grid.velocity, request.unit);
    notes += values.Describe(recordings, request.unit);
    // An explicit yes or no in the request decides; without one, a single line with a .GPS file is
    // enough for the import check. It runs once all lines are in place.
    if (request.importGps.value_or(gpsFiles))
        notes += "GPS import (" + std::string(request.importGps ? "asked" : "the lines have .GPS files") +
                 "):\n" + GpsImportCheck::Run(project);
    else if (gpsFiles)
        notes += "The lines' .GPS files were not imported (asked).\n";
    return project.Check(error);
}

} // namespace QsfEdit
