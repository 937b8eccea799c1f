#pragma once
// Surfer's ASCII grid ("DSAA"): a header of sizes and limits, then one line of values per grid
// row from the smallest y. Lines end with CR LF, as the files this program always wrote.

#include "karvel/data/SliceValues.h"

#include <ostream>
#include <string>

class CSurferGrid {
public:
    // False when the stream failed.
    static bool Write(std::ostream& out, const SSliceValues& slice);
    // Shortest text that reads back as the same double.
    static std::string RoundTrip(double value);
};
