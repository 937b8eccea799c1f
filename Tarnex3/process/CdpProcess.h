#pragma once

#include "Tarnex3/ICdpDataSource.h"
#include "Tarnex3/process/CharBuffer.h"
#include "Tarnex3/tarnex3_export.h"

#include <string>
#include <vector>

// A process pulls its input from a data source, runs its module over it and serves the result
// as a data source itself; parameters are exchanged as text.
class TARNEX3_EXPORT CCdpProcess : public ICdpDataSource {
public:
    CCdpProcess();
    ~CCdpProcess() override;
    CCdpProcess(const CCdpProcess&) = delete;
    CCdpProcess& operator=(const CCdpProcess&) = delete;

    const SEGprParam* GprParamPtr() const override;
    bool GetAvailableRange(Brix3DDataAxis* range, int selector) const override;
    // -200 without a source, the source's negative result, -1 when out cannot be allocated,
    // otherwise the process's result.
    int GetDataCdp(BrixDataPtr& out, const Brix3DDataAxis* range, const void* requester) const override;
    bool SourceChanged(const void* requester) const override;
    unsigned int EdgeEffect(bool withSources) const override;

    virtual unsigned long GetUID() const = 0;
    // Every process calls this first (it forgets who was served) and returns its parser's result.
    virtual int SetParams(const char* text) = 0;
    virtual unsigned int GetParamCount() const = 0;
    bool GetDeclaration(std::string& out, int index) const;
    // -1 the name, -2 the description, 0.. a parameter's declaration with its current value.
    std::string GetDeclaration(int index) const;
    std::string GetParams() const;
    void SetDataSource(const ICdpDataSource* source);
    const ICdpDataSource* GetDataSource() const { return m_pDataSource; }

    BrixDataPtr* GetAuxDataCdp() { return &m_AuxDataCdp; }
    // Shares p's block, or releases the auxiliary block when p is null; 0.
    int SetAuxDataCdp(BrixDataPtr* p);

protected:
    virtual int WriteParams(char* buf, unsigned int size) const = 0;
    virtual int WriteDeclaration(std::string& value, char* buf, unsigned int size, int index) const = 0;
    // Runs the module from in into out (allocated with in's ranges); -201 without GPR parameters.
    virtual int Process(BrixDataPtr& out, BrixDataPtr& in, BrixDataPtr* aux) const = 0;

private:
    unsigned int MyEdgeEffect() const { return 0; }

    const ICdpDataSource* m_pDataSource = nullptr;
    CCharBuffer* m_pParamBuf;
    BrixDataPtr m_AuxDataCdp;
    std::vector<const void*>* m_pServed;
};
