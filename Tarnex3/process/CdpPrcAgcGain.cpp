/*
 * Connects the CDPPrc_agc functions to the CCdpProcess framework, keeping their parameters between
 * SetParams and Process.
 */
#include "Tarnex3/process/CdpPrcAgcGain.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcAgcGain::CCdpPrcAgcGain() : m_Param() {
    CDPPrc_agc_defaults(&m_Param);
}

CCdpPrcAgcGain::~CCdpPrcAgcGain() = default;

unsigned long CCdpPrcAgcGain::GetUID() const {
    return CDPPrc_agc_uid();
}

int CCdpPrcAgcGain::SetParams(const char* text) {
    // The base empties its list of served requesters, so data handed out under the old parameters
    // no longer counts.
    CCdpProcess::SetParams(text);
    return CDPPrc_agc_parse(&m_Param, text);
}

unsigned int CCdpPrcAgcGain::GetParamCount() const {
    return 2;
}

int CCdpPrcAgcGain::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_agc_write(buf, size, &m_Param);
}

int CCdpPrcAgcGain::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    // Ordered by declaration index; for any other index value stays as it was and GetDeclaration
    // inserts nothing.
    const double values[] = {m_Param.window, m_Param.maxGain};
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_agc_declaration(buf, size, index);
}

int CCdpPrcAgcGain::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    const SEGprParam* gpr = GprParamPtr();
    // Reached when there is no data source or it has no GPR parameters.
    if (!gpr)
        return -201;
    return CDPPrc_agc(out, in, &m_Param, gpr->samplingInterval, gpr->frequency);
}
