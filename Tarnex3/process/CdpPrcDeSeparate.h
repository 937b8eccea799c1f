/*
 * Declares a step that corrects for antenna separation, with its parameters held by value and its
 * survey values fetched when it runs.
 */
#pragma once

#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/process/CdpProcess.h"

// Antenna deseparation.
class TARNEX3_EXPORT CCdpPrcDeSeparate : public CCdpProcess {
public:
    CCdpPrcDeSeparate();
    ~CCdpPrcDeSeparate() override;

    unsigned long GetUID() const override;
    int SetParams(const char* text) override;
    unsigned int GetParamCount() const override;

protected:
    int WriteParams(char* buf, unsigned int size) const override;
    int WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const override;
    int Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const override;

private:
    // SetParams changes it after construction; Process hands it on as const.
    SCDPPrc_DeseparateParam m_Param;
};
