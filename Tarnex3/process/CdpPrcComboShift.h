/*
 * Declares a shift step whose parameters live on the heap, together with the block of elevations
 * they hold.
 */
#pragma once

#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/process/CdpProcess.h"

#include <memory>

// Topographic shift. Its elevations start empty, and without them it reports -2.
class TARNEX3_EXPORT CCdpPrcComboShift : public CCdpProcess {
public:
    CCdpPrcComboShift();
    ~CCdpPrcComboShift() override;

    unsigned long GetUID() const override;
    int SetParams(const char* text) override;
    unsigned int GetParamCount() const override;

protected:
    int WriteParams(char* buf, unsigned int size) const override;
    int WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const override;
    int Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const override;

private:
    // Makes the class non-copyable by default, so two objects can't release the same elevations.
    // The destructor must release them before this pointer goes.
    std::unique_ptr<SCDPPrc_TopoShiftParam> m_pParam;
};
