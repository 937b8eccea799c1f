/*
 * Connects the parameter side of the CDPPrc_minmax functions to the CCdpProcess framework, without
 * processing any samples itself.
 */
#include "Tarnex3/process/CdpPrcMinMaxReduction.h"
#include "Tarnex3/CdpPrcParamText.h"

CCdpPrcMinMaxReduction::CCdpPrcMinMaxReduction() : m_Param() {
    CDPPrc_minmax_defaults(&m_Param);
}

CCdpPrcMinMaxReduction::~CCdpPrcMinMaxReduction() = default;

unsigned long CCdpPrcMinMaxReduction::GetUID() const {
    return CDPPrc_minmax_uid();
}

int CCdpPrcMinMaxReduction::SetParams(const char* text) {
    CCdpProcess::SetParams(text);
    return CDPPrc_minmax_parse(&m_Param, text);
}

unsigned int CCdpPrcMinMaxReduction::GetParamCount() const {
    return 1;
}

// A separate overload with two blocks: GetDataCdp calls the one with three arguments, so it
// doesn't arrive here. Both blocks are left untouched.
int CCdpPrcMinMaxReduction::Process(BrixDataPtr&, BrixDataPtr&) {
    return -1;
}

int CCdpPrcMinMaxReduction::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_minmax_write(buf, size, &m_Param);
}

int CCdpPrcMinMaxReduction::WriteDeclaration(std::string& value, char* buf, unsigned int size,
                                             int index) const {
    // The one parameter has index 0; other indices still reach the declaration writer, without a
    // value.
    if (index == 0)
        value = CDPPrc_fixed(m_Param.reduction, 6);
    return CDPPrc_minmax_declaration(buf, size, index);
}
