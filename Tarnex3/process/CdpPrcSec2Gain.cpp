/*
 * Connects the CDPPrc_sec2 functions to the CCdpProcess framework, keeping three gain parameters
 * in a structure on the heap.
 */
#include "Tarnex3/process/CdpPrcSec2Gain.h"
#include "Tarnex3/CdpPrcParamText.h"

#include <iterator>

// make_unique zeroes a plain structure's fields before the defaults are written, and the pointer
// is never reset afterwards, so the methods use it without a null test.
CCdpPrcSec2Gain::CCdpPrcSec2Gain() : m_pParam(std::make_unique<Sec2GainParam>()) {
    CDPPrc_sec2_defaults(m_pParam.get());
}

CCdpPrcSec2Gain::~CCdpPrcSec2Gain() = default;

unsigned long CCdpPrcSec2Gain::GetUID() const {
    return CDPPrc_sec2_uid();
}

int CCdpPrcSec2Gain::SetParams(const char* text) {
    CCdpProcess::SetParams(text);
    return CDPPrc_sec2_parse(m_pParam.get(), text);
}

unsigned int CCdpPrcSec2Gain::GetParamCount() const {
    return 3;
}

int CCdpPrcSec2Gain::WriteParams(char* buf, unsigned int size) const {
    return CDPPrc_sec2_write(buf, size, m_pParam.get());
}

int CCdpPrcSec2Gain::WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const {
    // The order must match the declaration indices: 0 attenuation, 1 start gain, 2 maximum gain.
    const double values[] = {m_pParam->attenuation, m_pParam->startGain, m_pParam->maxGain};
    if (index >= 0 && index < static_cast<int>(std::size(values)))
        value = CDPPrc_fixed(values[index], 6);
    return CDPPrc_sec2_declaration(buf, size, index);
}

int CCdpPrcSec2Gain::Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr*) const {
    const SEGprParam* gpr = GprParamPtr();
    if (!gpr)
        return -201;
    // The parameters go by dereference, the survey's timing and frequency as values, and the last
    // argument is unused here.
    return CDPPrc_sec2(out, in, *m_pParam, gpr->timeZero, gpr->samplingInterval, gpr->frequency, nullptr);
}
