#pragma once
#include "ktq_utils/UnitType.h"

namespace KTQ {

// A point in space whose three coordinates share one unit.
struct S3DMeasure {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    EUnitType unit = eMeter;
};

} // namespace KTQ
