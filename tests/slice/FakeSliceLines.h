#pragma once
// Lines whose positions and slice values a test supplies.

#include "karvel/data/SliceLines.h"

#include <vector>

class FakeSliceLines : public ISliceLines {
public:
    struct Line {
        double start = 0.0; // metres along; the reduced traces lie one cell apart from here
        double cross = 0.0;
        std::vector<std::vector<int>> values; // [slice][reduced trace]
        bool fails = false;                   // the slice level cannot be made
    };

    FakeSliceLines(double cell, int sliceCount) : m_cell(cell), m_sliceCount(sliceCount) {}
    ~FakeSliceLines() override;

    // Lines must be added in increasing across position per type.
    void Add(ELineType type, const Line& line);
    // A line of `traces` reduced traces holding `value` in every slice.
    void AddConstant(ELineType type, double start, double cross, int traces, int value);

    int GetSliceCount() override { return m_sliceCount; }
    // Slice k spans k x 0.1 m to (k + 1) x 0.1 m, and k x 2 ns to (k + 1) x 2 ns.
    void GetSliceRanges(int slice, KTQ::S2DMeasure& depth, KTQ::S2DMeasure& time) override;
    int GetLineCount(ELineType type) override { return int(Lines(type).size()); }
    void GetStartEndPositions(int index, ELineType type, double& start, double& end, double& cross) override;
    BrixDataPtr* GetSliceData(int index, ELineType type, int& busySteps) override;

private:
    struct Stored {
        Line line;
        BrixDataPtr data;
    };
    std::vector<Stored>& Lines(ELineType type) { return type == eXLine ? m_x : m_y; }

    double m_cell;
    int m_sliceCount;
    std::vector<Stored> m_x;
    std::vector<Stored> m_y;
};
