/*
 * Style bits for bars, and a class that adds showing, hiding and a visibility query to CWnd.
 */
#pragma once
// A bar docked on a frame (toolbar, status bar).

#include "platform/gui/CWnd.h"

constexpr DWORD CBRS_TOP = 0x1000;
constexpr DWORD CBRS_BOTTOM = 0x8000;
// Masks the alignment bits; CBRS_TOP and CBRS_BOTTOM both lie within it.
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    BOOL ShowWindow(int command);
    BOOL IsVisible() const { return IsWindowVisible(); }
    void EnableDocking(DWORD /*style*/) {}
};
