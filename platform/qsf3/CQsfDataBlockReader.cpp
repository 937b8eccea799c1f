/*
 * Fills a data block from the XML tree and gives up at the first value that does not fit. The
 * helpers throw a ReadError that names the element, ReadFile adds the line's name to it, and Read
 * turns it into a false result with a message. ReadData takes the settings first, because files
 * are tied to them by index, and then goes down through grids, lines and files. Lines inside and
 * outside grids end up in one list in document order, which the grids refer to by index.
 */
#include "platform/qsf3/CQsfDataBlockReader.h"

#include "ktq_utils/CMeasure.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace KTQ {

namespace {

// Both limits fit a 32-bit int, so the casts in ReadFile lose nothing.
constexpr long long maxSamples = 1000000;
constexpr long long maxTraces = 100000000;

// Read catches just this type; other exceptions, such as a failed allocation, go on to its caller.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Adds the name attribute when there is one, so that a message tells apart elements of the same
// kind.
std::string Describe(const pugi::xml_node& node) {
    std::string text = std::string("<") + node.name();
    if (const pugi::xml_attribute name = node.attribute("name"))
        text += std::string(" name=\"") + name.value() + "\"";
    return text + ">";
}

[[noreturn]] void Refuse(const pugi::xml_node& node, const std::string& what) {
    throw ReadError(Describe(node) + ": " + what);
}

// Refuses a missing attribute but returns an empty one as it is. The text belongs to the document.
const char* Text(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        Refuse(node, std::string("attribute \"") + name + "\" is missing");
    return attribute.value();
}

[[noreturn]] void RefuseValue(const pugi::xml_node& node, const char* name, const char* what) {
    Refuse(node, std::string("attribute \"") + name + "\" (\"" + Text(node, name) + "\") " + what);
}

double Number(const pugi::xml_node& node, const char* name) {
    const char* text = Text(node, name);
    // from_chars takes no leading plus, so one is skipped here: "+5" reads as 5. Before a minus it
    // is left in place, so that "+-5" is refused. from_chars also ignores the locale, so the
    // decimal separator is a point on any system.
    const char* first = *text == '+' && text[1] != '-' ? text + 1 : text;
    const char* last = text + std::strlen(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The end test refuses trailing characters, as in "5m". from_chars reads "inf" and "nan" as
    // numbers, so they have to be kept out by isfinite.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value))
        RefuseValue(node, name, "is not a number");
    return value;
}

long long Integer(const pugi::xml_node& node, const char* name, long long low, long long high) {
    const char* text = Text(node, name);
    const char* first = *text == '+' && text[1] != '-' ? text + 1 : text;
    const char* last = text + std::strlen(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "5.0" stops at the point and is refused here. A number too large for long long is also
    // reported as not an integer, before the range is looked at.
    if (first == last || error != std::errc() || end != last)
        RefuseValue(node, name, "is not an integer");
    if (value < low || value > high)
        RefuseValue(node, name,
                    ("is outside " + std::to_string(low) + " to " + std::to_string(high)).c_str());
    return value;
}

EUnitType DistanceUnit(const pugi::xml_node& node, const char* name) {
    const std::string text = Text(node, name);
    for (const EUnitType unit : {eMeter, eCentimeter, eMillimeter, eKilometer, eFoot, eInch, eMile}) {
        // The text has to match the spelling of UnitToString exactly, case and blanks included.
        if (CMeasure::UnitToString(unit) == text)
            return unit;
    }
    RefuseValue(node, name, "is not a distance unit");
}

// The one child of that name.
pugi::xml_node Single(const pugi::xml_node& node, const char* name) {
    const auto children = node.children(name);
    const auto count = std::distance(children.begin(), children.end());
    if (count != 1)
        Refuse(node, std::string("needs exactly one <") + name + ">, has " + std::to_string(count));
    return *children.begin();
}

S2DMeasure Point(const pugi::xml_node& node) {
    return S2DMeasure(Number(node, "x"), Number(node, "y"), DistanceUnit(node, "unit"));
}

// Separator '/', and '\' taken as one too, so that no spelling of ".." slips through.
bool IsSafeFileName(const std::string& name) {
    // A leading separator would make the path absolute, and a colon could introduce a drive
    // letter.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Compares whole parts between separators, so "a..b" passes. In "a/.." the first part ends at
    // 1, the second runs from 2 to 4 and is refused. When no separator is left, end is the name's
    // size and start moves past it, which ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

ELineType LineType(const pugi::xml_node& node) {
    const std::string text = Text(node, "type");
    if (text == "X")
        return eXLine;
    if (text == "Y")
        return eYLine;
    // eAnyLine is a line type of its own here, not the eAllLines that selects lines of all types.
    if (text == "Other")
        return eAnyLine;
    RefuseValue(node, "type", "is not X, Y or Other");
}

} // namespace

bool CQsfDataBlockReader::Read(const pugi::xml_document& document, CQsfDataBlock_V110& block,
                               std::string& error) {
    block = CQsfDataBlock_V110();
    try {
        const pugi::xml_node root = document.document_element();
        if (std::strcmp(root.name(), "QsfProject") != 0)
            throw ReadError(Describe(root) + ": the root of a project file is <QsfProject>");
        // Only the first two characters count: "1.0" and "1.25" pass, while "1" and "10.0" are
        // refused.
        if (std::strncmp(Text(root, "version"), "1.", 2) != 0)
            RefuseValue(root, "version", "is not a version this program reads");
        CQsfDataBlockReader(block).ReadData(Single(root, "Data"));
        return true;
    } catch (const ReadError& refused) {
        // Drops what was read before the refusal, so a false result comes with an empty block.
        block = CQsfDataBlock_V110();
        error = refused.what();
        return false;
    }
}

void CQsfDataBlockReader::ReadData(const pugi::xml_node& data) {
    // A pass of its own, so settings may also stand after the lines that use them.
    for (const pugi::xml_node settings : data.children("Settings"))
        ReadSettings(settings);
    // Counts only the lines directly under the data element, to be checked against their index
    // attribute. Their number is instead the index among all lines: after a grid with three lines,
    // the first such line has position 0 and number 3.
    int position = 0;
    for (const pugi::xml_node child : data.children()) {
        if (std::strcmp(child.name(), "Grid") == 0)
            ReadGrid(child);
        else if (std::strcmp(child.name(), "Line") == 0)
            ReadLine(child, -1, static_cast<int>(m_block.lines.size()), position++);
    }
}

void CQsfDataBlockReader::ReadSettings(const pugi::xml_node& node) {
    CQsfSettingsBlock_V110 s;
    s.id = Text(node, "id");
    // ReadFile finds settings by id, so a second block with the same id would make the reference
    // ambiguous.
    for (const CQsfSettingsBlock_V110& other : m_block.settings) {
        if (other.id == s.id)
            RefuseValue(node, "id", "is used by another <Settings>");
    }
    s.timeZeroSample = Number(node, "timeZeroSample");
    s.samplingInterval = Number(node, "samplingIntervalNs");
    s.traceStep = SMeasure(Number(node, "traceStep"), DistanceUnit(node, "traceStepUnit"));
    s.frequency = Number(node, "frequencyMHz");
    s.surveyMode = static_cast<int>(Integer(node, "surveyMode", INT32_MIN, INT32_MAX));
    // Has to be set before the antennas are read, since the lambda below converts their
    // coordinates with it: 50 in centimetres is stored as 0.5.
    s.positionUnit = DistanceUnit(node, "positionUnit");
    const auto antenna = [&](const char* name) {
        const pugi::xml_node a = Single(node, name);
        const auto meters = [&](const char* axis) {
            return CMeasure::ConvertTo(Number(a, axis), s.positionUnit, eMeter);
        };
        return CQsfSettingsBlock_V110::SAntenna{meters("x"), meters("y"), meters("z")};
    };
    s.transmitter = antenna("Transmitter");
    s.receiver = antenna("Receiver");
    m_block.settings.push_back(s);
}

void CQsfDataBlockReader::ReadGrid(const pugi::xml_node& node) {
    CQsfDataBlock_V110::SGrid grid;
    grid.name = Text(node, "name");
    const pugi::xml_node rotation = Single(node, "Rotation");
    grid.rotation[0] = Number(rotation, "x");
    grid.rotation[1] = Number(rotation, "y");
    grid.offset = Point(Single(node, "Offset"));
    const int index = static_cast<int>(m_block.grids.size());
    // push_back stores a copy, so the line indices below are added to the entry in the block and
    // not to the local grid.
    m_block.grids.push_back(grid);
    int number = 0;
    for (const pugi::xml_node line : node.children("Line")) {
        // The size before the call is the index that ReadLine is about to fill, so this must stay
        // ahead of it. With five lines already in the block, the new one gets index 5.
        m_block.grids[index].lines.push_back(static_cast<int>(m_block.lines.size()));
        ReadLine(line, index, number, number);
        ++number;
    }
}

// Adds exactly one line to the block, at the very end and only if all its parts could be read; the
// indices kept by ReadGrid depend on that.
void CQsfDataBlockReader::ReadLine(const pugi::xml_node& node, int grid, int number, int position) {
    CQsfDataBlock_V110::SLine line;
    line.name = Text(node, "name");
    line.type = LineType(node);
    line.grid = grid;
    line.number = number;
    // The index attribute counts the Line elements of the same parent, a check for hand edits.
    if (Integer(node, "index", 0, INT32_MAX) != position)
        RefuseValue(node, "index", ("does not match its place " + std::to_string(position)).c_str());
    line.start = Point(Single(node, "Start"));
    line.end = Point(Single(node, "End"));
    for (const pugi::xml_node file : node.children("File"))
        line.files.push_back(ReadFile(file, line.name.Str()));
    m_block.lines.push_back(line);
}

CQsfDataBlock_V110::CDataFile CQsfDataBlockReader::ReadFile(const pugi::xml_node& node,
                                                            const std::string& line) const {
    try {
        CQsfDataBlock_V110::CDataFile file;
        file.name = Text(node, "name");
        if (!IsSafeFileName(file.name.Str()))
            RefuseValue(node, "name", "must be a name inside the project folder");
        file.type = Text(node, "type");
        file.samples = static_cast<int>(Integer(node, "samples", 0, maxSamples));
        file.traces = static_cast<int>(Integer(node, "traces", 0, maxTraces));
        file.format = static_cast<int>(Integer(node, "format", INT32_MIN, INT32_MAX));
        const CString id = Text(node, "settings");
        // Kept as an index and not a pointer, so it still holds after the block is moved into its
        // interface object. -1 only marks the search as unsuccessful and does not leave this
        // method.
        file.settings = -1;
        for (size_t i = 0; i < m_block.settings.size(); ++i) {
            if (m_block.settings[i].id == id)
                file.settings = static_cast<int>(i);
        }
        if (file.settings < 0)
            RefuseValue(node, "settings", "names no <Settings>");
        // Positions and fiducials may be absent; their lists then stay empty. Each position
        // carries its own unit.
        for (const pugi::xml_node p : node.children("Position")) {
            file.positions.push_back({Number(p, "x"), Number(p, "y"), Number(p, "z"), Number(p, "fraction"),
                                      DistanceUnit(p, "unit")});
        }
        for (const pugi::xml_node f : node.children("Fiducial"))
            file.fiducials.push_back({Text(f, "text"), Number(f, "position")});
        return file;
    } catch (const ReadError& refused) {
        // The inner message names only the element that failed, so the line is put in front to
        // show where it stands.
        throw ReadError("line \"" + line + "\": " + refused.what());
    }
}

} // namespace KTQ
