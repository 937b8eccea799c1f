#pragma once
// Where a survey line lies in its grid: its direction (X or Y), its cross coordinate, where
// along its axis its first trace lies when it runs forward, and whether it was recorded
// backwards (from the larger to the smaller coordinate). The line's length follows from its
// trace count and the trace step.

#include <pugixml.hpp>

#include <string>

namespace QsfEdit {

struct SLinePlace {
    char type = 'X';       // 'X' along the grid's X axis, 'Y' along its Y axis
    double across = 0.0;   // y of an X line, x of a Y line
    double from = 0.0;     // the smaller coordinate along the line's axis
    bool reversed = false; // recorded from the larger to the smaller coordinate
};

class LineGeometry {
public:
    // The place of a line element, in `unit`; false for a line that is neither X nor Y.
    static bool Read(const pugi::xml_node& line, const std::string& unit, SLinePlace& place);
    // Traces of the line's radar files together.
    static int TraceCount(const pugi::xml_node& line);
    // Rewrites the line's type, start and end, the end positions of each radar file and the
    // fiducials (which keep their trace); coordinates in `unit`, `step` between traces.
    static void Write(pugi::xml_node line, const SLinePlace& place, double step, const std::string& unit);
};

} // namespace QsfEdit
