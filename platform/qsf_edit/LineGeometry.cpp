/*
 * Converts between a survey line's XML and a simple placement: axis, position across, lowest
 * position along, and direction. Read derives the placement from the Start and End points, and
 * Write puts one back using the trace step. Write also moves what depends on the ends: the
 * fiducials, which are held in metres, and the position records of the radar files. The trace
 * count from TraceCount fixes the length of the line.
 */
#include "platform/qsf_edit/LineGeometry.h"

#include "platform/qsf_edit/ProjectDocument.h"

#include "ktq_utils/CMeasure.h"

#include <algorithm>
#include <strings.h>
#include <vector>

namespace QsfEdit {

namespace {

struct SPoint {
    double x;
    double y;
};

double Convert(double value, const std::string& from, const std::string& to) {
    return KTQ::CMeasure::ConvertTo(value, KTQ::CMeasure::StringToUnit(from),
                                    KTQ::CMeasure::StringToUnit(to));
}

bool IsRadar(const pugi::xml_node& file) {
    return strcasecmp(file.attribute("type").value(), "GPR") == 0;
}

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
    pugi::xml_node node = parent.child(name);
    return node ? node : parent.append_child(name);
}

// Clears the old attributes first, so nothing from the former position stays beside the new
// values.
void SetPoint(pugi::xml_node point, const SPoint& p, const std::string& unit) {
    point.remove_attributes();
    point.append_attribute("x").set_value(NumberText(p.x).c_str());
    point.append_attribute("y").set_value(NumberText(p.y).c_str());
    point.append_attribute("unit").set_value(unit.c_str());
}

// Along-axis coordinate of trace t of a line of n traces.
double Along(const SLinePlace& place, int t, int n, double step) {
    // A line without traces has both ends at its starting coordinate.
    if (n < 1)
        return place.from;
    // The coordinate from is the low end in both directions. With from 0, step 0.5 and 5 traces,
    // trace 0 lies at 0 going forward and at 2 when reversed.
    return place.reversed ? place.from + (n - 1 - t) * step : place.from + t * step;
}

SPoint At(const SLinePlace& place, double along) {
    return place.type == 'X' ? SPoint{along, place.across} : SPoint{place.across, along};
}

// Along-axis coordinates of the line's first and last trace in metres, as the file holds them.
void EndsInMetres(const pugi::xml_node& line, double& first, double& last) {
    // The axis comes from the type still stored in the line, so this must run before Write changes
    // it.
    const char* axis = std::string(line.attribute("type").value()) == "Y" ? "y" : "x";
    const pugi::xml_node start = line.child("Start");
    const pugi::xml_node end = line.child("End");
    first = Convert(start.attribute(axis).as_double(), start.attribute("unit").value(), "m");
    last = Convert(end.attribute(axis).as_double(), end.attribute("unit").value(), "m");
}

// Fiducials sit in metres along the line's axis; each keeps its fraction of the line.
void MoveFiducials(pugi::xml_node line, double oldFirst, double oldLast, double newFirst, double newLast) {
    // A line of no length gives no fraction to keep, and dividing by it would fail; its fiducials
    // stay put.
    if (oldLast == oldFirst)
        return;
    for (pugi::xml_node file : line.children("File")) {
        for (pugi::xml_node fiducial : file.children("Fiducial")) {
            pugi::xml_attribute position = fiducial.attribute("position");
            // With old ends 0 and 10, a fiducial at 2.5 has fraction 0.25; new ends 20 and 0 put
            // it at 15. Reversed lines need no special case.
            const double fraction = (position.as_double() - oldFirst) / (oldLast - oldFirst);
            position.set_value(NumberText(newFirst + fraction * (newLast - newFirst)).c_str());
        }
    }
}

// The file's end positions replace its position records; they come before its fiducials.
void WriteFilePositions(pugi::xml_node file, const SLinePlace& place, int firstTrace, int traces, double step,
                        const std::string& unit) {
    // The nodes are gathered first because removing one during the loop would break the iteration.
    std::vector<pugi::xml_node> old;
    for (pugi::xml_node position : file.children("Position"))
        old.push_back(position);
    for (pugi::xml_node position : old)
        file.remove_child(position);
    const int count = file.attribute("traces").as_int();
    // The far end goes first because each record is put in front: the file then starts with
    // fraction 0, followed by fraction 1.
    for (const int end : {1, 0}) {
        // For a file of 50 traces that starts at trace 100 of the line, the ends are traces 100
        // and 149.
        const SPoint p = At(place, Along(place, firstTrace + end * (count - 1), traces, step));
        pugi::xml_node position = file.prepend_child("Position");
        position.append_attribute("x").set_value(NumberText(p.x).c_str());
        position.append_attribute("y").set_value(NumberText(p.y).c_str());
        position.append_attribute("z").set_value("0");
        position.append_attribute("fraction").set_value(end);
        position.append_attribute("unit").set_value(unit.c_str());
    }
}

} // namespace

// Returns the placement in the given unit, converting each point from its own. Types other than X
// and Y are refused and leave the placement untouched.
bool LineGeometry::Read(const pugi::xml_node& line, const std::string& unit, SLinePlace& place) {
    const std::string type = line.attribute("type").value();
    if (type != "X" && type != "Y")
        return false;
    const pugi::xml_node start = line.child("Start");
    const pugi::xml_node end = line.child("End");
    const auto coordinate = [&](const pugi::xml_node& point, const char* axis) {
        return Convert(point.attribute(axis).as_double(), point.attribute("unit").value(), unit);
    };
    const char* alongAxis = type == "X" ? "x" : "y";
    const char* acrossAxis = type == "X" ? "y" : "x";
    const double first = coordinate(start, alongAxis);
    const double last = coordinate(end, alongAxis);
    place.type = type[0];
    // The position across is taken from Start alone, as a line runs parallel to its axis.
    place.across = coordinate(start, acrossAxis);
    place.from = std::min(first, last);
    // Start at 10 and End at 0 read as from 0, reversed. Equal ends count as not reversed.
    place.reversed = first > last;
    return true;
}

// Only radar files count. A GPS entry carries the trace count of the whole line and would double
// the sum.
int LineGeometry::TraceCount(const pugi::xml_node& line) {
    int traces = 0;
    for (pugi::xml_node file : line.children("File")) {
        if (IsRadar(file))
            traces += file.attribute("traces").as_int();
    }
    return traces;
}

// The placement and the step must both be in the given unit, which is also the unit written to the
// points.
void LineGeometry::Write(pugi::xml_node line, const SLinePlace& place, double step, const std::string& unit) {
    const int traces = TraceCount(line);
    const double first = Along(place, 0, traces, step);
    const double last = Along(place, traces - 1, traces, step);
    // Fiducials move before the type and the points are overwritten, because their fractions come
    // from the old ends. Without both old points there is nothing to measure against, and they are
    // left alone.
    if (line.child("Start") && line.child("End")) {
        double oldFirst = 0.0, oldLast = 0.0;
        EndsInMetres(line, oldFirst, oldLast);
        MoveFiducials(line, oldFirst, oldLast, Convert(first, unit, "m"), Convert(last, unit, "m"));
    }
    line.attribute("type").set_value(std::string(1, place.type).c_str());
    SetPoint(Child(line, "Start"), At(place, first), unit);
    SetPoint(Child(line, "End"), At(place, last), unit);
    // Runs on over the radar files in document order, so each one starts at the trace after the
    // end of the one before.
    int firstTrace = 0;
    for (pugi::xml_node file : line.children("File")) {
        if (!IsRadar(file))
            continue;
        WriteFilePositions(file, place, firstTrace, traces, step, unit);
        firstTrace += file.attribute("traces").as_int();
    }
}

} // namespace QsfEdit
