/*
 * Connects the CDPPrc_weg_gain functions to the CCdpProcess framework, with alpha and beta as its
 * parameters.
 */
#include "Tarnex3/process/CdpPrcWegGain.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcWegGain::CCdpPrcWegGain() : m_Param() {
    CDPPrc_weg_gain_defaults(&m_Param);
}

CCdpPrcWegGain::~CCdpPrcWegGain() = default;

unsigned long CCdpPrcWegGain::GetUID() const {
    return CDPPrc_weg_gain_uid();
}

int CCdpPrcWegGain::SetParams(const char* text) {
    // Comes before the parse, so the served requesters are forgotten even when the new text is
    // rejected.
    CCdpProcess::SetParams(text);
    return CDPPrc_weg_gain_parse(&m_Param, text);
}

unsigned int CCdpPrcWegGain::GetParamCount() const {
    return 2;
}

int CCdpPrcWegGain::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_weg_gain_write(buf, size, &m_Param);
}

int CCdpPrcWegGain::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    // Index 0 is alpha and 1 is beta, so swapping them would put each number under the other's
    // declaration.
    const double values[] = {m_Param.alpha, m_Param.beta};
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_weg_gain_declaration(buf, size, index);
}

int CCdpPrcWegGain::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    // Tested before the call below, which reads the time zero and sampling interval through this
    // pointer.
    const SEGprParam* gpr = GprParamPtr();
    if (!gpr)
        return -201;
    return CDPPrc_weg_gain(out, in, &m_Param, gpr->timeZero, gpr->samplingInterval);
}
