/*
 * Connects the CDPPrc_const_gain functions to the CCdpProcess framework, with a single gain as its
 * parameter.
 */
#include "Tarnex3/process/CdpPrcConstGain.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcConstGain::CCdpPrcConstGain() : m_Param() {
    CDPPrc_const_gain_defaults(&m_Param);
}

CCdpPrcConstGain::~CCdpPrcConstGain() = default;

unsigned long CCdpPrcConstGain::GetUID() const {
    return CDPPrc_const_gain_uid();
}

int CCdpPrcConstGain::SetParams(const char* text) {
    // Must stay although its result is ignored: the base clears the requesters recorded as served
    // under the old gain.
    CCdpProcess::SetParams(text);
    return CDPPrc_const_gain_parse(&m_Param, text);
}

unsigned int CCdpPrcConstGain::GetParamCount() const {
    return 1;
}

int CCdpPrcConstGain::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_const_gain_write(buf, size, &m_Param);
}

int CCdpPrcConstGain::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    const double values[] = {m_Param.gain};
    // Index 0 writes the gain with CDPPrc_fixed; a negative or larger index leaves value alone.
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_const_gain_declaration(buf, size, index);
}

int CCdpPrcConstGain::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    const SEGprParam* gpr = GprParamPtr();
    // The gain function takes no survey values, but a missing source or missing GPR parameters
    // still end in -201.
    if (!gpr)
        return -201;
    static_cast<void>(gpr);
    return CDPPrc_const_gain(out, in, &m_Param);
}
