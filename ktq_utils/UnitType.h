#pragma once

namespace KTQ {

// Unit code of a measure. A speed is the distance code shifted left by 16 plus the time code.
enum EUnitType : int {
    eUnitNone = 0,
    eMeter = 1,
    eCentimeter = 2,
    eMillimeter = 3,
    eKilometer = 4,
    eFoot = 5,
    eInch = 6,
    eSecond = 7,
    eNanosecond = 8,
    eMile = 9,
    ePicosecond = 10,
    eHour = 11,
    eMeterPerNanosecond = (eMeter << 16) + eNanosecond,
    eFootPerNanosecond = (eFoot << 16) + eNanosecond,
    eMilePerHour = (eMile << 16) + eHour,
};

} // namespace KTQ
