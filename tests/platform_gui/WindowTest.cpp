/*
 * Checks windows, device contexts and cursors through the Windows-style calls a program would
 * make. A test creates a CWnd, lets pending events run, draws through a DC from GetDC and reads
 * the result back, either through a second DC or from a grab of the real screen. DCs are handed
 * back with ReleaseDC, also when their window is already gone or there was no window to begin
 * with.
 */
#include "platform/gui/CDC.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/WinGdi.h"
#include "platform/gui/WindowRecord.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowTest, WindowDCDrawsIntoTheBackingStoreOutsidePainting) {
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "Plan", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    GuiApplication::ProcessEvents();
    CRect client;
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 120, 80));
    CDC* dc = window.GetDC();
    ASSERT_NE(dc, nullptr);
    // The square covers pixels 10 to 14 both ways, so (12, 12) reads back blue below while (0, 0)
    // still has the white background.
    dc->FillSolidRect(10, 10, 5, 5, RGB(0, 0, 255));
    window.ReleaseDC(dc);
    // A second DC of the same window sees what the first one drew.
    CDC* again = window.GetDC();
    EXPECT_EQ(again->GetPixel(12, 12), RGB(0, 0, 255));
    EXPECT_EQ(again->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(again->GetDeviceCaps(HORZRES), 120);
    EXPECT_EQ(again->GetDeviceCaps(LOGPIXELSY), 96);
    window.ReleaseDC(again);
    window.UpdateWindow();
    EXPECT_TRUE(window.MoveWindow(0, 0, 60, 40));
    window.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 60, 40));
    EXPECT_EQ(CWnd::FromHandle(window.GetSafeHwnd()), &window);
}

// What the window shows on the screen, not what its store holds.
QImage OnScreen(CWnd& window) {
    const QWidget* top = window.GetSafeHwnd()->widget->window();
    // Asking a child widget for winId would make it a native window of its own, so the grab is
    // taken of the top-level one. Pixels therefore count from the top-level widget's corner.
    return QGuiApplication::primaryScreen()->grabWindow(top->winId()).toImage();
}

// A colour bar or a cross-hair drawn through a window DC outside painting is on the screen at
// once, whether the DC is released at once or kept by its holder.
TEST(WindowTest, WhatAWindowDCDrawsOutsidePaintingReachesTheScreen) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "DC kept" : "DC released");
        CWnd window;
        ASSERT_TRUE(window.Create(nullptr, "Bar", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
        GuiApplication::ProcessEvents();
        CDC* dc = window.GetDC();
        ASSERT_NE(dc, nullptr);
        dc->FillSolidRect(10, 10, 20, 20, RGB(255, 0, 0));
        // In the kept round the DC is still held while the screen is grabbed, so the drawing may
        // not wait for ReleaseDC to appear.
        if (!kept)
            window.ReleaseDC(dc);
        GuiApplication::ProcessEvents();
        const QImage screen = OnScreen(window);
        ASSERT_FALSE(screen.isNull());
        // The mask drops the alpha byte. QImage has red in the highest colour byte, so RGB(255, 0,
        // 0) comes back as 0xFF0000.
        EXPECT_EQ(screen.pixel(20, 20) & 0xFFFFFF, 0xFF0000u);
        if (kept)
            window.ReleaseDC(dc);
    }
}

TEST(WindowTest, ADCThatOutlivesItsWindowIsReleasedAllTheSame) {
    CWnd window;
    ASSERT_TRUE(window.Create(nullptr, "Bar", WS_VISIBLE, CRect(0, 0, 40, 10), nullptr, 0));
    // Taken before DestroyWindow, because ReleaseDC still has to name the window afterwards.
    const HWND handle = window.GetSafeHwnd();
    HDC dc = ::GetDC(handle);
    window.DestroyWindow();
    EXPECT_EQ(::ReleaseDC(handle, dc), TRUE);
}

TEST(WindowTest, ScreenDCDrawsNothingButAnswers) {
    HDC screen = GetDC(nullptr);
    CDC* dc = CDC::FromHandle(screen);
    dc->FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
    EXPECT_EQ(dc->GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 96);
    ReleaseDC(nullptr, screen);
}

TEST(WindowTest, WaitAndArrowCursors) {
    GuiApplication::Ensure();
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(wait, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(wait, arrow);
    // A small integer cast to a string pointer is the Windows form of a resource number; one that
    // names no stock cursor gives null.
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<LPCTSTR>(1)), nullptr);
    const HCURSOR previous = SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(SetCursor(previous), wait);
    // Holds only if the arrow was in force before this test, so a test that sets another cursor
    // must put the old one back.
    EXPECT_EQ(GetCursor(), arrow);
}

} // namespace
