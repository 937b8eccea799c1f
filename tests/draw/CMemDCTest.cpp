/*
 * Checks a device context that collects drawing in memory and copies it to its target when
 * destroyed. The fixture gives each test a 50 x 40 target in dark grey with a white background
 * colour, so grey marks pixels left alone and white marks copied ones. The tests cover a given
 * rectangle, the default area and a printing target, which is drawn on without a buffer.
 */
#include "karvel/draw/CMemDC.h"

#include "platform/gui/CBitmap.h"

#include <gtest/gtest.h>

namespace {

class CMemDCTest : public ::testing::Test {
protected:
    void SetUp() override {
        target.CreateCompatibleDC(nullptr);
        pixels.CreateCompatibleBitmap(&target, 50, 40);
        target.SelectObject(&pixels);
        target.FillSolidRect(0, 0, 50, 40, RGB(9, 9, 9));
        target.SetBkColor(RGB(255, 255, 255));
    }

    CDC target;
    CBitmap pixels;
};

TEST_F(CMemDCTest, PaintsOffScreenAndCopiesOnDestruction) {
    const CRect area(10, 5, 30, 25);
    // Made with new so that delete sets the moment of the copy, with checks on both sides of it.
    auto* memory = new KTQ::CMemDC(&target, &area);
    memory->SetPixel(12, 7, RGB(255, 0, 0));
    EXPECT_EQ(memory->GetPixel(10, 5), RGB(255, 255, 255)) << "filled with the background colour";
    EXPECT_EQ(target.GetPixel(12, 7), RGB(9, 9, 9)) << "nothing shown before the end";
    delete memory;
    EXPECT_EQ(target.GetPixel(12, 7), RGB(255, 0, 0));
    EXPECT_EQ(target.GetPixel(10, 5), RGB(255, 255, 255));
    // Right and bottom are exclusive: x 29 is the last column copied, x 30 keeps the grey.
    EXPECT_EQ(target.GetPixel(29, 24), RGB(255, 255, 255));
    EXPECT_EQ(target.GetPixel(30, 24), RGB(9, 9, 9));
    EXPECT_EQ(target.GetPixel(9, 5), RGB(9, 9, 9));
}

TEST_F(CMemDCTest, WithoutARectangleCoversTheClipBox) {
    // Logical x now runs from -5 to 44 over device columns 0 to 49, so the two pixels set below
    // are opposite corners.
    target.SetWindowOrg(-5, 0);
    {
        KTQ::CMemDC memory(&target);
        memory.SetPixel(-5, 0, RGB(0, 255, 0));
        memory.SetPixel(44, 39, RGB(0, 0, 255));
    }
    target.SetWindowOrg(0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(target.GetPixel(49, 39), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(20, 20), RGB(255, 255, 255));
}

TEST_F(CMemDCTest, PrintingTargetIsDrawnOnDirectly) {
    target.m_bPrinting = TRUE;
    const CRect area(0, 0, 10, 10);
    {
        KTQ::CMemDC memory(&target, &area);
        EXPECT_TRUE(memory.IsPrinting());
        EXPECT_EQ(memory.GetSafeHdc(), target.GetSafeHdc());
        memory.SetPixel(3, 3, RGB(0, 0, 255));
        EXPECT_EQ(target.GetPixel(3, 3), RGB(0, 0, 255));
    }
    // The target keeps its DC, and nothing was copied over the drawing.
    ASSERT_NE(target.GetSafeHdc(), nullptr);
    EXPECT_EQ(target.GetPixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(20, 20), RGB(9, 9, 9));
}

} // namespace
