/*
 * Connects the CDPPrc_bgsub functions to the CCdpProcess framework; of the steps' usual inputs it
 * needs the blocks and its own parameter structure, not the sampling values.
 */
#include "Tarnex3/process/CdpPrcBackgroundSubtract.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcBackgroundSubtract::CCdpPrcBackgroundSubtract() : m_Param() {
    CDPPrc_bgsub_defaults(&m_Param);
}

CCdpPrcBackgroundSubtract::~CCdpPrcBackgroundSubtract() = default;

unsigned long CCdpPrcBackgroundSubtract::GetUID() const {
    return CDPPrc_bgsub_uid();
}

int CCdpPrcBackgroundSubtract::SetParams(const char* text) {
    CCdpProcess::SetParams(text);
    return CDPPrc_bgsub_parse(&m_Param, text);
}

unsigned int CCdpPrcBackgroundSubtract::GetParamCount() const {
    return 1;
}

int CCdpPrcBackgroundSubtract::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_bgsub_write(buf, size, &m_Param);
}

int CCdpPrcBackgroundSubtract::WriteDeclaration(std::string& value, char* buf, unsigned int size,
                                                int index) const {
    // No number is supplied, so GetDeclaration returns the declaration text as written.
    static_cast<void>(value);
    return CDPPrc_bgsub_declaration(buf, size, index);
}

int CCdpPrcBackgroundSubtract::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const {
    const SEGprParam* gpr = GprParamPtr();
    // The GPR parameters aren't passed on, yet a source without them still makes the step fail
    // with -201.
    if (!gpr)
        return -201;
    static_cast<void>(gpr);
    // aux is null when the call comes from GetDataCdp.
    return CDPPrc_bgsub(out, in, aux, m_Param);
}
