/*
 * Passes the slice builder's questions on to the line manager, and lets MakeSliceData make the
 * missing slice levels of many lines in one go, so that later calls of GetSliceData can find them
 * in memory.
 */
#include "karvel/data/ManagerSliceLines.h"

#include "karvel/data/ProcessedLineMng.h"

#include <vector>

int CManagerSliceLines::GetSliceCount() {
    return m_pLineMng->m_sliceList.GetSize();
}

void CManagerSliceLines::GetSliceRanges(int slice, KTQ::S2DMeasure& depth, KTQ::S2DMeasure& time) {
    const CProcessedGridLine::SSliceInfo& info = m_pLineMng->m_sliceList[slice];
    depth = info.depthRange;
    time = info.timeRange;
}

int CManagerSliceLines::GetLineCount(ELineType type) {
    return m_pLineMng->GetReadableLineCount(type);
}

void CManagerSliceLines::GetStartEndPositions(int index, ELineType type, double& start, double& end,
                                              double& cross) {
    // A line that is missing leaves all three at 0.
    start = end = cross = 0.0;
    // The end is that of the reduced line, a whole number of slice cells from the start.
    if (const CProcessedGridLine* line = m_pLineMng->GetReadableLine(index, type))
        line->GetStartEndPositions(start, end, cross, true);
}

BrixDataPtr* CManagerSliceLines::GetSliceData(int index, ELineType type, int& busySteps) {
    CProcessedGridLine* line = m_pLineMng->GetReadableLine(index, type);
    // Null when the line is missing or its level cannot be made.
    return line ? line->GetProcessedData(CProcessedGridLine::eSlice, busySteps) : nullptr;
}

void CManagerSliceLines::MakeSliceData(ELineType type, int count, int& busySteps) {
    std::vector<CProcessedGridLine*> lines;
    for (int i = 0; i < count; ++i) {
        CProcessedGridLine* line = m_pLineMng->GetReadableLine(i, type);
        // Lines that hold their slice level already need no worker.
        if (line &&
            !(line->IsValid(CProcessedGridLine::eSlice) && line->IsInMemory(CProcessedGridLine::eSlice)))
            lines.push_back(line);
    }
    m_pLineMng->MakeLevel(CProcessedGridLine::eSlice, lines, busySteps);
}
