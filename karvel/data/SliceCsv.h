#pragma once
// The slice table: a header line naming the half cell and half slice step, then one line per
// cell "x, y, -depth, depth, value", columns outermost. Lines end with CR LF and the text is
// Windows Latin-1 (the ± of the header is byte 0xB1), as the files this program always wrote.

#include "karvel/data/SliceValues.h"

#include <ostream>
#include <string>

class CSliceCsv {
public:
    // cell and step are whole sizes; the header gives their halves. count is the number of
    // cell lines that follow.
    static std::string Header(double cell, const std::string& cellUnit, double step,
                              const std::string& stepUnit, bool byTime, long long count);
    // x0, y0: the raster's smallest edges, and the cell sizes, in the unit the table is written
    // in. With envelope data a negative value is written as 0. False when the stream failed.
    static bool WriteRows(std::ostream& out, const SSliceValues& slice, double x0, double y0, double cellX,
                          double cellY, double depth, bool envelope);
};
