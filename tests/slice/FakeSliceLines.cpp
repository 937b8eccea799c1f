/*
 * Serves slice data from values a test supplies, copying each added line into a sample block of
 * its own that is released with the object.
 */
#include "FakeSliceLines.h"

#include <cstdint>
#include <cstring>

FakeSliceLines::~FakeSliceLines() {
    for (auto* list : {&m_x, &m_y})
        for (Stored& s : *list)
            BrixRelease(&s.data);
}

// The first slice sets the trace count, so every other slice needs at least as many values. The
// block passes to the list with the copy and is not released here.
void FakeSliceLines::Add(ELineType type, const Line& line) {
    Stored s{line, {}};
    BrixClear(&s.data);
    const int slices = int(line.values.size());
    const int traces = slices ? int(line.values[0].size()) : 0;
    BrixAlloc(&s.data, 2, traces, slices, 1, 1);
    for (int k = 0; k < slices; ++k)
        for (int t = 0; t < traces; ++t) {
            BrixSeek(&s.data, t, k, 0);
            const auto v = int16_t(line.values[k][t]);
            // Samples are two bytes wide, matching the size given to BrixAlloc.
            std::memcpy(s.data.element, &v, 2);
        }
    Lines(type).push_back(s);
}

void FakeSliceLines::AddConstant(ELineType type, double start, double cross, int traces, int value) {
    Line line;
    line.start = start;
    line.cross = cross;
    line.values.assign(m_sliceCount, std::vector<int>(traces, value));
    Add(type, line);
}

void FakeSliceLines::GetStartEndPositions(int index, ELineType type, double& start, double& end,
                                          double& cross) {
    const Stored& s = Lines(type)[index];
    start = s.line.start;
    // Four traces with a 0.5 m cell starting at 1 m end at 3 m.
    end = start + m_cell * (s.line.values.empty() ? 0 : double(s.line.values[0].size()));
    cross = s.line.cross;
}

void FakeSliceLines::GetSliceRanges(int slice, KTQ::S2DMeasure& depth, KTQ::S2DMeasure& time) {
    depth = KTQ::S2DMeasure(0.1 * slice, 0.1 * (slice + 1), KTQ::eMeter);
    time = KTQ::S2DMeasure(2.0 * slice, 2.0 * (slice + 1), KTQ::eNanosecond);
}

// The pointer refers into the list, so adding another line of that type may invalidate it.
BrixDataPtr* FakeSliceLines::GetSliceData(int index, ELineType type, int&) {
    Stored& s = Lines(type)[index];
    return s.line.fails ? nullptr : &s.data;
}
