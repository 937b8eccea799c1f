#pragma once

#include "Tarnex3/CdpProcessToolbox.h"
#include "Tarnex3/process/CdpProcess.h"
#include "Tarnex3/tarnex3_export.h"

#include <vector>

// Processes made by the chain's own toolbox, linked into a pipeline behind one data source.
class TARNEX3_EXPORT CProcessChain {
public:
    explicit CProcessChain(const ICdpDataSource* source);
    virtual ~CProcessChain() = default;
    CProcessChain(const CProcessChain&) = delete;
    CProcessChain& operator=(const CProcessChain&) = delete;

    // position negative or Size(): appended; inside: inserted before it; beyond: false, unchanged.
    bool AddProcess(unsigned long uid, int position, bool);
    // The process stays alive in the toolbox until the chain is destroyed.
    bool RemoveProcess(unsigned int i);
    unsigned int Size() const { return static_cast<unsigned int>(m_Chain.size()); }
    CCdpProcess* GetProcessPtr(unsigned int i) const { return i < Size() ? m_Chain[i] : nullptr; }
    // Where to read the chain's output: its last process, or the source when it is empty.
    const ICdpDataSource* ResultData() const { return m_pResult; }
    CCdpProcessToolbox* GetToolboxPtr() { return &m_Toolbox; }

private:
    void Relink();

    const ICdpDataSource* m_pSource;
    const ICdpDataSource* m_pResult;
    std::vector<CCdpProcess*> m_Chain;
    CCdpProcessToolbox m_Toolbox;
};
