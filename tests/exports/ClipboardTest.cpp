/*
 * Checks that a window's client area, less the given margins, reaches the clipboard as a bitmap.
 * The fixture shows a window that paints two coloured marks at known places, the document copies
 * it, and the helper reads the bitmap back as a size and two pixels for the tests to compare.
 */
#include "karvel/doc/KVLDoc.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPaintDC.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

// A window of 120 x 80 that paints a red mark near its top-left and a blue one near its
// bottom-right corner whenever it is painted.
class MarkedWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 120, 80, RGB(255, 255, 255));
        dc.FillSolidRect(5, 5, 3, 3, RGB(255, 0, 0));
        dc.FillSolidRect(100, 60, 10, 10, RGB(0, 0, 255));
        return 0;
    }
};

class ClientAreaCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(nullptr, "Plan", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
        GuiApplication::ProcessEvents();
    }

    // The clipboard's bitmap: its size, and colours at two points; an empty size when none.
    struct Copy {
        int width = 0, height = 0;
        COLORREF red = 0, blue = 0;
    };
    Copy Clipboard() {
        Copy copy;
        if (!OpenClipboard(window.GetSafeHwnd()))
            return copy;
        auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        CloseClipboard();
        if (!bitmap)
            return copy;
        CBitmap* held = CBitmap::FromHandle(bitmap);
        BITMAP info{};
        held->GetBitmap(&info);
        copy.width = info.bmWidth;
        copy.height = info.bmHeight;
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* previous = memory.SelectObject(held);
        // (6, 6) lies in the red mark, which covers 5 to 7 both ways, and (104, 64) in the blue
        // one, which covers 100 to 109 across and 60 to 69 down.
        copy.red = memory.GetPixel(6, 6);
        copy.blue = memory.GetPixel(104, 64);
        // The DC gets its earlier bitmap back first: GDI does not delete a bitmap that is still
        // selected into a DC.
        memory.SelectObject(previous);
        held->DeleteObject();
        return copy;
    }

    MarkedWindow window;
    CKVLDoc doc;
};

TEST_F(ClientAreaCopy, TheClientAreaLessTheMarginsIsOnTheClipboard) {
    doc.SaveClientAreaToClipBoard(&window, 0, 0);
    Copy copy = Clipboard();
    EXPECT_EQ(copy.width, 120);
    EXPECT_EQ(copy.height, 80);
    EXPECT_EQ(copy.red, RGB(255, 0, 0));
    EXPECT_EQ(copy.blue, RGB(0, 0, 255));

    // The margins leave 120 - 10 = 110 by 80 - 15 = 65. Red still at (6, 6) shows that they come
    // off the right and the bottom, not the left and the top.
    doc.SaveClientAreaToClipBoard(&window, 10, 15);
    copy = Clipboard();
    EXPECT_EQ(copy.width, 110);
    EXPECT_EQ(copy.height, 65);
    EXPECT_EQ(copy.red, RGB(255, 0, 0));
}

TEST_F(ClientAreaCopy, NothingWhenTheMarginsTakeTheWholeArea) {
    doc.SaveClientAreaToClipBoard(&window, 0, 0);
    // A margin as wide or as high as the window leaves nothing to copy. The width is still 120
    // afterwards because these two calls leave the first copy on the clipboard.
    doc.SaveClientAreaToClipBoard(&window, 120, 0);
    doc.SaveClientAreaToClipBoard(&window, 0, 80);
    EXPECT_EQ(Clipboard().width, 120);
}

} // namespace
