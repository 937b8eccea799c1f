/*
 * Checks a GDI+ style drawing interface by writing pixels, running one operation and reading
 * single pixels back. The tests cover memory layout, refused sizes, rotation, scaled drawing,
 * world transforms, clearing and the encoder list. Each test builds its own objects and shares no
 * state with the others. The rotation and magnification tests start from the same numbered
 * pattern, so a wrong pixel value tells which source pixel landed there.
 */
#include "platform/gui/Gdiplus.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Gdiplus;

namespace {

// A 3 x 2 bitmap whose pixels all differ: value 0xFF000000 + 10 * y + x.
void FillNumbered(Bitmap& bitmap) {
    // The values stay unique while a row has at most ten pixels, since a row step adds 10 and a
    // column step adds 1.
    for (INT y = 0; y < INT(bitmap.GetHeight()); ++y)
        for (INT x = 0; x < INT(bitmap.GetWidth()); ++x)
            bitmap.SetPixel(x, y, 0xFF000000u + ARGB(10 * y + x));
}

TEST(BitmapTest, LockedPixelsLieAsBlueGreenRedAlpha) {
    Bitmap bitmap(4, 3);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    // As a little-endian 32-bit value, 0x80112233 lies in memory as 33 22 11 80, the order checked
    // below.
    bitmap.SetPixel(1, 2, 0x80112233);
    const Rect part(1, 1, 2, 2);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(&part, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    // The stride belongs to the whole bitmap, 4 pixels of 4 bytes, although the locked part is
    // only 2 pixels wide.
    EXPECT_EQ(data.Stride, 16);
    // Scan0 points at the corner of the locked part, (1, 1), so one stride further lies (1, 2),
    // the pixel set above.
    const BYTE* pixel = static_cast<const BYTE*>(data.Scan0) + data.Stride;
    EXPECT_EQ(pixel[0], 0x33);
    EXPECT_EQ(pixel[1], 0x22);
    EXPECT_EQ(pixel[2], 0x11);
    EXPECT_EQ(pixel[3], 0x80);
    BitmapData second;
    // One lock at a time: a second request fails with WrongState until the first is released, even
    // if it only reads.
    EXPECT_EQ(bitmap.LockBits(&part, ImageLockModeRead, PixelFormat32bppARGB, &second), WrongState);
    EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
    // Columns 3 and 4 are requested, but the last column is 3, so the rectangle is refused and not
    // clipped.
    const Rect outside(3, 0, 2, 1);
    EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
}

TEST(BitmapTest, RefusesSizesWithoutPixels) {
    EXPECT_EQ(Bitmap(0, 5).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(Bitmap(5, -1).GetLastStatus(), InvalidParameter);
    // Both sides are positive here, but 10,000,000,000 pixels do not fit a 32-bit count.
    EXPECT_EQ(Bitmap(100000, 100000).GetLastStatus(), InvalidParameter);
}

TEST(BitmapTest, RotateFlipMovesEveryPixel) {
    // Where the pixel from (x, y) of the 3 x 2 source lands, for each type.
    const struct {
        // The source rows are 0 1 2 and 10 11 12. A clockwise quarter turn gives 10 0, 11 1 and 12
        // 2, hence the corners 10, 0 and 12. The flip is applied after the turn: Rotate90FlipX
        // mirrors those rows to 0 10, 1 11 and 2 12. Three corners are enough to tell the eight
        // results apart.
        RotateFlipType type;
        UINT width, height;
        ARGB topLeft, topRight, bottomLeft;
    } cases[] = {
        {RotateNoneFlipNone, 3, 2, 0, 2, 10}, {Rotate90FlipNone, 2, 3, 10, 0, 12},
        {Rotate180FlipNone, 3, 2, 12, 10, 2}, {Rotate270FlipNone, 2, 3, 2, 12, 0},
        {RotateNoneFlipX, 3, 2, 2, 0, 12},    {RotateNoneFlipY, 3, 2, 10, 12, 0},
        {Rotate90FlipX, 2, 3, 0, 10, 2},      {Rotate270FlipX, 2, 3, 12, 2, 10},
    };
    for (const auto& c : cases) {
        Bitmap bitmap(3, 2);
        FillNumbered(bitmap);
        ASSERT_EQ(bitmap.RotateFlip(c.type), Ok);
        // A wrong size ends the test here, because the corner reads below rely on these
        // dimensions.
        ASSERT_EQ(bitmap.GetWidth(), c.width) << c.type;
        ASSERT_EQ(bitmap.GetHeight(), c.height) << c.type;
        ARGB p = 0;
        bitmap.GetPixel(0, 0, &p);
        // The mask drops the opaque alpha, so the table can hold plain pixel numbers.
        EXPECT_EQ(p & 0xFFFFFF, c.topLeft) << c.type;
        bitmap.GetPixel(INT(c.width) - 1, 0, &p);
        EXPECT_EQ(p & 0xFFFFFF, c.topRight) << c.type;
        bitmap.GetPixel(0, INT(c.height) - 1, &p);
        EXPECT_EQ(p & 0xFFFFFF, c.bottomLeft) << c.type;
    }
}

TEST(BitmapTest, MagnifiedDrawingOfASourceRectangleIsPixelExact) {
    Bitmap source(3, 2);
    FillNumbered(source);
    Bitmap target(8, 4);
    Graphics graphics(&target);
    // Nearest neighbour copies source values unblended, which allows an exact comparison below.
    ASSERT_EQ(graphics.SetInterpolationMode(InterpolationModeNearestNeighbor), Ok);
    ImageAttributes attributes;
    attributes.SetWrapMode(WrapModeTileFlipXY);
    // Columns 1 and 2 of both rows, four times larger.
    ASSERT_EQ(graphics.DrawImage(&source, Rect(0, 0, 8, 4), 1, 0, 2, 2, UnitPixel, &attributes), Ok);
    for (INT y = 0; y < 4; ++y)
        for (INT x = 0; x < 8; ++x) {
            ARGB p = 0;
            target.GetPixel(x, y, &p);
            // Each source pixel becomes a block 4 wide and 2 high. Target (5, 3) must show source
            // (2, 1): 10 * 1 + 1 + 1 = 12.
            EXPECT_EQ(p, 0xFF000000u + ARGB(10 * (y / 2) + 1 + x / 4)) << x << "," << y;
        }
}

TEST(BitmapTest, WorldTransformAppliesInOrder) {
    Bitmap source(1, 1);
    source.SetPixel(0, 0, 0xFFFF0000);
    Bitmap target(10, 10);
    Graphics graphics(&target);
    graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    // Scaled by 2, then moved by (4, 6): the 1 x 1 image at (0, 0) covers (4..5, 6..7).
    graphics.ScaleTransform(2, 2, MatrixOrderAppend);
    // Appending makes x become 2x + 4. Prepending the move would give 2(x + 4) and put the image
    // at column 8.
    graphics.TranslateTransform(4, 6, MatrixOrderAppend);
    graphics.DrawImage(&source, Rect(0, 0, 1, 1));
    ARGB p = 0;
    target.GetPixel(5, 7, &p);
    EXPECT_EQ(p, 0xFFFF0000);
    // (6, 7) is just right of the covered square and (4, 5) just above it. Both must still hold
    // the zero of an untouched bitmap.
    target.GetPixel(6, 7, &p);
    EXPECT_EQ(p, 0u);
    target.GetPixel(4, 5, &p);
    EXPECT_EQ(p, 0u);
}

TEST(BitmapTest, ClearFillsTheWholeSurfaceWhateverTheTransform) {
    Bitmap target(3, 2);
    Graphics graphics(&target);
    // A fill that obeyed this shift would start at (5, 5) and miss the 3 x 2 surface entirely.
    graphics.TranslateTransform(5, 5);
    ASSERT_EQ(graphics.Clear(Color(10, 20, 30)), Ok);
    for (INT y = 0; y < 2; ++y)
        for (INT x = 0; x < 3; ++x) {
            ARGB p = 0;
            target.GetPixel(x, y, &p);
            EXPECT_EQ(p, 0xFF0A141Eu) << x << "," << y;
        }
    // The four-value form takes alpha first; the three-value form used above is opaque.
    EXPECT_EQ(Color(0x80, 1, 2, 3).GetValue(), 0x80010203u);
}

TEST(BitmapTest, EncodersAreListedByMimeType) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
    ASSERT_EQ(count, 5u);
    // The size is in bytes and not in entries, so the buffer is made of bytes and then viewed as
    // codec records.
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    ASSERT_EQ(GetImageEncoders(count, size, encoders), Ok);
    const wchar_t* expected[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/tiff", L"image/png"};
    for (UINT i = 0; i < count; ++i) {
        EXPECT_STREQ(encoders[i].MimeType, expected[i]);
        // Comparing each entry with those before it covers every pair once.
        for (UINT j = 0; j < i; ++j)
            EXPECT_FALSE(encoders[i].Clsid == encoders[j].Clsid);
    }
}

} // namespace
