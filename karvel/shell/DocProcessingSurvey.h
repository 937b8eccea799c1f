#pragma once
// The data-processing dialog's questions answered by a document: its line manager for depths,
// times and trace steps, its line geometry with the project's data block for rectangles.

#include "karvel/shell/DataProcessingSurvey.h"

class CKVLDoc;
class CProcessedGridLine;

class CDocProcessingSurvey : public IDataProcessingSurvey {
public:
    explicit CDocProcessingSurvey(CKVLDoc* document) : m_pDocument(document) {}

    KTQ::SMeasure MaxDepth(double velocity) override;
    bool Depth2Time(double depth, double velocity, double& time) override;
    bool Time2Depth(double time, double velocity, double& depth) override;
    KTQ::SMeasure MaxResolution() override;
    KTQ::SMeasure TraceStep() override;
    bool DataBounds(KTQ::SRectMeasure& bounds, int kind) override;
    bool AverageLineSeparation(KTQ::SMeasure& separation) override;
    SLinePositions LinePositions() override;

private:
    // The first X line, else the first Y line; null without a grid or line.
    CProcessedGridLine* FirstLine() const;

    CKVLDoc* m_pDocument;
};
