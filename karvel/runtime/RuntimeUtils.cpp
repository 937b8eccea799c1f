/*
 * Small stateless helpers for key states, colour texts, path splitting and rounding. The two
 * rounding functions scale by a power of ten, pass the product through Snapped and only then
 * round, so binary noise cannot move a result by a whole step.
 */
#include "karvel/runtime/RuntimeUtils.h"

#include "platform/win/DesktopProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A scaled value within rounding noise of a whole number is that number, so that 2.34 at two
// decimals stays 2.34 although 2.34 * 100 is 233.99999999999997.
double Snapped(double scaled) {
    const double nearest = std::round(scaled);
    return std::fabs(scaled - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(nearest)) ? nearest : scaled;
}

} // namespace

bool IsCtrlKeyDown() {
    return (GetKeyState(VK_CONTROL) & 0x80) != 0;
}

bool IsShiftKeyDown() {
    return (GetKeyState(VK_SHIFT) & 0x80) != 0;
}

COLORREF ColourFromString(CString text) {
    DWORD parts[3] = {0, 0, 0};
    int start = 0;
    for (int i = 0; i < 3 && start <= text.GetLength(); ++i) {
        int comma = text.Find(',', start);
        if (comma < 0)
            comma = text.GetLength();
        parts[i] = static_cast<DWORD>(std::atoi(text.Mid(start, comma - start)));
        start = comma + 1;
    }
    // Red lies in the lowest byte: "255,128" gives 255, 128 and 0, hence 0x000080FF.
    return parts[0] | parts[1] << 8 | parts[2] << 16;
}

void SplitPath(CString path, CString* folder, CString* fileName) {
    // A bare name gives -1, so the folder becomes Left(0), empty, and the file name Mid(0), the
    // whole text.
    const int separator = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (folder)
        *folder = path.Left(separator + 1);
    if (fileName)
        *fileName = path.Mid(separator + 1);
}

double FloorToDecimals(const double& value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(Snapped(value * scale)) / scale;
}

double CeilToDecimals(const double& value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // 1.1 * 100 is 110.00000000000001; unsnapped it would round up to 111 and give 1.11.
    return std::ceil(Snapped(value * scale)) / scale;
}
