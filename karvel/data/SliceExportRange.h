#pragma once
// The range by which exports name and place a slice: its two-way-time range as stored when the
// survey is sliced by time, else its depth range in the display unit (in metres while the
// display unit is not a length).

#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/UnitType.h"

KTQ::S2DMeasure SliceExportRange(const KTQ::S2DMeasure& depth, const KTQ::S2DMeasure& time, bool byTime,
                                 KTQ::EUnitType displayUnit);
