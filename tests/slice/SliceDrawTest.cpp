/*
 * Draws slices from lines supplied by the test and compares the bitmap's pixels with colours
 * looked up separately in the shipped maps. A test first calls Configure, then adjusts settings
 * and adds lines, and then draws through Slice(). The slice builder keeps a pointer to the
 * fixture's settings, so a later change reaches the next drawing without building a new one.
 * Requests that cannot be drawn must return false and leave the bitmap empty.
 */
#include "SliceFixture.h"

namespace {

TEST_F(SliceFixture, PlanMapHasACellPerPixelWithTheSmallestYInRowZero) {
    // Values grow with y, so each row has its own colour.
    Configure(1.0, 0.0, 0.0, 3.0, 2.0);
    // Line n lies at y = 0.5 * n, which is row 2 * n with 0.25 m cells. The line at 2.0 m falls
    // just past the 8 cells of the rectangle and so adds a ninth row.
    for (int n = 0; n <= 4; ++n)
        lines->AddConstant(eXLine, 0.0, 0.5 * n, 12, -20000 + 10000 * n);
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    ASSERT_NE(bitmap.GetBitmap(), nullptr);
    // The line on the top edge has the last row.
    ASSERT_EQ(bitmap.GetBitmap()->GetWidth(), 12u);
    ASSERT_EQ(bitmap.GetBitmap()->GetHeight(), 9u);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 9; ++j)
            ASSERT_EQ(PixelAt(i, j), ExpectedColour("jet.cmp", At(i, j))) << i << "," << j;
    EXPECT_EQ(At(0, 8), 20000);
    EXPECT_NE(PixelAt(0, 0), PixelAt(0, 8));
}

TEST_F(SliceFixture, TheEnvelopeRangeStartsAtZero) {
    Configure(1.0, 0.0, 0.0, 1.0, 1.0);
    // Must follow Configure, which clears the settings.
    settings.Envelope = true;
    lines->AddConstant(eXLine, 0.0, 0.5, 4, 0);
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    // Value 0 takes the lowest colour when the range starts at 0, but one near the middle when it
    // starts at -32767. The second check proves that the two ranges can be told apart.
    EXPECT_EQ(PixelAt(1, 2), ExpectedColour("jet.cmp", 0, 0));
    EXPECT_NE(PixelAt(1, 2), ExpectedColour("jet.cmp", 0));
}

TEST_F(SliceFixture, UnusableRequestsDrawNothing) {
    const struct {
        const char* name;
        int slice;
        double cell;
        double right;
        bool failingLine;
    } cases[] = {
        {"negative slice", -1, kCell, 4.0, false},
        {"slice beyond the list", 2, kCell, 4.0, false},
        {"zero cell", 0, 0.0, 4.0, false},
        {"no cell along x", 0, kCell, 0.0, false},
        {"a line whose slice level cannot be made", 0, kCell, 4.0, true},
    };
    for (const auto& c : cases) {
        // Two slices make 0 and 1 the valid numbers, so 2 is the first one beyond the list. The
        // good line is present in each case, so a refusal cannot come from a lack of data.
        Configure(1.0, 0.0, 0.0, c.right, 2.0, 2);
        settings.SliceResolution = KTQ::SMeasure(c.cell, KTQ::eMeter);
        lines->AddConstant(eXLine, 0.0, 0.5, 16, 100);
        FakeSliceLines::Line line;
        line.cross = 1.0;
        line.values.assign(2, std::vector<int>(16, 100));
        line.fails = c.failingLine;
        lines->Add(eXLine, line);
        KTQCBitmap untouched;
        EXPECT_FALSE(Slice().DrawSlice(c.slice, &untouched, nullptr)) << c.name;
        EXPECT_EQ(untouched.GetBitmap(), nullptr) << c.name;
        // Configure only prepares new lines; without this reset the next case would draw with the
        // old builder.
        slice.reset();
    }
}

TEST_F(SliceFixture, ChangedSettingsTakeEffectAtTheNextDrawing) {
    Configure(1.0, 0.0, 0.0, 2.0, 2.0);
    lines->AddConstant(eXLine, 0.0, 1.0, 8, 12000);
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(Slice().GetRaster().nx, 8);
    settings.SliceResolution = KTQ::SMeasure(50.0, KTQ::eCentimeter);
    settings.DataLimit.right = 3.0;
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(Slice().GetRaster().nx, 6);
    EXPECT_EQ(bitmap.GetBitmap()->GetWidth(), 6u);
    // Row 2 is now y = 1.0 m at 0.5 m per cell, which is the line itself.
    EXPECT_EQ(PixelAt(1, 2), ExpectedColour("jet.cmp", 12000));

    // Another map, then other percentages.
    SViewSettings::SetColourMapName(settings.Slice_Colour_Map, "bone.cmp");
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(PixelAt(1, 2), ExpectedColour("bone.cmp", 12000));
    // ExpectedColour reads the same settings, so a match alone would not show that the percentages
    // changed anything. The old pixel is kept to prove that they did.
    const COLORREF before = PixelAt(1, 2);
    settings.Slice_Sensitivity = 100;
    settings.Slice_Contrast = 50;
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(PixelAt(1, 2), ExpectedColour("bone.cmp", 12000));
    EXPECT_NE(PixelAt(1, 2), before);
}

TEST_F(SliceFixture, AMissingColourMapFallsBackToJet) {
    Configure(1.0, 0.0, 0.0, 1.0, 1.0);
    SViewSettings::SetColourMapName(settings.Slice_Colour_Map, "absent.cmp");
    lines->AddConstant(eXLine, 0.0, 0.5, 4, 300);
    ASSERT_TRUE(Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_EQ(PixelAt(1, 2), ExpectedColour("jet.cmp", 300));
}

} // namespace
