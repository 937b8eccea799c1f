/*
 * Both setups start from the bar's present SCROLLINFO, replace its range, page and position with
 * values computed in doubles from world coordinates, and hand the result to one writer that limits
 * the page. Conversion to int happens in a single helper, so truncation and overflow behave alike
 * for range, page and position.
 */
#include "karvel/views/ScrollSetup.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/WinMessages.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A bar that cannot scroll stays, disabled.
constexpr UINT kMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
constexpr double kThousandths = 1000.0;
// The narrowest page a zoomed cross-section shows, in metres.
constexpr double kMinimumPageMetres = 0.03;

// An extent beyond the int range (a line longer than 2,147 km) gives the range's end.
int Thousandths(double value) {
    const double scaled = value * kThousandths;
    // std::clamp passes a NaN through, and converting a NaN to int is undefined, so it has to be
    // caught first.
    if (std::isnan(scaled))
        return 0;
    // The cast truncates toward zero: 12.3456 becomes 12345.
    return int(std::clamp(scaled, double(INT_MIN), double(INT_MAX)));
}

SCROLLINFO ReadBar(CWnd* window, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), kMask, 0, 0, 0, 0, 0};
    window->GetScrollInfo(bar, &info, kMask);
    info.fMask = kMask;
    // The range starts at 0, so a position is a distance from the start of the extent and not a
    // world coordinate.
    info.nMin = 0;
    return info;
}

void WriteBar(CWnd* window, int bar, SCROLLINFO& info) {
    // The comparison is made as int because nMax can be negative here; compared as UINT, a
    // negative maximum would look huge and the page would not be cut.
    if (int(info.nPage) > info.nMax)
        info.nPage = UINT(std::max(info.nMax, 0));
    window->SetScrollInfo(bar, &info, TRUE);
}

} // namespace

void SetupScrollBar(CWnd* window, int bar, const double total[4], const double visible[4]) {
    SCROLLINFO info = ReadBar(window, bar);
    enum { kLeft, kTop, kRight, kBottom };
    const bool horizontal = bar == SB_HORZ;
    const double totalExtent = horizontal ? total[kRight] - total[kLeft] : total[kTop] - total[kBottom];
    const double visibleExtent =
        horizontal ? visible[kRight] - visible[kLeft] : visible[kTop] - visible[kBottom];
    info.nMax = Thousandths(totalExtent);
    if (totalExtent > visibleExtent) {
        info.nPage = UINT(std::max(Thousandths(visibleExtent), 0));
        // World y points upward but the bar counts downward, so the vertical position is measured
        // from the top edge: total top 100 and visible top 80 give 20000.
        info.nPos = horizontal ? Thousandths(visible[kLeft] - total[kLeft])
                               : Thousandths(total[kTop] - visible[kTop]);
    } else {
        info.nPage = UINT(std::max(info.nMax, 0));
        info.nPos = 0;
    }
    info.nPos = std::max(info.nPos, 0);
    WriteBar(window, bar, info);
}

void SetupLineScrollBar(CWnd* window, KTQ::S2DMeasure visible, KTQ::S2DMeasure data) {
    SCROLLINFO info = ReadBar(window, SB_HORZ);
    const double width = visible.y - visible.x;
    // The visible range lies wholly inside the data range, equal ends included, so the data alone
    // set the scroll range.
    if (data.y >= visible.y && visible.x >= data.x) {
        info.nMax = Thousandths(data.y - data.x);
        double page = width;
        if (KTQ::CMeasure::ConvertTo(width, visible.unit, KTQ::eMeter) < kMinimumPageMetres)
            page = KTQ::CMeasure::ConvertTo(kMinimumPageMetres, KTQ::eMeter, visible.unit);
        info.nPage = UINT(std::max(Thousandths(page), 0));
        info.nPos = std::max(Thousandths(visible.x - data.x), 0);
    } else {
        // The range is the visible width plus the data sticking out at either side. Visible 0 to
        // 10 with data 5 to 20 leaves 10 uncovered: maximum 20000, page 10000, position 0.
        double uncovered = 0.0;
        if (visible.x > data.x)
            uncovered += visible.x - data.x;
        if (data.y > visible.y)
            uncovered += data.y - visible.y;
        info.nMax = Thousandths(width + uncovered);
        info.nPage = UINT(std::max(Thousandths(width), 0));
        // The data lie before the visible window: the thumb at the end.
        const bool dataBefore = visible.x >= data.x && uncovered > 0.0;
        info.nPos = dataBefore ? info.nMax : 0;
    }
    WriteBar(window, SB_HORZ, info);
}
