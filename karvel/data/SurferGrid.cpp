#include "karvel/data/SurferGrid.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr const char* kEol = "\r\n";

// Readers take the limits as the positions of the first and the last node, so the limits are
// the centres of the outer cells; at full precision, so that the node spacing reads back as the
// cell.
void WriteLimits(std::ostream& out, double low, int count, double cell) {
    const double first = low + cell / 2.0;
    const double last = low + (count - 0.5) * cell;
    out << CSurferGrid::RoundTrip(first) << '\t' << CSurferGrid::RoundTrip(last) << kEol;
}

} // namespace

std::string CSurferGrid::RoundTrip(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool CSurferGrid::Write(std::ostream& out, const SSliceValues& slice) {
    // The search starts from these, so an all-negative grid still reports 0 as its maximum.
    int zmin = 32767;
    int zmax = 0;
    for (const int16_t v : slice.values) {
        zmin = std::min<int>(zmin, v);
        zmax = std::max<int>(zmax, v);
    }
    out << "DSAA" << kEol;
    out << slice.nx << '\t' << slice.ny << kEol;
    WriteLimits(out, slice.left, slice.nx, slice.cell);
    WriteLimits(out, slice.bottom, slice.ny, slice.cell);
    out << zmin << '\t' << zmax << kEol;
    std::string row;
    char number[8];
    for (int j = 0; j < slice.ny; ++j) {
        row.clear();
        for (int i = 0; i < slice.nx; ++i) {
            const auto result = std::to_chars(number, number + sizeof number, slice.At(i, j));
            row.append(number, result.ptr);
            row += '\t';
        }
        row += kEol;
        out << row;
    }
    out.flush();
    return bool(out);
}
