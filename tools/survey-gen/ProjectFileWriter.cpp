/*
 * Builds the project description as an XML tree in memory and saves it in one go. Below the root
 * come the site and the data; the data holds the creation record, one or two settings blocks and a
 * grid with its lines, and each line lists its files. Files refer to a settings block by id, so
 * the blocks written and the ids used have to agree. The line plans supply the positions, the
 * options the acquisition values.
 */
#include "tools/survey-gen/ProjectFileWriter.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace SurveyGen {

namespace {

// Twelve significant digits in the "C" notation whatever the locale: exact to far below a
// millimetre, and 3.3 stays 3.3 for whoever edits the file by hand.
std::string number(double v) {
    // Room enough for twelve digits with sign, point and exponent. to_chars writes no closing
    // zero, so the string is built from the range up to ptr.
    std::array<char, 32> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::general, 12);
    return std::string(text.data(), result.ptr);
}

void setNumber(pugi::xml_node node, const char* name, double v) {
    node.append_attribute(name).set_value(number(v).c_str());
}

// Returns the node so that the caller can add to it; addFile places further attributes relative to
// "y" and "unit".
pugi::xml_node addPoint(pugi::xml_node parent, const char* name, double x, double y) {
    pugi::xml_node point = parent.append_child(name);
    setNumber(point, "x", x);
    setNumber(point, "y", y);
    point.append_attribute("unit").set_value("m");
    return point;
}

} // namespace

ProjectFileWriter::ProjectFileWriter(const SurveyOptions& options, const SurveyLayout& layout)
    : m_options(options), m_layout(layout) {}

// The date is a parameter because the one in the options may be empty. Nothing is written to disk
// before save_file, so a failure while the tree is built leaves an existing file untouched.
void ProjectFileWriter::write(const std::string& path, const std::string& date) const {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value("UTF-8");

    pugi::xml_node root = doc.append_child("QsfProject");
    root.append_attribute("version").set_value("1.10");
    pugi::xml_node site = root.append_child("SiteDefinition");
    site.append_attribute("name").set_value("Synthetic site");
    pugi::xml_node job = site.append_child("Job");
    job.append_attribute("name").set_value(m_options.name.c_str());
    // The job bears the day alone, the first 10 characters; the creation record below gets the
    // full text.
    job.append_attribute("date").set_value(date.substr(0, 10).c_str());

    pugi::xml_node data = root.append_child("Data");
    pugi::xml_node created = data.append_child("CreatedBy");
    created.append_attribute("name").set_value(programName);
    created.append_attribute("version").set_value("0.1.0");
    created.append_attribute("softwareDIP").set_value("0");
    created.append_attribute("date").set_value(date.c_str());
    created.append_attribute("action").set_value("Survey Created");

    addSettings(data, "S1", m_options.timeZero);
    // S2 exists only when a line with another time zero is named. addFile chooses S2 by the line's
    // otherTimeZero flag, so the flag may be set only when this name is.
    if (!m_options.timeZeroLine.empty())
        addSettings(data, "S2", m_options.otherTimeZero);

    pugi::xml_node grid = data.append_child("Grid");
    grid.append_attribute("name").set_value("Grid 1");
    pugi::xml_node rotation = grid.append_child("Rotation");
    setNumber(rotation, "x", 1.0);
    setNumber(rotation, "y", 0.0);
    addPoint(grid, "Offset", 0.0, 0.0);
    for (const LinePlan& line : m_layout.lines())
        addLine(grid, line);

    // save_file reports failure by its return value and does not throw, hence the test.
    if (!doc.save_file(path.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw std::runtime_error("cannot write " + path);
}

// The two blocks differ in id and time zero alone; all else comes from the same options.
void ProjectFileWriter::addSettings(pugi::xml_node data, const char* id, double timeZero) const {
    pugi::xml_node s = data.append_child("Settings");
    s.append_attribute("id").set_value(id);
    setNumber(s, "timeZeroSample", timeZero);
    setNumber(s, "samplingIntervalNs", m_options.intervalNs);
    setNumber(s, "traceStep", m_options.step);
    s.append_attribute("traceStepUnit").set_value("m");
    setNumber(s, "frequencyMHz", m_options.frequencyMHz);
    s.append_attribute("surveyMode").set_value(0);
    s.append_attribute("positionUnit").set_value("m");
    // Puts the antennas half the separation to either side of zero: 0.15 gives -0.075 for the
    // transmitter and 0.075 for the receiver.
    for (const auto& [name, x] : {std::pair{"Transmitter", -0.5}, std::pair{"Receiver", 0.5}}) {
        pugi::xml_node antenna = s.append_child(name);
        setNumber(antenna, "x", x * m_options.separation);
        setNumber(antenna, "y", 0.0);
        setNumber(antenna, "z", 0.0);
    }
}

void ProjectFileWriter::addLine(pugi::xml_node grid, const LinePlan& line) const {
    pugi::xml_node xmlLine = grid.append_child("Line");
    xmlLine.append_attribute("name").set_value(line.name.c_str());
    xmlLine.append_attribute("type").set_value(line.alongX ? "X" : "Y");
    xmlLine.append_attribute("index").set_value(line.number);
    double x = 0.0, y = 0.0;
    line.position(0, m_options.step, x, y);
    addPoint(xmlLine, "Start", x, y);
    // The last trace has index traces - 1, so 201 traces at a step of 0.05 span 10 m.
    line.position(m_options.traces - 1, m_options.step, x, y);
    addPoint(xmlLine, "End", x, y);

    for (const FilePlan& file : line.files) {
        addFile(xmlLine, line, file, "GPR");
    }
    // The line's GPS entry bears its first recording's name, as the project editor registers
    // it; the program reads the GPS file of each recording.
    if (m_options.gps)
        addFile(xmlLine, line, FilePlan{line.files.front().name, 0, m_options.traces}, "GPS");
    // Listed once under the line's own name and with all its traces, also for a split line, as the
    // position file covers the whole line.
    if (m_options.positions)
        addFile(xmlLine, line, FilePlan{line.name, 0, m_options.traces}, "CTP");
}

void ProjectFileWriter::addFile(pugi::xml_node xmlLine, const LinePlan& line, const FilePlan& file,
                                const char* type) const {
    pugi::xml_node f = xmlLine.append_child("File");
    f.append_attribute("name").set_value(file.name.c_str());
    f.append_attribute("type").set_value(type);
    f.append_attribute("samples").set_value(m_options.samples);
    f.append_attribute("traces").set_value(file.traceCount);
    f.append_attribute("format").set_value(2);
    f.append_attribute("settings").set_value(line.otherTimeZero ? "S2" : "S1");
    if (std::string(type) != "GPR")
        return;

    // The first and the last trace of the recording, with end serving as the fraction, 0 or 1. The
    // trace index is that of the whole line, so the second part of a split line starts at its own
    // firstTrace.
    for (const int end : {0, 1}) {
        const int k = file.firstTrace + end * (file.traceCount - 1);
        double x = 0.0, y = 0.0;
        line.position(k, m_options.step, x, y);
        pugi::xml_node p = addPoint(f, "Position", x, y);
        // Inserted in the midst of what addPoint wrote, so that the attributes read x, y, z,
        // fraction, unit.
        p.insert_attribute_after("z", p.attribute("y")).set_value("0");
        p.insert_attribute_before("fraction", p.attribute("unit")).set_value(end);
    }
    // Evenly inside the recording, at trace positions.
    for (int n = 1; n <= m_options.fiducials; ++n) {
        // Multiplies before dividing, so rounding down costs less than one trace and does not add
        // up. In 201 traces two fiducials fall on 200 / 3 = 66 and 400 / 3 = 133; the + 1 keeps
        // the last one off the end.
        const int k = file.firstTrace + n * (file.traceCount - 1) / (m_options.fiducials + 1);
        pugi::xml_node fid = f.append_child("Fiducial");
        setNumber(fid, "position", line.along(k, m_options.step));
        fid.append_attribute("text").set_value((line.name + " F" + std::to_string(n)).c_str());
    }
}

} // namespace SurveyGen
