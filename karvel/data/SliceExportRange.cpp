/*
 * Picks a slice's time or depth range; only a depth is converted, and only to a unit of distance.
 */
#include "karvel/data/SliceExportRange.h"

#include "ktq_utils/CMeasure.h"

KTQ::S2DMeasure SliceExportRange(const KTQ::S2DMeasure& depth, const KTQ::S2DMeasure& time, bool byTime,
                                 KTQ::EUnitType displayUnit) {
    if (byTime || !KTQ::CMeasure::IsDistanceUnit(displayUnit))
        return byTime ? time : depth;
    return KTQ::CMeasure::ConvertTo(depth, displayUnit);
}
