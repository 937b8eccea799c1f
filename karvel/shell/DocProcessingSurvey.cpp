/*
 * Each answer comes from the document's line manager, or from its line geometry together with the
 * project's data block. Nothing is cached: every method asks the document again, so a line manager
 * that appears or goes between two calls is noticed. Without a manager, lengths come back as zero
 * metres, conversions return false and the line positions are empty.
 */
#include "karvel/shell/DocProcessingSurvey.h"

#include "karvel/data/ManagerSliceLines.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

// Data rectangles are asked over every line of the project, as the document's own are.
constexpr int kAllGrids = -1;

CProcessedGridLine* CDocProcessingSurvey::FirstLine() const {
    CProcessedLineMng* manager = m_pDocument->GetLineManager();
    if (!manager)
        return nullptr;
    CProcessedGridLine* line = manager->GetProcessedLine(0, eXLine);
    return line ? line : manager->GetProcessedLine(0, eYLine);
}

KTQ::SMeasure CDocProcessingSurvey::MaxDepth(double velocity) {
    CProcessedLineMng* manager = m_pDocument->GetLineManager();
    return manager ? manager->GetMaxDepth(velocity) : KTQ::SMeasure(0.0, KTQ::eMeter);
}

bool CDocProcessingSurvey::Depth2Time(double depth, double velocity, double& time) {
    // One line speaks for the whole project in both conversions. Without a line the output
    // argument is left untouched, so the caller must test the result before using it.
    const CProcessedGridLine* line = FirstLine();
    if (!line)
        return false;
    time = line->Depth2Time(depth, velocity);
    return true;
}

bool CDocProcessingSurvey::Time2Depth(double time, double velocity, double& depth) {
    const CProcessedGridLine* line = FirstLine();
    if (!line)
        return false;
    depth = line->Time2Depth(time, velocity);
    return true;
}

KTQ::SMeasure CDocProcessingSurvey::MaxResolution() {
    CProcessedLineMng* manager = m_pDocument->GetLineManager();
    return manager ? manager->GetMaxResolution() : KTQ::SMeasure(0.0, KTQ::eMeter);
}

KTQ::SMeasure CDocProcessingSurvey::TraceStep() {
    CProcessedLineMng* manager = m_pDocument->GetLineManager();
    // Either the manager or its parameters may be missing; both cases end in a step of zero
    // metres.
    const CProcessedGridLine::SGPRParam* param = manager ? manager->GetGPRParam() : nullptr;
    return param ? param->traceStep : KTQ::SMeasure(0.0, KTQ::eMeter);
}

bool CDocProcessingSurvey::DataBounds(KTQ::SRectMeasure& bounds, int kind) {
    // The cast does not check kind, so the caller must pass a value of EDataLimitType.
    return m_pDocument->m_QsfGprLines.GetDataBounds(bounds, m_pDocument->m_QsfGprDataFiles.GetDataBlock(),
                                                    CQsfGprLines::EDataLimitType(kind), kAllGrids);
}

bool CDocProcessingSurvey::AverageLineSeparation(KTQ::SMeasure& separation) {
    // Unlike DataBounds, which asks over all grids, this passes the document's own grid index.
    return m_pDocument->m_QsfGprLines.GetAvgLineSeparation(
        separation, m_pDocument->m_QsfGprDataFiles.GetDataBlock(), m_pDocument->GetGridIndex());
}

SLinePositions CDocProcessingSurvey::LinePositions() {
    CProcessedLineMng* manager = m_pDocument->GetLineManager();
    if (!manager)
        return {};
    CManagerSliceLines lines(manager);
    return SLinePositions::Of(lines);
}
