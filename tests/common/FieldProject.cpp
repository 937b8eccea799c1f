/*
 * Builds a project in a temporary folder from a fixed table of recorded lines. The constructor
 * links each grid's data folder, writes one settings block per line, then writes the grids with
 * their lines and files. Files refer to their settings by line name, so names in the table must be
 * unique across grids.
 */
#include "common/FieldProject.h"
#include "common/FieldData.h"

#include <fstream>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

// Lines of one grid must stand together, because the constructor opens a new Grid element whenever
// the grid name changes.
const std::vector<FieldProject::Line>& FieldProject::Lines() {
    static const std::vector<Line> lines = {
        {"isola", "XLINEA0", 'X', 1246, 1000, 76.03, 0.4, 0.0, false, true},
        {"isola", "XLINEA1", 'X', 1227, 1000, 75.36, 0.4, 20.0, true, true},
        {"isola", "XLINEA2", 'X', 1089, 1000, 75.57, 0.4, 40.0, false, true},
        {"isola", "YLINEA0", 'Y', 195, 1000, 75.58, 0.4, 100.0, false, true},
        {"isola", "YLINEA1", 'Y', 441, 1000, 75.21, 0.4, 200.0, false, true},
        {"cornino", "yyline3", 'Y', 391, 500, 64.89, 0.8, 0.0, false, false},
    };
    return lines;
}

FieldProject::FieldProject() {
    std::set<std::string> grids;
    for (const Line& line : Lines()) {
        // insert().second is true just for the first line of a grid; linking the same folder twice
        // would throw.
        if (grids.insert(line.grid).second)
            fs::create_directory_symlink(FieldDataPath(line.grid), dir() / line.grid);
    }
    std::ofstream out(projectPath(), std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QsfProject version=\"1.10\">\n<Data>\n";
    // One settings block per line: each recording has its own time zero.
    for (const Line& line : Lines()) {
        // The antennas sit half the separation either side of the trace position, at x = -0.5 and
        // 0.5.
        out << "<Settings id=\"" << line.name << "\" timeZeroSample=\"" << line.timeZero
            << "\" samplingIntervalNs=\"" << line.intervalNs << "\" traceStep=\"" << kTraceStep
            << "\" traceStepUnit=\"m\" frequencyMHz=\"" << kFrequencyMHz
            << "\" surveyMode=\"0\" positionUnit=\"m\"><Transmitter x=\"" << -kSeparation / 2
            << "\" y=\"0\" z=\"0\"/><Receiver x=\"" << kSeparation / 2 << "\" y=\"0\" z=\"0\"/></Settings>\n";
    }
    std::string grid;
    int index = 0;
    for (const Line& line : Lines()) {
        if (line.grid != grid) {
            if (!grid.empty())
                out << "</Grid>\n";
            grid = line.grid;
            index = 0;
            out << "<Grid name=\"" << grid
                << "\"><Rotation x=\"1\" y=\"0\"/><Offset x=\"0\" y=\"0\" unit=\"m\"/>\n";
        }
        // n traces have n - 1 gaps: 1246 traces span 1245 * 0.25 = 311.25 m. A backwards line
        // swaps the ends, so XLINEA1 runs from 306.5 to 0.
        const double length = (line.traces - 1) * kTraceStep;
        const double start = line.backwards ? length : 0.0;
        const double end = line.backwards ? 0.0 : length;
        // Maps distance along the line to x or y by line type: YLINEA0 ends at x = 100, y = 194 *
        // 0.25 = 48.5.
        const auto point = [&](const char* element, double along, const char* extra) {
            const double x = line.type == 'X' ? along : line.across;
            const double y = line.type == 'X' ? line.across : along;
            out << "<" << element << " x=\"" << x << "\" y=\"" << y << "\"" << extra << " unit=\"m\"/>";
        };
        out << "<Line name=\"" << line.name << "\" type=\"" << line.type << "\" index=\"" << index++ << "\">";
        point("Start", start, "");
        point("End", end, "");
        const std::string file = line.grid + "/" + line.name;
        // Begins with the quote that closes the type attribute, so it must directly follow GPR or
        // GPS.
        const std::string common = "\" samples=\"" + std::to_string(line.samples) + "\" traces=\"" +
                                   std::to_string(line.traces) + "\" format=\"2\" settings=\"" + line.name +
                                   "\"";
        out << "\n<File name=\"" << file << "\" type=\"GPR" << common << ">";
        point("Position", start, " z=\"0\" fraction=\"0\"");
        point("Position", end, " z=\"0\" fraction=\"1\"");
        out << "</File>";
        // The GPS entry repeats the trace count and settings of the GPR file but carries no
        // positions.
        if (line.gps)
            out << "\n<File name=\"" << file << "\" type=\"GPS" << common << "/>";
        out << "</Line>\n";
    }
    // The loop closes a grid when the next one starts, so the last one is still open here.
    out << "</Grid>\n</Data>\n</QsfProject>\n";
    if (!out)
        throw std::runtime_error("cannot write " + projectPath());
}
