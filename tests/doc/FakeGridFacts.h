/*
 * Answers grid questions from public fields that a test sets beforehand, and records in
 * boundsAsked and ampEqAutoDone what it was told, for the test to read afterwards.
 */
#pragma once
// A grid the test describes: its line counts, computed rectangle, separation and depth.

#include "karvel/doc/GridFacts.h"

class FakeGridFacts : public IGridFacts {
public:
    int LineCount(ELineType type) const override { return type == eXLine ? xLines : yLines; }
    bool DataBounds(KTQ::SRectMeasure& out, int type) override {
        // Recorded before the failure check, so a refused request counts as asked too.
        boundsAsked = type;
        if (boundsFail)
            return false;
        out = bounds;
        return true;
    }
    bool AvgLineSeparation(KTQ::SMeasure& out) override {
        out = separation;
        return true;
    }
    KTQ::SMeasure MaxDepth() override { return maxDepth; }
    const KTQ::CQsfSettingsBlock_V110* SettingsBlock() const override { return hasBlock ? &block : nullptr; }
    void SetAmpEqAutoDone(bool done) override { ampEqAutoDone = done; }

    int xLines = 3;
    int yLines = 2;
    KTQ::SRectMeasure bounds{1.0, 9.0, 11.0, -1.0, KTQ::eMeter};
    bool boundsFail = false;
    // -1 means not asked yet, since 0 is a type that gets requested.
    int boundsAsked = -1;
    KTQ::SMeasure separation{2.0, KTQ::eMeter};
    KTQ::SMeasure maxDepth{3.25, KTQ::eMeter};
    KTQ::CQsfSettingsBlock_V110 block;
    bool hasBlock = true;
    bool ampEqAutoDone = false;
};
