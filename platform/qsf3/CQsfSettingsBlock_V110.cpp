/*
 * Copies a settings block through a pointer and measures how far apart two antennas stand in
 * space.
 */
#include "platform/qsf3/CQsfSettingsBlock_V110.h"

#include "ktq_utils/CMeasure.h"

#include <cmath>

namespace KTQ {

CQsfSettingsBlock_V110& CQsfSettingsBlock_V110::operator=(const CQsfSettingsBlock_V110* other) {
    if (other != nullptr && other != this)
        *this = *other;
    return *this;
}

double CQsfSettingsBlock_V110::AntennaSeparation(const SAntenna& a, const SAntenna& b) const {
    // Antenna coordinates are in metres whatever positionUnit says, so only the result is
    // converted.
    const double meters = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
    return CMeasure::ConvertTo(meters, eMeter, positionUnit);
}

} // namespace KTQ
