/*
 * Keeps an ordered list of toolbox processes and rewires their data sources after every insertion
 * or removal.
 */
#include "Tarnex3/process/ProcessChain.h"

CProcessChain::CProcessChain(const ICdpDataSource* source) : m_pSource(source), m_pResult(source) {}

bool CProcessChain::AddProcess(unsigned long uid, int position, bool) {
    CCdpProcess* process = m_Toolbox.GetProcess(static_cast<unsigned int>(uid));
    if (!process)
        return false;
    // The cast keeps the comparison signed; unsigned, -1 would become huge and be refused instead
    // of appended.
    if (position > static_cast<int>(Size())) {
        m_Toolbox.ReleaseProcess(process);
        return false;
    }
    if (position < 0 || position == static_cast<int>(Size()))
        m_Chain.push_back(process);
    else
        m_Chain.insert(m_Chain.begin() + position, process);
    Relink();
    return true;
}

bool CProcessChain::RemoveProcess(unsigned int i) {
    if (i >= Size())
        return false;
    m_Chain.erase(m_Chain.begin() + i);
    Relink();
    return true;
}

// With A and B behind source S, A reads S, B reads A and the result is B.
void CProcessChain::Relink() {
    const ICdpDataSource* previous = m_pSource;
    for (CCdpProcess* process : m_Chain) {
        process->SetDataSource(previous);
        previous = process;
    }
    m_pResult = previous;
}
