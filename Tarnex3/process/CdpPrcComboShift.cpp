/*
 * Connects the CDPPrc_topo_shift functions to the CCdpProcess framework and manages the elevation
 * block kept inside their parameters.
 */
#include "Tarnex3/process/CdpPrcComboShift.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcComboShift::CCdpPrcComboShift() : m_pParam(std::make_unique<SCDPPrc_TopoShiftParam>()) {
    m_pParam->third = 0;
    // Gives the block a defined empty state, which the destructor's BrixRelease relies on.
    BrixClear(&m_pParam->elevations);
    CDPPrc_topo_shift_defaults(m_pParam.get());
}

CCdpPrcComboShift::~CCdpPrcComboShift() {
    // Runs before the unique_ptr member is destroyed, so the structure still exists while its
    // block is released.
    BrixRelease(&m_pParam->elevations);
}

unsigned long CCdpPrcComboShift::GetUID() const {
    return CDPPrc_topo_shift_uid();
}

int CCdpPrcComboShift::SetParams(const char* text) {
    CCdpProcess::SetParams(text);
    return CDPPrc_topo_shift_parse(m_pParam.get(), text);
}

unsigned int CCdpPrcComboShift::GetParamCount() const {
    return 2;
}

int CCdpPrcComboShift::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_topo_shift_write(buf, size, m_pParam.get());
}

int CCdpPrcComboShift::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    // Index 0 is the velocity and 1 the datum; the elevations have no entry here.
    const double values[] = {m_pParam->velocity, m_pParam->datum};
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_topo_shift_declaration(buf, size, index);
}

int CCdpPrcComboShift::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    const SEGprParam* gpr = GprParamPtr();
    if (!gpr)
        return -201;
    // Besides its own parameters the shift needs the survey's antenna separation, time zero and
    // sampling interval.
    return CDPPrc_topo_shift(out, in, m_pParam.get(), gpr->antennaSeparation, gpr->timeZero,
                             gpr->samplingInterval);
}
