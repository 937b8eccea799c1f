#pragma once

#include "ktq_utils/S2DMeasure.h"
#include "platform/lotan2/Lotan2.h"

// One local position converted into the world.
struct SGPSPosition {
    GPS_UTM utm;
    KTQ::S2DMeasure local{0.0, 0.0, KTQ::eMeter};
};
