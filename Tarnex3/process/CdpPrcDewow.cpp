/*
 * Connects the CDPPrc_dewow functions to the CCdpProcess framework, with a window as the parameter
 * it declares.
 */
#include "Tarnex3/process/CdpPrcDewow.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcDewow::CCdpPrcDewow() : m_Param() {
    CDPPrc_dewow_defaults(&m_Param);
}

CCdpPrcDewow::~CCdpPrcDewow() = default;

unsigned long CCdpPrcDewow::GetUID() const {
    return CDPPrc_dewow_uid();
}

int CCdpPrcDewow::SetParams(const char* text) {
    CCdpProcess::SetParams(text);
    // The parser's status is what the caller sees; the base's 0 is dropped.
    return CDPPrc_dewow_parse(&m_Param, text);
}

unsigned int CCdpPrcDewow::GetParamCount() const {
    return 1;
}

int CCdpPrcDewow::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_dewow_write(buf, size, &m_Param);
}

int CCdpPrcDewow::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    const double values[] = {m_Param.window};
    // Index 0 supplies the window; otherwise GetDeclaration gets an empty value and leaves the
    // text unchanged.
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_dewow_declaration(buf, size, index);
}

int CCdpPrcDewow::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const {
    const SEGprParam* gpr = GprParamPtr();
    if (!gpr)
        return -201;
    // Passes aux through, unlike the steps that leave it unnamed, and needs the sampling interval
    // and frequency from the source.
    return CDPPrc_dewow(out, in, aux, m_Param, gpr->samplingInterval, gpr->frequency);
}
