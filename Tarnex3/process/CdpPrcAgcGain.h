/*
 * Declares a gain step that overrides the hooks CCdpProcess calls for parameters, text and data.
 */
#pragma once

#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/process/CdpProcess.h"

// AGC gain.
class TARNEX3_EXPORT CCdpPrcAgcGain : public CCdpProcess {
public:
    CCdpPrcAgcGain();
    ~CCdpPrcAgcGain() override;

    unsigned long GetUID() const override;
    int SetParams(const char* text) override;
    unsigned int GetParamCount() const override;

protected:
    int WriteParams(char* buf, unsigned int size) const override;
    int WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const override;
    int Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const override;

private:
    // Set to defaults on construction and rewritten by SetParams; the const methods, Process among
    // them, read it.
    SCDPPrc_AgcParam m_Param;
};
