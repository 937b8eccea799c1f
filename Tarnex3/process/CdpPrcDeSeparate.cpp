/*
 * Connects the CDPPrc_deseparate functions to the CCdpProcess framework, joining the velocity
 * parameter with the survey's geometry and timing.
 */
#include "Tarnex3/process/CdpPrcDeSeparate.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

CCdpPrcDeSeparate::CCdpPrcDeSeparate() : m_Param() {
    CDPPrc_deseparate_defaults(&m_Param);
}

CCdpPrcDeSeparate::~CCdpPrcDeSeparate() = default;

unsigned long CCdpPrcDeSeparate::GetUID() const {
    return CDPPrc_deseparate_uid();
}

int CCdpPrcDeSeparate::SetParams(const char* text) {
    // SetDataSource also arrives here, with an empty text, so the parser below must accept one.
    CCdpProcess::SetParams(text);
    return CDPPrc_deseparate_parse(&m_Param, text);
}

unsigned int CCdpPrcDeSeparate::GetParamCount() const {
    return 1;
}

int CCdpPrcDeSeparate::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_deseparate_write(buf, size, &m_Param);
}

int CCdpPrcDeSeparate::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    const double values[] = {m_Param.velocity};
    // The bound follows the array, so a value added to it is covered without changing the test.
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_deseparate_declaration(buf, size, index);
}

int CCdpPrcDeSeparate::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    const SEGprParam* gpr = GprParamPtr();
    if (!gpr)
        return -201;
    // The antenna separation, time zero and sampling interval are read from the source at each
    // call, not stored with the parameters.
    return CDPPrc_deseparate(out, in, &m_Param, gpr->antennaSeparation, gpr->timeZero, gpr->samplingInterval);
}
