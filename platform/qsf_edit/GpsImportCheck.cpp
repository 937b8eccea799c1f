/*
 * Matches survey lines with GPS files on disk and records the usable ones in the project. Run
 * collects the lines, finds the first radar file of each, and looks for a GPS file of the same
 * name in the project folder. CountFixes decides whether that file is worth registering. One fix
 * anywhere in the project is enough to switch the GPS mode on.
 */
#include "platform/qsf_edit/GpsImportCheck.h"

#include "platform/qsf_edit/LineGeometry.h"

#include "platform/lotan2/GGAFix.h"
#include "platform/win/WinPath.h"

#include <filesystem>
#include <fstream>
#include <strings.h>
#include <vector>

namespace QsfEdit {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

pugi::xml_node FirstRadarFile(const pugi::xml_node& line) {
    for (pugi::xml_node file : line.children("File")) {
        if (strcasecmp(file.attribute("type").value(), "GPR") == 0)
            return file;
    }
    return {};
}

// Looks for GPS anywhere in the type, in capitals, so longer type names that contain it count as
// well. RegisterGpsFile writes such a type, which keeps a second run from adding the file twice.
bool HasGpsEntry(const pugi::xml_node& line) {
    for (pugi::xml_node file : line.children("File")) {
        if (std::string(file.attribute("type").value()).find("GPS") != std::string::npos)
            return true;
    }
    return false;
}

// The new entry borrows name, samples, format and settings from the radar file, but its trace
// count covers all radar files of the line. The node is a handle, so passing it by value still
// changes the project.
void RegisterGpsFile(pugi::xml_node line, const pugi::xml_node& radar) {
    pugi::xml_node gps = line.append_child("File");
    gps.append_attribute("name").set_value(radar.attribute("name").value());
    gps.append_attribute("type").set_value("GPS");
    gps.append_attribute("samples").set_value(radar.attribute("samples").value());
    gps.append_attribute("traces").set_value(LineGeometry::TraceCount(line));
    gps.append_attribute("format").set_value(radar.attribute("format").value());
    gps.append_attribute("settings").set_value(radar.attribute("settings").value());
}

// Walks down through nested grids and keeps document order, which is also the order of the report.
void CollectLines(const pugi::xml_node& parent, std::vector<pugi::xml_node>& lines) {
    for (pugi::xml_node node : parent.children()) {
        if (std::string(node.name()) == "Line")
            lines.push_back(node);
        else if (std::string(node.name()) == "Grid")
            CollectLines(node, lines);
    }
}

} // namespace

bool GpsImportCheck::CountFixes(const std::string& path, int& traces, int& fixes) {
    traces = fixes = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // True once the current trace has its fix. Two accepted sentences under one "Trace #" mark
    // count once, and sentences before the first mark are ignored: two marks with fixes under the
    // first alone give traces 2, fixes 1.
    bool fixOfTrace = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (StartsWith(line, "Trace #")) {
            ++traces;
            fixOfTrace = false;
        } else if (traces > 0 && !fixOfTrace && GPS_IsGGAFix(line.c_str())) {
            ++fixes;
            fixOfTrace = true;
        }
    }
    // Reaching the end of the file sets the fail bit too, so only bad() tells a read error from a
    // normal end.
    return !in.bad();
}

std::string GpsImportCheck::Run(ProjectDocument& project) {
    std::vector<pugi::xml_node> lines;
    CollectLines(project.Data(), lines);
    std::string report;
    bool anyPositions = false;
    for (pugi::xml_node line : lines) {
        const std::string name = line.attribute("name").value();
        // A line without a radar file has no name to search by and gets no report entry.
        const pugi::xml_node radar = FirstRadarFile(line);
        if (!radar)
            continue;
        const std::string wanted = project.Folder() + "/" + radar.attribute("name").value() + ".GPS";
        const std::string path = WinPath::Resolve(wanted.c_str());
        int traces = 0, fixes = 0;
        if (!WinPath::Exists(path.c_str())) {
            report += name + ": no GPS file.\n";
            continue;
        }
        // With an error code the check returns false instead of throwing. It comes before
        // CountFixes because opening a FIFO could block.
        std::error_code code;
        if (!std::filesystem::is_regular_file(path, code)) {
            report += name + ": the GPS file " + path + " is not a regular file; not imported.\n";
            continue;
        }
        if (!CountFixes(path, traces, fixes)) {
            report += name + ": the GPS file " + path + " cannot be read.\n";
            continue;
        }
        if (fixes == 0) {
            report += name + ": the GPS file holds no position fix; not imported.\n";
            continue;
        }
        // Set for lines that were already registered as well; otherwise a repeated check would
        // switch the GPS mode off.
        anyPositions = true;
        const bool registered = HasGpsEntry(line);
        if (!registered)
            RegisterGpsFile(line, radar);
        report += name + ": " + std::to_string(fixes) + " of " + std::to_string(traces) +
                  " marked traces have a position fix" +
                  (registered ? " (already imported).\n" : "; imported.\n");
    }
    project.SetProgramValue("LocalWorld_Settings", "EnableGPS", anyPositions ? "1" : "0", nullptr);
    project.AppendHistory("GPS Import Checked");
    return report;
}

} // namespace QsfEdit
