#pragma once

#include "karvel/doc/GridFacts.h"

class CKVLDoc;

// The open grid of a document as the settings loaders see it: its line manager, its line
// geometry and its project file. A settings block given here stands for the project's.
class CDocGridFacts : public IGridFacts {
public:
    explicit CDocGridFacts(CKVLDoc& doc, const KTQ::CQsfSettingsBlock_V110* block = nullptr);

    int LineCount(ELineType type) const override;
    bool DataBounds(KTQ::SRectMeasure& bounds, int limitType) override;
    bool AvgLineSeparation(KTQ::SMeasure& separation) override;
    KTQ::SMeasure MaxDepth() override;
    const KTQ::CQsfSettingsBlock_V110* SettingsBlock() const override;
    void SetAmpEqAutoDone(bool done) override;

private:
    CKVLDoc& m_doc;
    const KTQ::CQsfSettingsBlock_V110* m_pBlock;
};
