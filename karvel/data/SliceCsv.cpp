/*
 * Formats the slice table as text: Header builds the first line as a string, WriteRows sends the
 * cell lines to a stream. The two share no state, so the caller writes the header first and gives
 * both matching units and counts.
 */
#include "karvel/data/SliceCsv.h"

#include <cstdio>

namespace {

constexpr char kPlusMinus = '\xB1'; // Windows Latin-1

} // namespace

std::string CSliceCsv::Header(double cell, const std::string& cellUnit, double step,
                              const std::string& stepUnit, bool byTime, long long count) {
    // snprintf cuts a longer header to 511 characters, still terminated.
    char text[512];
    std::snprintf(text, sizeof text, "X %c %.4f%s, Y %c %.4f%s, Z %c %.4f%s, %s %c %.4f%s, %lld Values\r\n",
                  kPlusMinus, cell / 2.0, cellUnit.c_str(), kPlusMinus, cell / 2.0, cellUnit.c_str(),
                  kPlusMinus, step / 2.0, stepUnit.c_str(), byTime ? "Time" : "Depth", kPlusMinus, step / 2.0,
                  stepUnit.c_str(), count);
    return text;
}

bool CSliceCsv::WriteRows(std::ostream& out, const SSliceValues& slice, double x0, double y0, double cellX,
                          double cellY, double depth, bool envelope) {
    // Room for four numbers of any magnitude printed in full.
    char line[1400];
    for (int i = 0; i < slice.nx && out; ++i) {
        // The cell's centre, computed from the index so that rounding does not add up: x0 = 10,
        // cellX = 0.5 and i = 2 give 11.25.
        const double x = x0 + cellX / 2.0 + i * cellX;
        for (int j = 0; j < slice.ny; ++j) {
            int value = slice.At(i, j);
            if (envelope && value < 0)
                value = 0;
            const double y = y0 + cellY / 2.0 + j * cellY;
            const int length = std::snprintf(line, sizeof line, "%.4f, %.4f, %.4f, %.4f, %d\r\n", x, y,
                                             -depth, depth, value);
            out.write(line, length);
        }
    }
    return bool(out);
}
