#pragma once
// Where the user is along the lines: the current line of a document or of a view, the kind of
// line a view shows, and the visible part of that line.

#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/SMeasure.h"

#include <algorithm>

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

// Exact, unit included: a view redraws only when what it shows really changed.
inline bool SameMeasure(const KTQ::SMeasure& a, const KTQ::SMeasure& b) {
    return a.value == b.value && a.unit == b.unit;
}

// Field by field (the record has padding, so its bytes do not compare).
inline bool SameLine(const SLinePosition& a, const SLinePosition& b) {
    return a.lineType == b.lineType &&
           std::equal(a.indexOfType, a.indexOfType + SLinePosition::kLineTypes, b.indexOfType) &&
           std::equal(a.lineSetOfType, a.lineSetOfType + SLinePosition::kLineTypes, b.lineSetOfType) &&
           a.line == b.line && a.lineSet == b.lineSet && a.positionRange.x == b.positionRange.x &&
           a.positionRange.y == b.positionRange.y && a.positionRange.unit == b.positionRange.unit &&
           SameMeasure(a.top, b.top) && SameMeasure(a.bottom, b.bottom);
}
