#pragma once
// A slice builder over lines that the test supplies, with its own settings and a program
// folder holding the shipped colour maps.

#include "FakeSliceLines.h"

#include "common/TempFolder.h"
#include "karvel/data/Slice.h"

#include <gtest/gtest.h>

#include <memory>

class SliceFixture : public ::testing::Test {
protected:
    static constexpr double kCell = 0.25;

    void SetUp() override;
    void TearDown() override;

    // Cell 0.25 m, the given limit and data rectangle (metres), X lines, jet colour map.
    void Configure(double limit, double left, double bottom, double right, double top, int slices = 1);
    CSlice& Slice();
    // A value of the last computed grid chosen by XY_Slice; margin cells included.
    int At(int i, int j);
    // The values of column i from row `from` to row `to`.
    std::vector<int> Column(int i, int from, int to);
    // The colour of a value in a shipped colour map with the settings' percentages and the
    // range from `low` to 32767.
    COLORREF ExpectedColour(const char* map, int value, int low = -32767);
    COLORREF PixelAt(int x, int y);

    TempFolder program;
    SKVLSettings settings;
    FakeSliceLines* lines = nullptr; // owned by the slice builder
    std::unique_ptr<CSlice> slice;
    KTQCBitmap bitmap;

private:
    std::unique_ptr<FakeSliceLines> m_pending;
};
