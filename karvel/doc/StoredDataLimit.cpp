#include "karvel/doc/StoredDataLimit.h"

#include "karvel/data/QsfGprLines.h"

void CStoredDataLimit::Compute(IGridFacts& grid, int& kind, KTQ::SRectMeasure& rectangle) {
    if (grid.DataBounds(rectangle, kind) || kind < CQsfGprLines::Outer || kind > CQsfGprLines::Inner)
        return;
    KTQ::SRectMeasure rectangles[3] = {rectangle, rectangle, rectangle};
    bool available[3];
    for (int k = CQsfGprLines::Outer; k <= CQsfGprLines::Inner; ++k)
        available[k] = grid.DataBounds(rectangles[k], k);
    kind = CQsfGprLines::FallBack(kind, available);
    // A grid that gives no rectangle at all keeps the one held, as the user's.
    if (kind != CQsfGprLines::User)
        rectangle = rectangles[kind];
}
