#pragma once

#include "ktq_utils/SMeasure.h"
#include "ktq_utils/UnitType.h"
#include "platform/win/CString.h"

namespace KTQ {

// The acquisition settings that data files share: timing, trace step, antenna and mode.
class CQsfSettingsBlock_V110 {
public:
    // An antenna's position, in metres.
    struct SAntenna {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };

    double timeZeroSample = 0.0;   // fractional sample index of time zero
    double samplingInterval = 0.0; // ns
    SMeasure traceStep{0.0, eMeter};
    double frequency = 0.0; // antenna frequency, MHz
    SAntenna transmitter;
    SAntenna receiver;
    int surveyMode = 0;              // 0 reflective
    EUnitType positionUnit = eMeter; // of the antenna positions in the file; the default display unit
    CString id;                      // name of the block in the project file

    CQsfSettingsBlock_V110() = default;
    CQsfSettingsBlock_V110(const CQsfSettingsBlock_V110&) = default;
    CQsfSettingsBlock_V110& operator=(const CQsfSettingsBlock_V110&) = default;
    // Copies the block pointed to; a null pointer leaves this block as it is.
    CQsfSettingsBlock_V110& operator=(const CQsfSettingsBlock_V110* other);

    // Distance between the two antennas, in the position unit.
    double AntennaSeparation(const SAntenna& a, const SAntenna& b) const;
};

} // namespace KTQ
