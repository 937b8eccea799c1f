/*
 * Forms the common part of a processing chain in which each step pulls its input from a source and
 * is itself asked for data. GetDataCdp fetches the input, allocates a matching output and calls
 * the derived Process. Setting parameters or a source clears the record of who was served, which
 * SourceChanged consults. The text methods share one growing buffer, which even the const ones
 * overwrite.
 */
#include "Tarnex3/process/CdpProcess.h"

#include <algorithm>
#include <cstdio>

CCdpProcess::CCdpProcess() : m_pParamBuf(new CCharBuffer(128)), m_pServed(new std::vector<const void*>()) {
    BrixClear(&m_AuxDataCdp);
}

CCdpProcess::~CCdpProcess() {
    delete m_pServed;
    delete m_pParamBuf;
    BrixRelease(&m_AuxDataCdp);
}

int CCdpProcess::SetParams(const char*) {
    m_pServed->clear();
    return 0;
}

const ICdpDataSource::SEGprParam* CCdpProcess::GprParamPtr() const {
    return m_pDataSource ? m_pDataSource->GprParamPtr() : nullptr;
}

bool CCdpProcess::GetAvailableRange(Brix3DDataAxis* range, int selector) const {
    return m_pDataSource && m_pDataSource->GetAvailableRange(range, selector);
}

int CCdpProcess::GetDataCdp(BrixDataPtr& out, const Brix3DDataAxis* range, const void* requester) const {
    // Released up front, so a missing source or a failed fetch leaves the caller with an empty
    // block.
    BrixRelease(&out);
    if (!m_pDataSource)
        return -200;
    // Adds each requester once; it is recorded before the fetch, whatever that returns.
    if (!SourceChanged(requester))
        m_pServed->push_back(requester);
    BrixDataPtr input;
    BrixClear(&input);
    // Passes this step as the requester, so a source that is also a step records it in turn.
    int result = m_pDataSource->GetDataCdp(input, range, this);
    if (result >= 0) {
        // The output takes the extent actually delivered, which need not be the range asked for.
        const Brix3DDataAxis& v = input.view;
        // Cleared, so that samples a process does not write never hold stale memory.
        if (!BrixAllocRange(&out, v.elementSize, v.axis[0].first, v.axis[0].last, v.axis[1].first,
                            v.axis[1].last, v.axis[2].first, v.axis[2].last, 1)) {
            result = -1;
        } else {
            const int processed = Process(out, input, nullptr);
            // A failure or a higher status from Process wins: source 0 with Process 1 gives 1,
            // source 2 with Process 1 stays 2, and -201 replaces either.
            if (processed < 0 || processed > result)
                result = processed;
        }
    }
    BrixRelease(&input);
    return result;
}

// True once the requester has asked for data since the last SetParams.
bool CCdpProcess::SourceChanged(const void* requester) const {
    return std::find(m_pServed->begin(), m_pServed->end(), requester) != m_pServed->end();
}

unsigned int CCdpProcess::EdgeEffect(bool withSources) const {
    unsigned int effect = MyEdgeEffect();
    // Adds up the whole chain, since each step widens the edge left by those before it.
    if (withSources && m_pDataSource)
        effect += m_pDataSource->EdgeEffect(true);
    return effect;
}

bool CCdpProcess::GetDeclaration(std::string& out, int index) const {
    out = GetDeclaration(index);
    return !out.empty();
}

std::string CCdpProcess::GetDeclaration(int index) const {
    std::string value;
    int n = WriteDeclaration(value, m_pParamBuf->GetBuffer(), m_pParamBuf->GetSize(), index);
    // A result above the buffer's length is taken as the size needed; the text is then written
    // again from the start, so value is cleared too.
    while (n > static_cast<int>(m_pParamBuf->GetLength())) {
        m_pParamBuf->Resize(static_cast<unsigned int>(n));
        value.clear();
        n = WriteDeclaration(value, m_pParamBuf->GetBuffer(), m_pParamBuf->GetSize(), index);
    }
    if (n <= 0)
        return {};
    std::string text = m_pParamBuf->GetBuffer();
    // Puts the number between the first "=" and its line end: "a=\n" with "0.500000" becomes
    // "a=0.500000\n".
    const size_t at = text.find("=\n");
    if (index >= 0 && !value.empty() && at != std::string::npos)
        text.insert(at + 1, value);
    return text;
}

std::string CCdpProcess::GetParams() const {
    int n = WriteParams(m_pParamBuf->GetBuffer(), m_pParamBuf->GetSize());
    while (n > static_cast<int>(m_pParamBuf->GetLength())) {
        m_pParamBuf->Resize(static_cast<unsigned int>(n));
        n = WriteParams(m_pParamBuf->GetBuffer(), m_pParamBuf->GetSize());
    }
    return n > 0 ? std::string(m_pParamBuf->GetBuffer()) : std::string();
}

void CCdpProcess::SetDataSource(const ICdpDataSource* source) {
    m_pDataSource = source;
    // Virtual, so the derived step parses an empty text as well; the new source is already in
    // place by then.
    SetParams("");
}

int CCdpProcess::SetAuxDataCdp(BrixDataPtr* p) {
    // Null drops the auxiliary block held so far.
    if (p)
        BrixShare(&m_AuxDataCdp, p);
    else
        BrixRelease(&m_AuxDataCdp);
    return 0;
}
