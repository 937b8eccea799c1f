/*
 * Checks a bitmap holder through its whole use: creating, filling by columns, fitting, saving,
 * copying from a device context and drawing onto one. One fixture starts with a white 6 x 4
 * bitmap, the other with a 2 x 2 picture and a white 40 x 40 target. Results are read back pixel
 * by pixel or through an outside PNG decoder, and failures are told apart by their negative codes.
 * A holder must be given a bitmap by Create before the other work on it can succeed.
 */
#include "common/PnmReader.h"
#include "common/TempFolder.h"

#include "karvel/draw/KTQCBitmap.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace Gdiplus;

namespace {

// Gives the pixel as 0xAARRGGBB, the layout that the expected values below are written in.
ARGB PixelAt(Bitmap* bitmap, int x, int y) {
    ARGB p = 0;
    bitmap->GetPixel(x, y, &p);
    return p;
}

class KTQCBitmapTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(holder.Create(6, 4, nullptr), 0); }

    KTQCBitmap holder;
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    const std::filesystem::path dir = folder.dir();
};

TEST(KTQCBitmapEmptyTest, NewHolderHasNoBitmapAndRefusesWork) {
    KTQCBitmap empty;
    EXPECT_EQ(empty.GetBitmap(), nullptr);
    const COLORREF colour = RGB(1, 2, 3);
    EXPECT_EQ(empty.SetColumn(0, 1, &colour), -225);
    const CRect rect(0, 0, 5, 5);
    CDC dc;
    EXPECT_EQ(empty.CopyFromDC(&rect, &dc), -1);
    EXPECT_LT(empty.DrawBitmap(&rect, 0, nullptr, 0, 0, 0, 0, 0, 0, CRect()), 0);
    EXPECT_LT(empty.Save("/tmp/never-written.png", "image/png", nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
    // A width of 0 is refused even though the height is valid.
    EXPECT_EQ(KTQCBitmap().Create(0, 10, nullptr), -202);
}

TEST_F(KTQCBitmapTest, CreateGivesOpaqueWhiteAndReplacesTheOldBitmap) {
    const COLORREF black[4] = {};
    // The black column would show up in the white check below if old pixels survived the second
    // Create.
    holder.SetColumn(0, 4, black);
    ASSERT_EQ(holder.Create(7, 5, nullptr), 0);
    Bitmap* bitmap = holder.GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetWidth(), 7u);
    ASSERT_EQ(bitmap->GetHeight(), 5u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(PixelAt(bitmap, x, y), 0xFFFFFFFFu);
}

TEST_F(KTQCBitmapTest, SetColumnCodesAndByteOrder) {
    // Five colours for four rows, so that the case with height 5 has a full array behind it.
    const COLORREF colours[5] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12), RGB(13, 14, 15)};
    // Column 6 is one past the last and height 5 exceeds the 4 rows: both give -225 and write
    // nothing. Height 2 is too short and gives -226, yet rows 0 and 1 are written. Only the full
    // height gives 0.
    const struct {
        int x, height, result, rowsWritten;
    } cases[] = {{6, 4, -225, 0}, {2, 5, -225, 0}, {2, 2, -226, 2}, {5, 4, 0, 4}};
    for (const auto& c : cases) {
        // A new white bitmap for each case keeps the column of the case before out of the
        // comparison.
        ASSERT_EQ(holder.Create(6, 4, nullptr), 0);
        EXPECT_EQ(holder.SetColumn(c.x, c.height, colours), c.result) << c.x << "," << c.height;
        Bitmap* bitmap = holder.GetBitmap();
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y) {
                const bool written = x == c.x && y < c.rowsWritten;
                // COLORREF keeps red in its lowest byte and ARGB keeps blue there, so the channels
                // are repacked: RGB(1, 2, 3) becomes 0xFF010203.
                const ARGB expected = written ? 0xFF000000u | ARGB(GetRValue(colours[y])) << 16 |
                                                    ARGB(GetGValue(colours[y])) << 8 | GetBValue(colours[y])
                                              : 0xFFFFFFFFu;
                EXPECT_EQ(PixelAt(bitmap, x, y), expected)
                    << c.x << "," << c.height << " at " << x << "," << y;
            }
    }
    // Red 1, green 2, blue 3 lies in memory as 3, 2, 1, 255.
    ASSERT_EQ(holder.SetColumn(0, 4, colours), 0);
    BitmapData data;
    const Rect first(0, 0, 1, 1);
    ASSERT_EQ(holder.GetBitmap()->LockBits(&first, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    const BYTE* bytes = static_cast<const BYTE*>(data.Scan0);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 4), (std::vector<BYTE>{3, 2, 1, 255}));
    holder.GetBitmap()->UnlockBits(&data);
}

TEST(KTQCBitmapFitTest, FitRectCases) {
    // The whole-number results are pinned as they come: 100 x 50 in a 400 square gives 398 x 199,
    // which keeps the 2:1 shape but not the full width. A zero side in the source or the
    // destination gives an empty rectangle placed at half the destination's width and height.
    const struct {
        unsigned width, height;
        Rect dest, expected;
    } cases[] = {
        {100, 50, Rect(0, 0, 400, 400), Rect(0, 100, 398, 199)},
        {1000, 1000, Rect(0, 0, 400, 300), Rect(48, -1, 302, 302)},
        {400, 400, Rect(0, 0, 400, 400), Rect(0, 0, 400, 400)},
        {0, 100, Rect(0, 0, 100, 100), Rect(50, 50, 0, 0)},
        {100, 100, Rect(0, 0, 0, 100), Rect(0, 50, 0, 0)},
    };
    for (const auto& c : cases) {
        // FitRect changes its argument as well as returning the result, so it gets a copy of the
        // table's entry, and both are compared.
        Rect dest = c.dest;
        const Rect result = KTQCBitmap::FitRect(c.width, c.height, dest);
        EXPECT_TRUE(result.Equals(c.expected)) << c.width << "x" << c.height << " gave " << result.X << ","
                                               << result.Y << "," << result.Width << "," << result.Height;
        EXPECT_TRUE(dest.Equals(result));
    }
}

TEST_F(KTQCBitmapTest, SaveChoosesTheEncoderByMimeType) {
    const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 99, 199)};
    holder.SetColumn(3, 4, colours);
    const std::filesystem::path png = dir / "slice.png";
    EXPECT_EQ(holder.Save(png.c_str(), "image/png", nullptr), 4);
    const DecodedImage decoded = DecodeWith("pngtopam", png);
    ASSERT_EQ(decoded.width, 6);
    ASSERT_EQ(decoded.height, 4);
    // The last colour, RGB(9, 99, 199), in hexadecimal as 09, 63, C7: row 3 of the column reached
    // the file with its channels in order.
    EXPECT_EQ(decoded.At(3, 3), 0x0963C7u);
    EXPECT_EQ(decoded.At(0, 0), 0xFFFFFFu);

    const std::filesystem::path other = dir / "slice.xyz";
    EXPECT_EQ(holder.Save(other.c_str(), "image/xyz", nullptr), -241);
    // The type is matched with regard to case, so capitals are refused just like an unknown type,
    // and no file is left behind.
    EXPECT_EQ(holder.Save(other.c_str(), "IMAGE/PNG", nullptr), -241);
    EXPECT_FALSE(std::filesystem::exists(other));
    CLSID clsid;
    EXPECT_EQ(holder.GetEncoderClsid(L"image/bmp", &clsid), 0);
}

TEST_F(KTQCBitmapTest, CopyFromDCTakesTheRectanglesSizeFromTheOrigin) {
    CDC dc;
    CBitmap source;
    dc.CreateCompatibleDC(nullptr);
    source.CreateCompatibleBitmap(&dc, 10, 10);
    dc.SelectObject(&source);
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 0));
    dc.SetPixel(1, 1, RGB(200, 100, 50));
    // Width 0 is enough for a refusal, although the height is 5.
    const CRect empty(3, 3, 3, 8);
    EXPECT_EQ(holder.CopyFromDC(&empty, &dc), -1);
    const CRect zero(0, 0, 0, 0);
    EXPECT_EQ(holder.CopyFromDC(&zero, &dc), -1);
    const CRect area(5, 5, 8, 7); // only its 3 x 2 size counts
    EXPECT_EQ(holder.CopyFromDC(&area, &dc), 0);
    // Source pixel (1, 1) arrives at (1, 1), although the rectangle starts at (5, 5). Column 3 and
    // row 2 lie outside the 3 x 2 copy and stay white, so the 6 x 4 bitmap is kept rather than
    // replaced.
    EXPECT_EQ(PixelAt(holder.GetBitmap(), 1, 1), 0xFFC86432u);
    EXPECT_EQ(PixelAt(holder.GetBitmap(), 2, 1), 0xFF000000u);
    EXPECT_EQ(PixelAt(holder.GetBitmap(), 3, 1), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(holder.GetBitmap(), 1, 2), 0xFFFFFFFFu);
}

class DrawTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc.CreateCompatibleDC(nullptr);
        target.CreateCompatibleBitmap(&dc, 40, 40);
        dc.SelectObject(&target);
        dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        ASSERT_EQ(holder.Create(2, 2, nullptr), 0);
        // Each array is a column from top to bottom, giving red and green above blue and black.
        // With four different colours, a flip or a swap of columns shows.
        const COLORREF left[2] = {RGB(255, 0, 0), RGB(0, 0, 255)};
        const COLORREF right[2] = {RGB(0, 255, 0), RGB(0, 0, 0)};
        holder.SetColumn(0, 2, left);
        holder.SetColumn(1, 2, right);
    }

    CDC dc;
    CBitmap target;
    KTQCBitmap holder;
};

TEST_F(DrawTargetTest, DrawsAtItsOwnSizeExactly) {
    // The rectangle is 2 x 2 like the bitmap, so each pixel can be compared without scaling. The
    // empty source rectangle passed below draws the whole bitmap.
    const RECT dest{10, 20, 12, 22};
    ASSERT_EQ(holder.DrawBitmap(&dest, 0, dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, CRect()), 0);
    EXPECT_EQ(dc.GetPixel(10, 20), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(11, 20), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(10, 21), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(11, 21), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(12, 20), RGB(255, 255, 255));
}

TEST_F(DrawTargetTest, SourceRectangleAndLogicalYUpMapping) {
    // The right column only, into a 1 x 2 rectangle.
    const RECT dest{0, 0, 1, 2};
    ASSERT_EQ(holder.DrawBitmap(&dest, 0, dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, CRect(1, 0, 2, 2)), 0);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(0, 1), RGB(0, 0, 0));
    // With y pointing up the bitmap's row 0 lies at the bottom.
    dc.SetMapMode(MM_ISOTROPIC);
    // Device y becomes 40 minus logical y, so logical 0 to 2 covers device rows 39 and 38. The
    // extents count only once the mapping mode is set, hence the order.
    dc.SetWindowExt(1, -1);
    dc.SetViewportExt(1, 1);
    dc.SetViewportOrg(0, 40);
    const RECT up{20, 0, 22, 2};
    ASSERT_EQ(holder.DrawBitmap(&up, 0, dc.GetSafeHdc(), 0, 0, 0, 0, 0, 0, CRect()), 0);
    // GetPixel takes logical coordinates, so the plain mapping is restored before device rows are
    // read.
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(20, 39), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(20, 38), RGB(0, 0, 255));
}

} // namespace
