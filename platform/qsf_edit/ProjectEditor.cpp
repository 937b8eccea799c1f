/*
 * Reads the values of one grid for display and applies an edit request to it. Lengths pass through
 * the grid's unit, the position unit of its first settings block, and are converted where a node
 * stores another one. Apply changes the parameters first, then the time zeros of single lines,
 * then the line positions: a line's own time zero has to override the grid's, and line lengths
 * need the new trace step. Settings blocks are shared between files, so a change for one line
 * moves its files to another block instead of altering the shared one. When Apply fails, the tree
 * may already be partly changed.
 */
#include "platform/qsf_edit/ProjectEditor.h"

#include "platform/qsf_edit/TimeZeroFile.h"
#include "platform/qsf_edit/ValueRanges.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <cmath>
#include <fnmatch.h>
#include <set>
#include <sstream>
#include <strings.h>

namespace QsfEdit {

namespace {

double Convert(double value, const std::string& from, const std::string& to) {
    return KTQ::CMeasure::ConvertTo(value, KTQ::CMeasure::StringToUnit(from),
                                    KTQ::CMeasure::StringToUnit(to));
}

std::string Text(const pugi::xml_document& xml) {
    std::ostringstream out;
    xml.save(out);
    return out.str();
}

// The type is compared without case; files of other types are passed over.
pugi::xml_node FirstRadarFile(const pugi::xml_node& line) {
    for (pugi::xml_node file : line.children("File")) {
        if (strcasecmp(file.attribute("type").value(), "GPR") == 0)
            return file;
    }
    return {};
}

// A file names its settings block by id; the result is empty when no block has that id.
pugi::xml_node SettingsOf(const ProjectDocument& project, const pugi::xml_node& file) {
    return project.Data().find_child_by_attribute("Settings", "id", file.attribute("settings").value());
}

// The settings block of the grid's first recording; empty when the grid has none.
pugi::xml_node FirstSettings(const ProjectDocument& project, const pugi::xml_node& grid) {
    for (pugi::xml_node line : grid.children("Line")) {
        // The first line with a radar file decides, even when that file's block is missing and the
        // result is therefore empty.
        if (pugi::xml_node file = FirstRadarFile(line))
            return SettingsOf(project, file);
    }
    return {};
}

double StepOf(const pugi::xml_node& settings, const std::string& unit) {
    return Convert(settings.attribute("traceStep").as_double(), settings.attribute("traceStepUnit").value(),
                   unit);
}

// The separation is the straight distance between the two antennas, whatever their axis: x of
// -0.25 and 0.25 with equal y and z gives 0.5.
double SeparationOf(const pugi::xml_node& settings, const std::string& unit) {
    const pugi::xml_node a = settings.child("Transmitter");
    const pugi::xml_node b = settings.child("Receiver");
    const double dx = b.attribute("x").as_double() - a.attribute("x").as_double();
    const double dy = b.attribute("y").as_double() - a.attribute("y").as_double();
    const double dz = b.attribute("z").as_double() - a.attribute("z").as_double();
    return Convert(std::sqrt(dx * dx + dy * dy + dz * dz), settings.attribute("positionUnit").value(), unit);
}

// Creates the attribute when it is missing. On an empty node pugixml ignores both calls, so
// nothing is written.
void SetNumber(pugi::xml_node node, const char* name, double value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    attribute.set_value(NumberText(value).c_str());
}

// The settings blocks that the grid's files use, with the largest sample count among them.
std::vector<std::pair<pugi::xml_node, int>> GridSettings(const ProjectDocument& project,
                                                         const pugi::xml_node& grid) {
    std::vector<std::pair<pugi::xml_node, int>> blocks;
    for (pugi::xml_node line : grid.children("Line")) {
        for (pugi::xml_node file : line.children("File")) {
            const pugi::xml_node settings = SettingsOf(project, file);
            const int samples = file.attribute("samples").as_int();
            bool known = false;
            // Nodes compare by identity, not by content, so two blocks with equal values stay
            // separate entries while a block shared by several lines appears once.
            for (auto& [block, most] : blocks) {
                if (block == settings) {
                    known = true;
                    // Files with 400 and 512 samples that share a block give 512, the count that
                    // ApplyParameters uses for the limit and the time window.
                    most = std::max(most, samples);
                }
            }
            if (!known)
                blocks.emplace_back(settings, samples);
        }
    }
    return blocks;
}

pugi::xml_node FindLine(const pugi::xml_node& grid, const std::string& name) {
    // An exact match anywhere in the grid wins over one that differs in case, so lines "a1" and
    // "A1" can both be addressed.
    for (pugi::xml_node line : grid.children("Line")) {
        if (name == line.attribute("name").value())
            return line;
    }
    for (pugi::xml_node line : grid.children("Line")) {
        if (strcasecmp(name.c_str(), line.attribute("name").value()) == 0)
            return line;
    }
    return {};
}

// A settings block as text without its id and time zero: blocks that differ only there.
std::string WithoutTimeZero(const pugi::xml_node& settings) {
    // Works on a copy, because removing the attributes from the node itself would change the
    // project.
    pugi::xml_document copy;
    pugi::xml_node node = copy.append_copy(settings);
    node.remove_attribute("id");
    node.remove_attribute("timeZeroSample");
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// The block that is `settings` with the time zero `sample`: an existing one, or a new copy.
pugi::xml_node BlockWithTimeZero(pugi::xml_node data, const pugi::xml_node& settings, double sample) {
    const std::string shape = WithoutTimeZero(settings);
    std::set<std::string> ids;
    for (pugi::xml_node block : data.children("Settings")) {
        ids.insert(block.attribute("id").value());
        // Reusing a block that agrees in everything but its id keeps lines with the same time zero
        // on one block instead of adding a copy for each.
        if (block.attribute("timeZeroSample").as_double() == sample && WithoutTimeZero(block) == shape)
            return block;
    }
    int number = 1;
    // Takes the lowest free number: with S1 and S3 in use the new block becomes S2. The loop above
    // has gone through every block by now, so `ids` is complete.
    while (ids.count("S" + std::to_string(number)))
        ++number;
    // The original stays as it is, since other files may still use it; the copy differs in its id
    // and time zero.
    pugi::xml_node block = data.insert_copy_after(settings, settings);
    block.attribute("id").set_value(("S" + std::to_string(number)).c_str());
    SetNumber(block, "timeZeroSample", sample);
    return block;
}

// The ids of the settings blocks that the files below `node` name.
std::set<std::string> UsedSettings(const pugi::xml_node& node) {
    std::set<std::string> used;
    for (pugi::xml_node child : node.children()) {
        if (std::string(child.name()) == "File")
            used.insert(child.attribute("settings").value());
        // Goes down through all levels, so the search works from the data node as well as from a
        // grid or a line.
        const std::set<std::string> below = UsedSettings(child);
        used.insert(below.begin(), below.end());
    }
    return used;
}

bool Matches(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

} // namespace

std::string ProjectEditor::Unit(const ProjectDocument& project, int grid) {
    const pugi::xml_node settings = FirstSettings(project, project.Grid(grid));
    const std::string unit = settings.attribute("positionUnit").value();
    // A grid without recordings, or with a block that names no position unit, is treated as
    // metres.
    return unit.empty() ? std::string("m") : unit;
}

std::vector<SLineRow> ProjectEditor::Lines(const ProjectDocument& project, int grid) {
    const pugi::xml_node node = project.Grid(grid);
    const std::string unit = Unit(project, grid);
    std::vector<SLineRow> rows;
    for (pugi::xml_node line : node.children("Line")) {
        SLineRow row;
        row.name = line.attribute("name").value();
        // Lines that are neither X nor Y get no row, so a row's position can differ from the
        // line's position in the grid.
        if (!LineGeometry::Read(line, unit, row.place))
            continue;
        row.traces = LineGeometry::TraceCount(line);
        // The traces count all radar files of the line, while step, samples and time zero come
        // from its first one.
        if (pugi::xml_node file = FirstRadarFile(line)) {
            row.step = StepOf(SettingsOf(project, file), unit);
            row.samples = file.attribute("samples").as_int();
            row.timeZeroSample = SettingsOf(project, file).attribute("timeZeroSample").as_double();
        }
        rows.push_back(row);
    }
    return rows;
}

SGridParameters ProjectEditor::Parameters(const ProjectDocument& project, int grid) {
    const pugi::xml_node node = project.Grid(grid);
    const std::string unit = Unit(project, grid);
    SGridParameters parameters;
    parameters.name = node.attribute("name").value();
    const pugi::xml_node rotation = node.child("Rotation");
    // Undoes the stored cosine and sine; the angle comes back between -180 and 180 degrees, so a
    // grid set to 270 shows -90.
    parameters.rotationDegrees =
        std::atan2(rotation.attribute("y").as_double(), rotation.attribute("x").as_double()) * 180.0 / M_PI;
    const pugi::xml_node offset = node.child("Offset");
    parameters.offsetX = Convert(offset.attribute("x").as_double(), offset.attribute("unit").value(), unit);
    parameters.offsetY = Convert(offset.attribute("y").as_double(), offset.attribute("unit").value(), unit);
    // Without a settings block these values stay unset rather than 0, which tells "unknown" from a
    // real zero.
    if (const pugi::xml_node settings = FirstSettings(project, node)) {
        parameters.traceStep = StepOf(settings, unit);
        parameters.separation = SeparationOf(settings, unit);
        parameters.frequencyMHz = settings.attribute("frequencyMHz").as_double();
        parameters.timeZeroSample = settings.attribute("timeZeroSample").as_double();
        parameters.samplingIntervalNs = settings.attribute("samplingIntervalNs").as_double();
    }
    if (const std::string date = project.SurveyDate(); !date.empty())
        parameters.date = date;
    const pugi::xml_node velocity =
        project.Root().child("Karvel_Settings").child("Processing").child("GPRVelocity");
    const std::string speedUnit = velocity.attribute("units").value();
    const size_t slash = speedUnit.find('/');
    // "cm/ns" is split into the length "cm" and "/ns": 10 cm/ns in a grid in metres gives 0.1. A
    // velocity with another time unit or no units stays unset.
    if (velocity && slash != std::string::npos && speedUnit.substr(slash) == "/ns")
        parameters.velocity = Convert(velocity.text().as_double(), speedUnit.substr(0, slash), unit);
    return parameters;
}

// Changes only the values that the request carries. The range check comes first, so a value out of
// range is refused before anything is written.
bool ProjectEditor::ApplyParameters(const SGridParameters& parameters, EOrigin origin,
                                    ProjectDocument& project, pugi::xml_node grid, const std::string& unit,
                                    std::string& error) {
    if (!ValueRanges::Check(parameters, unit, origin, error))
        return false;
    if (parameters.name)
        grid.attribute("name").set_value(parameters.name->c_str());
    if (parameters.rotationDegrees) {
        const double angle = *parameters.rotationDegrees * M_PI / 180.0;
        SetNumber(grid.child("Rotation"), "x", std::cos(angle));
        SetNumber(grid.child("Rotation"), "y", std::sin(angle));
    }
    // Both offsets share one unit attribute, so giving one of them rewrites the other too: x 100
    // and y 200 in cm with a new x of 3 m become 3 and 2 in m.
    if (parameters.offsetX || parameters.offsetY) {
        pugi::xml_node offset = grid.child("Offset");
        const std::string old = offset.attribute("unit").value();
        SetNumber(offset, "x",
                  parameters.offsetX.value_or(Convert(offset.attribute("x").as_double(), old, unit)));
        SetNumber(offset, "y",
                  parameters.offsetY.value_or(Convert(offset.attribute("y").as_double(), old, unit)));
        offset.attribute("unit").set_value(unit.c_str());
    }
    // Each block is changed once, however many files use it. The change is made in place, so it
    // reaches all files that name the block.
    for (auto& [settings, samples] : GridSettings(project, grid)) {
        if (parameters.timeZeroSample && *parameters.timeZeroSample > samples) {
            error = ValueRanges::Name("--time-zero", origin) + ": sample " +
                    ValueRanges::Shown(*parameters.timeZeroSample) + " lies beyond the " +
                    std::to_string(samples) + " samples of a trace (samples count from 1).";
            return false;
        }
        if (parameters.samplingIntervalNs)
            SetNumber(settings, "samplingIntervalNs", *parameters.samplingIntervalNs);
        // Written after the plain interval, so the window decides if both are given: 100 ns over
        // 500 samples gives 0.2 ns. The sample test avoids a division by zero.
        if (parameters.timeWindowNs && samples > 0)
            SetNumber(settings, "samplingIntervalNs", *parameters.timeWindowNs / samples);
        if (parameters.timeZeroSample)
            SetNumber(settings, "timeZeroSample", *parameters.timeZeroSample);
        if (parameters.frequencyMHz)
            SetNumber(settings, "frequencyMHz", *parameters.frequencyMHz);
        if (parameters.traceStep) {
            SetNumber(settings, "traceStep", *parameters.traceStep);
            settings.attribute("traceStepUnit").set_value(unit.c_str());
        }
        if (parameters.separation) {
            // Antenna positions may be stored in another unit than the grid's: 0.5 m in a block in
            // cm gives a half of 25, so x becomes -25 and 25.
            const double half =
                Convert(*parameters.separation / 2.0, unit, settings.attribute("positionUnit").value());
            for (const auto& [name, side] : {std::pair{"Transmitter", -1.0}, std::pair{"Receiver", 1.0}}) {
                SetNumber(settings.child(name), "x", side * half);
                // y and z are cleared because SeparationOf measures in three dimensions; an old
                // offset there would make the distance larger than asked.
                SetNumber(settings.child(name), "y", 0.0);
                SetNumber(settings.child(name), "z", 0.0);
            }
        }
    }
    // Velocity and date belong to the whole project, so setting them through one grid changes them
    // for the others too.
    if (parameters.velocity)
        project.SetVelocity(*parameters.velocity, unit);
    if (parameters.date)
        project.SetSurveyDate(*parameters.date);
    return true;
}

bool ProjectEditor::ApplyLines(const SEditRequest& request, pugi::xml_node grid,
                               const ProjectDocument& project, const std::string& unit, std::string& error) {
    // Changes are gathered in `places` first and written once at the end, so layouts and single
    // changes can build on each other.
    std::vector<std::pair<pugi::xml_node, SLinePlace>> places;
    std::set<pugi::xml_node> moved;
    for (pugi::xml_node line : grid.children("Line")) {
        SLinePlace place;
        if (LineGeometry::Read(line, unit, place))
            places.emplace_back(line, place);
        // A new trace step changes the length of every line, so each one is marked for rewriting
        // even when its position stays.
        if (request.parameters.traceStep)
            moved.insert(line);
    }
    for (const auto& [layout, type] : {std::pair{&request.xLayout, 'X'}, std::pair{&request.yLayout, 'Y'}}) {
        if (!ValueRanges::CheckSpacing(*layout, type, request.origin, error))
            return false;
        int number = 0;
        double first = 0.0;
        double shift = 0.0;
        for (auto& [line, place] : places) {
            // Lines count in document order within their type; a direction with neither spacing
            // nor start is left alone.
            if (place.type != type || (!layout->spacing && !layout->start))
                continue;
            if (number == 0) {
                // The first line of the direction is the base. Its old position is kept when only
                // a spacing is given.
                first = place.across;
                shift = layout->start.value_or(first) - first;
            }
            // Lines at 0, 1 and 3 with start 10 move to 10, 11 and 13, keeping their gaps; with
            // spacing 0.5 as well they move to 10, 10.5 and 11.
            place.across = layout->spacing ? first + shift + number * *layout->spacing : place.across + shift;
            ++number;
            moved.insert(line);
        }
    }
    // Single changes come after the layouts, so a position given for a line replaces the one that
    // the spacing gave it.
    for (const SLineChange& change : request.lines) {
        // A name, or a pattern for every line it matches.
        const bool pattern = change.name.find_first_of("*?[") != std::string::npos;
        const pugi::xml_node named = pattern ? pugi::xml_node() : FindLine(grid, change.name);
        bool found = false;
        for (auto& [line, place] : places) {
            // A plain name stands for the one node that FindLine chose, so other lines whose names
            // differ in case are not touched. A named line that is neither X nor Y is not in
            // `places` and ends in the error below.
            if (pattern ? !Matches(change.name, line.attribute("name").value()) : line != named)
                continue;
            found = true;
            // Values that the change does not carry keep what the line had or what the layout gave
            // it.
            place.type = change.type.value_or(place.type);
            place.across = change.across.value_or(place.across);
            place.from = change.from.value_or(place.from);
            place.reversed = change.reversed.value_or(place.reversed);
            moved.insert(line);
        }
        if (!found) {
            error = "The grid has no X or Y line " + std::string(pattern ? "that matches" : "named") + " \"" +
                    change.name + "\".";
            return false;
        }
    }
    for (auto& [line, place] : places) {
        // Lines that were not moved are not rewritten, so their text stays the same and Apply does
        // not take them for a change. The step is read from the settings, where ApplyParameters
        // has already put a new one.
        if (moved.count(line))
            LineGeometry::Write(line, place, StepOf(SettingsOf(project, FirstRadarFile(line)), unit), unit);
    }
    return true;
}

bool ProjectEditor::ApplyLineTimeZeros(const SEditRequest& request, ProjectDocument& project,
                                       const pugi::xml_node& grid, std::string& error) {
    std::vector<SLineTimeZero> rows;
    if (!request.timeZeroFile.empty() && !TimeZeroFile::Read(request.timeZeroFile, rows, error))
        return false;
    // The text beside each entry names its source for the error messages. File rows come before
    // the request's own entries and are applied in that order, so the latter win when both match a
    // line.
    std::vector<std::pair<SLineTimeZero, std::string>> entries;
    for (const SLineTimeZero& row : rows)
        entries.push_back({row, "The time-zero file " + request.timeZeroFile});
    for (const SLineTimeZero& entry : request.lineTimeZeros)
        entries.push_back({entry, ValueRanges::Name("--time-zero-line", request.origin)});
    std::set<std::string> left;
    for (const auto& [entry, from] : entries) {
        bool matched = false;
        for (pugi::xml_node line : grid.children("Line")) {
            const std::string name = line.attribute("name").value();
            if (!Matches(entry.line, name))
                continue;
            matched = true;
            // The file elements of a line are each checked against their own sample count.
            for (pugi::xml_node file : line.children("File")) {
                const pugi::xml_node settings = SettingsOf(project, file);
                const int samples = file.attribute("samples").as_int();
                // Written as a negation so that NaN, which fails every comparison, is refused as
                // well.
                if (!(entry.sample >= 0.0) || entry.sample > samples) {
                    error = from + ": the time zero " + ValueRanges::Shown(entry.sample) + " of " + name +
                            " lies outside its " + std::to_string(samples) +
                            " samples (samples count from 1).";
                    return false;
                }
                // A file that already has this time zero keeps its block, so repeating an edit
                // makes no new blocks.
                if (!settings || settings.attribute("timeZeroSample").as_double() == entry.sample)
                    continue;
                // Remembers the block that the file leaves; whether it can go is known only after
                // all entries are applied.
                left.insert(settings.attribute("id").value());
                const pugi::xml_node block = BlockWithTimeZero(project.Data(), settings, entry.sample);
                file.attribute("settings").set_value(block.attribute("id").value());
            }
        }
        if (!matched) {
            error = from + ": \"" + entry.line + "\" matches no line of the grid.";
            return false;
        }
    }
    // Blocks that no file uses any more go.
    const std::set<std::string> used = UsedSettings(project.Data());
    // `used` covers the whole data node, so a block stays while a file of another grid names it.
    // If A and B use S1 and only A moves to S2, S1 stays; once B moves too, it is removed. Blocks
    // that no file left in this edit are not touched.
    for (const std::string& id : left) {
        if (!used.count(id))
            project.Data().remove_child(project.Data().find_child_by_attribute("Settings", "id", id.c_str()));
    }
    return true;
}

bool ProjectEditor::Apply(const SEditRequest& request, ProjectDocument& project, bool& changed,
                          std::string& error) {
    changed = false;
    pugi::xml_node grid = project.Grid(request.grid);
    if (!grid) {
        // Grids count from 0 in the request and from 1 in the message.
        error = "The project has no grid " + std::to_string(request.grid + 1) + ".";
        return false;
    }
    const std::string unit = Unit(project, request.grid);
    // The text before the edit shows afterwards whether anything really changed, without each step
    // having to report it.
    const std::string before = Text(project.Xml());
    // ApplyParameters may write one time zero to all blocks of the grid, so the entries for single
    // lines must follow it, or they would be overwritten.
    if (!ApplyParameters(request.parameters, request.origin, project, grid, unit, error) ||
        !ApplyLineTimeZeros(request, project, grid, error) ||
        !ApplyLines(request, grid, project, unit, error))
        return false;
    // Compared before the history record is added, which would itself count as a change. A request
    // that sets the values already there leaves `changed` false and adds no record.
    changed = Text(project.Xml()) != before;
    if (changed)
        project.AppendHistory("Survey Edited");
    return project.Check(error);
}

} // namespace QsfEdit
