#pragma once
// The document's record of a hyperbola velocity calibration; the cross-section view fits and
// draws the hyperbola on it.

#include "ktq_utils/SMeasure.h"
#include "platform/win/WinTypes.h"

struct SHyperbolaParam {
    double velocity = 0.1;         // m/ns, the calibration velocity
    KTQ::SMeasure currentVelocity; // the project's velocity when the calibration started
    double separation = 0.075;     // m, antenna separation of every conversion
    COLORREF colour = 0xFFFFFF;
};
