/*
 * Saves generated bitmaps with each image encoder and judges the resulting files from outside.
 * Pixel contents are read back by separate Netpbm programs, so an error shared by an encoder and
 * its own reader cannot hide. Failed saves are judged by their status and by what they leave in
 * the folder. Encoders are picked by index: 0 BMP, 1 JPEG, 2 GIF, 3 TIFF, 4 PNG. Each test works
 * in a temporary folder of its own.
 */
#include "common/FileSizeLimit.h"
#include "common/PnmReader.h"
#include "common/TempFolder.h"

#include "platform/gui/Gdiplus.h"
#include "platform/gui/ImageEncoders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Gdiplus;

namespace {

class EncoderTest : public ::testing::Test {
protected:
    static CLSID Encoder(int index) { return ImageEncoders::At(index).Clsid; }

    // A colourful image of `colours` distinct opaque colours.
    static Bitmap* Pattern(int width, int height, int colours) {
        // The caller owns the bitmap; the tests put it into a unique_ptr at once.
        auto* bitmap = new Bitmap(width, height);
        for (INT y = 0; y < height; ++y)
            for (INT x = 0; x < width; ++x) {
                // Pixels are numbered row by row and the colours repeat after `colours` of them.
                // Up to 256 colours stay distinct because blue alone differs, as 255 - n. For n =
                // 1 the channels are 37, 91 and 254.
                const unsigned n = unsigned(y * width + x) % unsigned(colours);
                bitmap->SetPixel(x, y,
                                 0xFF000000u | (n * 37 % 256) << 16 | (n * 91 % 256) << 8 | (255 - n % 256));
            }
        return bitmap;
    }

    // Has to stay before `dir`, which is initialised from it.
    TempFolder folder;
    const std::filesystem::path dir = folder.dir();
};

struct ExactCase {
    int encoder;
    const char* file;
    const char* decoder;
};

TEST_F(EncoderTest, LosslessEncodersWriteWhatAnIndependentDecoderReadsBackExactly) {
    const ExactCase cases[] = {
        {0, "image.bmp", "bmptopnm"},
        {2, "image.gif", "giftopnm"},
        {3, "image.tif", "tifftopnm"},
        {4, "image.png", "pngtopam"},
    };
    // 200 colours fit into the 256 entries of a GIF palette, so GIF can be held to exact equality
    // too. With 37 * 23 = 851 pixels each colour occurs.
    std::unique_ptr<Bitmap> bitmap(Pattern(37, 23, 200));
    for (const ExactCase& c : cases) {
        const std::filesystem::path file = dir / c.file;
        const CLSID clsid = Encoder(c.encoder);
        ASSERT_EQ(bitmap->Save(file.wstring().c_str(), &clsid), Ok) << c.file;
        const DecodedImage decoded = DecodeWith(c.decoder, file);
        ASSERT_EQ(decoded.width, 37) << c.file;
        ASSERT_EQ(decoded.height, 23) << c.file;
        for (INT y = 0; y < 23; ++y)
            for (INT x = 0; x < 37; ++x) {
                ARGB p = 0;
                bitmap->GetPixel(x, y, &p);
                // The decoded value has no alpha, so the alpha byte is masked off before
                // comparing.
                ASSERT_EQ(decoded.At(x, y), p & 0xFFFFFF) << c.file << " at " << x << "," << y;
            }
    }
}

TEST_F(EncoderTest, JpegAndManyColouredGifStayClose) {
    // Up to 1200 different colours, more than a GIF palette can hold, so that encoder has to
    // approximate. The channels peak at 234, 232 and 204 and do not run into each other.
    std::unique_ptr<Bitmap> bitmap(new Bitmap(40, 30));
    // Smooth gradients, as radargrams are.
    for (INT y = 0; y < 30; ++y)
        for (INT x = 0; x < 40; ++x)
            bitmap->SetPixel(x, y, 0xFF000000u | ARGB(x * 6) << 16 | ARGB(y * 8) << 8 | ARGB((x + y) * 3));
    // The tolerance is the largest deviation accepted per channel, wider for GIF because of its
    // reduced palette.
    const struct {
        int encoder;
        const char* file;
        const char* decoder;
        int tolerance;
    } cases[] = {{1, "image.jpg", "jpegtopnm", 24}, {2, "many.gif", "giftopnm", 48}};
    for (const auto& c : cases) {
        const std::filesystem::path file = dir / c.file;
        const CLSID clsid = Encoder(c.encoder);
        ASSERT_EQ(bitmap->Save(file.wstring().c_str(), &clsid), Ok);
        const DecodedImage decoded = DecodeWith(c.decoder, file);
        ASSERT_EQ(decoded.width, 40);
        ASSERT_EQ(decoded.height, 30);
        // Points whose three channels differ widely, so that swapped channels show.
        for (const auto& [x, y] : {std::pair{30, 5}, std::pair{5, 25}, std::pair{35, 25}}) {
            // At (30, 5) the channels are 180, 40 and 105. Red and blue are 75 apart, more than
            // either tolerance, so exchanging them fails.
            ARGB p = 0;
            bitmap->GetPixel(x, y, &p);
            const std::uint32_t d = decoded.At(x, y);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int(d >> shift & 0xFF), int(p >> shift & 0xFF), c.tolerance)
                    << c.file << " at " << x << "," << y << " channel " << shift;
        }
    }
}

TEST_F(EncoderTest, FailedWritesLeaveNoFile) {
    std::unique_ptr<Bitmap> bitmap(Pattern(4, 4, 3));
    // An id that belongs to no encoder; the save must refuse it before creating a file.
    const CLSID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const std::filesystem::path file = dir / "unknown.img";
    EXPECT_EQ(bitmap->Save(file.wstring().c_str(), &unknown), UnknownImageFormat);
    EXPECT_FALSE(std::filesystem::exists(file));
    const CLSID png = Encoder(4);
    // The parent folder does not exist and must not be created by the save. Only failure is
    // required here, not a particular status.
    const std::filesystem::path missingFolder = dir / "missing" / "image.png";
    EXPECT_NE(bitmap->Save(missingFolder.wstring().c_str(), &png), Ok);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

// A side beyond what the PNG library takes (a million pixels) or GIF holds (65535) cannot be
// encoded: told apart from a file that cannot be written.
TEST_F(EncoderTest, ARasterTooLargeForItsFormatIsToldApart) {
    // Each case exceeds its limit by one pixel on one side and keeps the other side at 1, so the
    // side length alone is the cause.
    const struct {
        const char* what;
        int encoder, width, height;
    } cases[] = {{"PNG 1,000,001 wide", 4, 1000001, 1},
                 {"PNG 1,000,001 high", 4, 1, 1000001},
                 {"GIF 65,536 wide", 2, 65536, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap bitmap(c.width, c.height);
        const CLSID clsid = Encoder(c.encoder);
        const std::filesystem::path file = dir / "large";
        // The folder is writable, so a general write error here would mislead the caller about the
        // reason.
        EXPECT_EQ(bitmap.Save(file.wstring().c_str(), &clsid), ValueOverflow);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(EncoderTest, AWriteThatCannotFinishIsReportedAndLeavesNoCutFile) {
    std::unique_ptr<Bitmap> bitmap(Pattern(200, 200, 250));
    // Goes through all encoders by count, so one added later is tested as well.
    for (int encoder = 0; encoder < ImageEncoders::Count(); ++encoder) {
        SCOPED_TRACE(encoder);
        const CLSID clsid = Encoder(encoder);
        const std::filesystem::path fresh = dir / ("fresh" + std::to_string(encoder));
        const std::filesystem::path kept = dir / ("kept" + std::to_string(encoder));
        // A complete image written before the limit applies; the failing save below aims at the
        // same name.
        ASSERT_EQ(bitmap->Save(kept.wstring().c_str(), &clsid), Ok);
        const auto size = std::filesystem::file_size(kept);
        // Slightly different in shape, so that the second save is not simply a repetition of the
        // file already there.
        std::unique_ptr<Bitmap> other(Pattern(201, 199, 250));
        {
            // Limits files to 1000 bytes while it is in scope, which each of these images exceeds.
            // The block ends before the checks, so they run without the limit.
            FileSizeLimit full(1000);
            EXPECT_NE(bitmap->Save(fresh.wstring().c_str(), &clsid), Ok);
            EXPECT_NE(other->Save(kept.wstring().c_str(), &clsid), Ok);
        }
        EXPECT_FALSE(std::filesystem::exists(fresh));
        // An encoder that emptied or overwrote the old file before it was sure of the new one
        // would change this size.
        EXPECT_EQ(std::filesystem::file_size(kept), size) << "the earlier image is kept whole";
    }
    // Exactly one kept file per encoder may remain, so a leftover temporary file under any other
    // name is caught too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), ImageEncoders::Count());
}

TEST_F(EncoderTest, NonAsciiFileNamesAreKept) {
    std::unique_ptr<Bitmap> bitmap(Pattern(4, 4, 3));
    const CLSID bmp = Encoder(0);
    const std::wstring wide = dir.wstring() + L"/Schnitt_\u00e4\u00f6.bmp";
    ASSERT_EQ(bitmap->Save(wide.c_str(), &bmp), Ok);
    // The same name as bytes: the two umlauts must reach the file system as UTF-8, C3 A4 and C3
    // B6.
    EXPECT_TRUE(std::filesystem::exists(dir.string() + "/Schnitt_\xc3\xa4\xc3\xb6.bmp"));
}

} // namespace
