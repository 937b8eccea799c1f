#pragma once
// The line manager's readable lines and slice list as the slice builder reads them.

#include "karvel/data/SliceLines.h"

class CProcessedLineMng;

class CManagerSliceLines : public ISliceLines {
public:
    explicit CManagerSliceLines(CProcessedLineMng* lineMng) : m_pLineMng(lineMng) {}

    int GetSliceCount() override;
    void GetSliceRanges(int slice, KTQ::S2DMeasure& depth, KTQ::S2DMeasure& time) override;
    int GetLineCount(ELineType type) override;
    void GetStartEndPositions(int index, ELineType type, double& start, double& end, double& cross) override;
    BrixDataPtr* GetSliceData(int index, ELineType type, int& busySteps) override;
    void MakeSliceData(ELineType type, int count, int& busySteps) override;

private:
    CProcessedLineMng* m_pLineMng;
};
