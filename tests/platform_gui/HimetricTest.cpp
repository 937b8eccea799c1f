#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

// A memory DC at 96 pixels per inch: 2540 hundredths of a millimetre are 96 pixels, and the
// logical size follows the mapping, as a length whatever the axes' directions.
TEST(Himetric, SizesFollowPixelsPerInchAndTheMapping) {
    GuiApplication::Ensure();
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 40));
    dc.SelectObject(&bitmap);
    const struct {
        int mode;
        SIZE window, viewport;
        SIZE himetric, logical;
    } cases[] = {
        {MM_TEXT, {1, 1}, {1, 1}, {2540, 254}, {96, 10}},
        {MM_TEXT, {1, 1}, {1, 1}, {200, 0}, {8, 0}}, // 7.56 pixels round to 8
        {MM_ISOTROPIC, {200, -200}, {100, 100}, {200, 200}, {16, 16}},
        {MM_ISOTROPIC, {100, 100}, {200, -200}, {2540, 2540}, {48, 48}},
    };
    for (const auto& c : cases) {
        dc.SetMapMode(c.mode);
        if (c.mode == MM_ISOTROPIC) {
            dc.SetWindowExt(c.window);
            dc.SetViewportExt(c.viewport);
        }
        SIZE size = c.himetric;
        dc.HIMETRICtoLP(&size);
        EXPECT_EQ(size.cx, c.logical.cx) << c.mode << " " << c.himetric.cx;
        EXPECT_EQ(size.cy, c.logical.cy) << c.mode << " " << c.himetric.cy;
    }
}

} // namespace
