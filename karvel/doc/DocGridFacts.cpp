/*
 * Passes each question of the settings loaders on to the document's line manager, line geometry or
 * project file at the moment of the call, so the answers follow the document and nothing is
 * cached. Without a line manager the line count is 0, the depth is 0 m and the amplitude
 * equalization flag is dropped.
 */
#include "karvel/doc/DocGridFacts.h"

#include "karvel/doc/KVLDoc.h"

#include "karvel/data/ProcessedLineMng.h"

CDocGridFacts::CDocGridFacts(CKVLDoc& doc, const KTQ::CQsfSettingsBlock_V110* block)
    : m_doc(doc), m_pBlock(block) {}

int CDocGridFacts::LineCount(ELineType type) const {
    const CProcessedLineMng* lines = m_doc.GetLineManager();
    return lines ? lines->GetLineCount(type) : 0;
}

bool CDocGridFacts::DataBounds(KTQ::SRectMeasure& bounds, int limitType) {
    // Computed into a copy: a rule that leaves no area must not change the rectangle held.
    KTQ::SRectMeasure computed = bounds;
    if (!m_doc.m_QsfGprLines.GetDataBounds(computed, m_doc.m_QsfGprDataFiles.GetDataBlock(),
                                           static_cast<CQsfGprLines::EDataLimitType>(limitType),
                                           m_doc.GetGridIndex()))
        return false;
    bounds = computed;
    return true;
}

bool CDocGridFacts::AvgLineSeparation(KTQ::SMeasure& separation) {
    return m_doc.m_QsfGprLines.GetAvgLineSeparation(separation, m_doc.m_QsfGprDataFiles.GetDataBlock(),
                                                    m_doc.GetGridIndex());
}

KTQ::SMeasure CDocGridFacts::MaxDepth() {
    CProcessedLineMng* lines = m_doc.GetLineManager();
    // A velocity of 0 stands for the document's.
    return lines ? lines->GetMaxDepth(0.0) : KTQ::SMeasure(0.0, KTQ::eMeter);
}

const KTQ::CQsfSettingsBlock_V110* CDocGridFacts::SettingsBlock() const {
    if (m_pBlock)
        return m_pBlock;
    // The project's block is asked for only once there is a data block. A null result makes
    // CDocIniSettings::LoadProcessing return false before it reads a key.
    return m_doc.m_QsfGprDataFiles.GetDataBlock() ? m_doc.m_QsfGprDataFiles.GetSettingsBlock() : nullptr;
}

void CDocGridFacts::SetAmpEqAutoDone(bool done) {
    if (CProcessedLineMng* lines = m_doc.GetLineManager())
        lines->SetAmpEqAutoDone(done);
}
