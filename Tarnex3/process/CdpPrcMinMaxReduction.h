#pragma once

#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/process/CdpProcess.h"

// Min-max reduction. It answers only the two-block Process, which reduces nothing, and leaves the
// framework's Process to a derived class; the factory never makes it.
class TARNEX3_EXPORT CCdpPrcMinMaxReduction : public CCdpProcess {
public:
    CCdpPrcMinMaxReduction();
    ~CCdpPrcMinMaxReduction() override;

    unsigned long GetUID() const override;
    int SetParams(const char* text) override;
    unsigned int GetParamCount() const override;
    // -1.
    virtual int Process(BrixDataPtr& out, BrixDataPtr& in);

protected:
    using CCdpProcess::Process;
    int WriteParams(char* buf, unsigned int size) const override;
    int WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const override;

private:
    SCDPPrc_MinMaxParam m_Param;
};
