#pragma once
// Where the user is along the lines: the current line of a document or of a view, the kind of
// line a view shows, and the visible part of that line.

#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"

struct SLinePosition {
    static constexpr int kLineTypes = 4; // indexed by ELineType

    int lineType = 0;
    int indexOfType[kLineTypes] = {};   // the current line's index among the lines of its type
    int lineSetOfType[kLineTypes] = {}; // that line's line set
    int line = 0;                       // index among all lines of the line set
    int lineSet = 0;                    // -1 when none
    KTQ::S2DMeasure positionRange;      // visible stretch along the line, x from, y to
    KTQ::SMeasure top;
    KTQ::SMeasure bottom;

    // Everything zero, the measures without a unit.
    void Clear() {
        *this =
            SLinePosition{0, {}, {}, 0, 0, {0, 0, KTQ::eUnitNone}, {0, KTQ::eUnitNone}, {0, KTQ::eUnitNone}};
    }
};
