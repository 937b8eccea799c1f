#pragma once
// The sample views of one processing step. A level block holds whole trace records, traces
// first; the toolbox walks a trace's samples along the first axis. Both blocks are therefore
// looked at with their first two axes swapped, through views that leave the header words out.

#include "Tarnex3/datablock/BrixData.h"

class CStepViews {
public:
    // Swaps the first two axes of both blocks and takes the samples-only view of each.
    CStepViews(BrixDataPtr& source, BrixDataPtr& target);
    CStepViews(const CStepViews&) = delete;
    CStepViews& operator=(const CStepViews&) = delete;
    // Restores both blocks and releases the views.
    ~CStepViews();

    BrixDataPtr& In() { return m_in; }
    BrixDataPtr& Out() { return m_out; }
    // Both blocks back to traces first; the views keep their own axes.
    void Restore();

private:
    BrixDataPtr& m_source;
    BrixDataPtr& m_target;
    BrixDataPtr m_in;
    BrixDataPtr m_out;
    bool m_swapped = true;
};
