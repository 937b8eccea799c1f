/*
 * Checks pixel by pixel what CColorMap draws into a KTQCBitmap: views of a data block and colour
 * bars. The fixture loads a 32-entry ramp palette, sets the range 0 to 31 and fills a small block
 * with known values, so a sample's value is also its palette index. The tests draw into the shared
 * holder, read pixels back through PixelAt and compare them with RampColor of the expected value.
 */
#include "ColorMapFolder.h"

using namespace Gdiplus;

namespace {

// ARGB keeps red in bits 16 to 23 but COLORREF keeps it in the lowest byte, so the channels are
// repacked before comparing. The holder must already have a bitmap.
COLORREF PixelAt(KTQCBitmap& holder, int x, int y) {
    ARGB p = 0;
    holder.GetBitmap()->GetPixel(x, y, &p);
    EXPECT_EQ(p >> 24, 0xFFu) << "opaque at " << x << "," << y;
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A palette of 32 colours shown one value per colour: value v is RampColor(v).
class Render : public ColorMapFolder {
protected:
    void SetUp() override {
        ColorMapFolder::SetUp();
        Write(colmap / "ramp.cmp", Ramp(32));
        ASSERT_EQ(LoadQuietly(map, colmap / "ramp.cmp"), 0);
        map.SetRange(0, 31);
        // Block of 5 x 4 x 2: sample (i, j, k) = i + 5 * j + (k ? 20 : 0) mod 32.
        BrixClear(&data);
        ASSERT_EQ(BrixAlloc(&data, 2, 5, 4, 2, 1), 1);
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 5; ++i) {
                    ASSERT_EQ(BrixSeek(&data, i, j, k), 1);
                    *reinterpret_cast<int16_t*>(data.element) = int16_t(Sample(i, j, k));
                }
    }
    void TearDown() override {
        BrixRelease(&data);
        ColorMapFolder::TearDown();
    }
    // Steps of 1, 5 and 20 make swapped axes or a wrong section show up as wrong colours. The
    // remainder keeps values inside the palette: (4, 3, 1) gives 39, stored as 7.
    static int Sample(int i, int j, int k) { return (i + 5 * j + 20 * k) % 32; }

    CColorMap map;
    BrixDataPtr data;
    KTQCBitmap holder;
};

// Null records select the block's own view: first axis across, second down, section 0.
TEST_F(Render, TheDataViewFillsTheBitmapPixelByPixel) {
    map.RenderBlock(&holder, &data, nullptr, nullptr);
    ASSERT_NE(holder.GetBitmap(), nullptr);
    ASSERT_EQ(holder.GetBitmap()->GetWidth(), 5u);
    ASSERT_EQ(holder.GetBitmap()->GetHeight(), 4u);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(PixelAt(holder, x, y), RampColor(Sample(x, y, 0))) << x << "," << y;
}

// The three records give columns, rows and section, with both end indexes included. In the inner
// rectangle, columns 1 to 3 and rows 2 to 3 make 3 x 2 pixels, and pixel (0, 0) is Sample(1, 2, 1)
// = 1 + 10 + 20 = 31. Where the third record spans several indexes, its first one is shown.
TEST_F(Render, AxisRecordsChooseRectangleOrderAndSection) {
    const Brix3DDataAxis full = BrixGetAxis(&data);
    const BrixAxisRange* a = full.axis;
    const struct {
        const char* name;
        BrixAxisRange records[3];
        int width, height;
        int (*sample)(int x, int y);
    } cases[] = {
        {"transposed", {a[1], a[0], a[2]}, 4, 5, [](int x, int y) { return Sample(y, x, 0); }},
        {"inner rectangle of section 1",
         {{a[0].stride, 1, 3}, {a[1].stride, 2, 3}, {a[2].stride, 1, 1}},
         3,
         2,
         [](int x, int y) { return Sample(1 + x, 2 + y, 1); }},
        {"one column along the sections",
         {a[2], a[1], a[0]},
         2,
         4,
         [](int x, int y) { return Sample(0, y, x); }},
    };
    for (const auto& c : cases) {
        map.RenderBlock(&holder, &data, c.records, nullptr);
        ASSERT_NE(holder.GetBitmap(), nullptr) << c.name;
        ASSERT_EQ(int(holder.GetBitmap()->GetWidth()), c.width) << c.name;
        ASSERT_EQ(int(holder.GetBitmap()->GetHeight()), c.height) << c.name;
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y)
                EXPECT_EQ(PixelAt(holder, x, y), RampColor(c.sample(x, y))) << c.name << " " << x << "," << y;
    }
}

// With samples packed, the block ends at index 39. Column 5 of row 3 in section 1 would be 5 + 15
// + 20 = 40, and the tripled row stride reaches 3 * 3 * 5 = 45.
TEST_F(Render, RectanglesOutsideTheDataDrawNothing) {
    const BrixAxisRange* a = data.view.axis;
    const BrixAxisRange cases[][3] = {
        {{a[0].stride, 0, 5}, a[1], {a[2].stride, 1, 1}}, // one column past the end of the block
        {a[0], {a[1].stride, -1, 3}, a[2]},               // starts before the view
        {a[0], {a[1].stride * 3, 0, 3}, a[2]},            // steps past the end of the block
        {a[0], {a[1].stride, 2, 1}, a[2]},                // no rows
        {{a[0].stride, 3, 1}, a[1], a[2]},                // no columns
        {{-a[0].stride, 0, 4}, a[1], a[2]},               // walks backwards out of the block
    };
    for (const auto& records : cases) {
        // With a new bitmap per case, the same pointer and a white corner afterwards show that the
        // refused call neither replaced the bitmap nor drew there.
        ASSERT_EQ(holder.Create(2, 2, nullptr), 0);
        Bitmap* before = holder.GetBitmap();
        map.RenderBlock(&holder, &data, records, nullptr);
        EXPECT_EQ(holder.GetBitmap(), before);
        EXPECT_EQ(PixelAt(holder, 0, 0), RGB(255, 255, 255));
    }
    BrixDataPtr empty;
    BrixClear(&empty);
    // These three calls must leave the holder alone, so its width stays 2; drawing the block would
    // make it 5.
    map.RenderBlock(&holder, &empty, nullptr, nullptr);
    map.RenderBlock(&holder, nullptr, nullptr, nullptr);
    map.RenderBlock(nullptr, &data, nullptr, nullptr);
    EXPECT_EQ(holder.GetBitmap()->GetWidth(), 2u);
}

TEST_F(Render, WithoutPaletteTheRenderIsWhite) {
    CColorMap none;
    none.RenderBlock(&holder, &data, nullptr, nullptr);
    ASSERT_NE(holder.GetBitmap(), nullptr);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(PixelAt(holder, x, y), RGB(255, 255, 255));
}

struct BarCase {
    const char* name;
    int width, height;
    bool vertical;
    int (*value)(int x, int y); // with the range 0..31
};

// Values follow floor(0.5 + 31 * p / (size - 1)) for position p along the bar. At 63 columns,
// column 0 gives 0, columns 1 and 2 give 1, and column 62 gives 31. A one-pixel bar has no such
// quotient, so its cases expect the minimum.
const BarCase barCases[] = {
    {"vertical, one row per value", 3, 32, true, [](int, int y) { return y; }},
    {"horizontal, two columns per value", 63, 2, false, [](int x, int) { return (x + 1) / 2; }},
    {"vertical, value = floor(0.5 + 31 y / 9)", 1, 10, true,
     [](int, int y) { return (2 * 31 * y + 9) / 18; }},
    {"vertical one pixel high shows min", 4, 1, true, [](int, int) { return 0; }},
    {"horizontal one pixel wide shows min", 1, 5, false, [](int, int) { return 0; }},
    {"one pixel", 1, 1, false, [](int, int) { return 0; }},
};

TEST_F(Render, ColourBarsRunFromMinToMax) {
    for (const auto& c : barCases) {
        ASSERT_EQ(holder.Create(c.width, c.height, nullptr), 0);
        map.DrawColorBar(&holder, c.vertical);
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y)
                EXPECT_EQ(PixelAt(holder, x, y), RampColor(c.value(x, y))) << c.name << " " << x << "," << y;
    }
}

TEST_F(Render, TwoSidedBarOfTheSignedRange) {
    // Bottom row max, top row min, and zero in the middle row with the zero colour.
    map.SetRange(-32767, 32767);
    // Three rows put the middle one exactly at -32767 + 65534 / 2 = 0.
    ASSERT_EQ(holder.Create(1, 3, nullptr), 0);
    map.DrawColorBar(&holder, true);
    EXPECT_EQ(PixelAt(holder, 0, 0), RampColor(0));
    // (0 + 32767) * 32 / 65535 is 15.9998; dropping the fraction gives entry 15, not 16.
    EXPECT_EQ(PixelAt(holder, 0, 1), RampColor(15)) << "zero position 15.9998";
    EXPECT_EQ(PixelAt(holder, 0, 2), RampColor(31));
}

// DrawColorBar paints into an existing bitmap and creates none, so an empty holder stays empty.
TEST_F(Render, BarsWithoutBitmapOrPaletteAreSafe) {
    KTQCBitmap empty;
    map.DrawColorBar(&empty, true);
    map.DrawColorBar(nullptr, false);
    EXPECT_EQ(empty.GetBitmap(), nullptr);
    CColorMap none;
    ASSERT_EQ(holder.Create(3, 2, nullptr), 0);
    none.DrawColorBar(&holder, false);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PixelAt(holder, x, 1), RGB(255, 255, 255));
}

} // namespace
