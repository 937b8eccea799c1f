/*
 * Gives the rest of the GUI code the Windows vocabulary for messages: types, numeric codes,
 * packing helpers and the records passed by pointer. A message carries its details in wParam and
 * lParam, whose layout depends on the message, and the helpers here pack two 16-bit halves or take
 * them out again. Constants of different groups reuse the same numbers, so a value is meaningful
 * only together with its message or field. The functions at the end are only declared here.
 */
#pragma once
// Window messages, their parameters and the records that travel with them.

#include "platform/win/DesktopProvider.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// Each half keeps just its low 16 bits: lo -5 and hi 10 are stored as 0xFFFB and 0x000A.
// Coordinates outside the range of a SHORT do not survive the trip.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
constexpr int GET_X_LPARAM(LPARAM l) {
    // The cast to SHORT brings the sign back: 0xFFFB reads as -5, not 65531. Positions left of or
    // above the origin depend on it.
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(l)));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
    return static_cast<SHORT>(HIWORD(static_cast<DWORD>(l)));
}
constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM w) {
    // Signed for the same reason: a high word of 0xFF88 is -120, one notch towards the user.
    return static_cast<short>(HIWORD(static_cast<DWORD>(w)));
}
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM w) {
    // The wheel message shares wParam between the turn, in the high word, and the MK_ flags, in
    // the low word.
    return LOWORD(static_cast<DWORD>(w));
}
constexpr int WHEEL_DELTA = 120;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
// Numbers from here up are left by Windows to a program's own window classes, so private messages
// are counted from this base.
constexpr UINT WM_USER = 0x0400;
// The framework's own: a view's first update after its frame is made.
constexpr UINT WM_INITIALUPDATE = 0x0364;

// Mouse message key flags.
constexpr UINT MK_LBUTTON = 0x0001;
// The MK_ values are single bits that combine: the left button with Ctrl held is 0x0009. Test them
// with a mask, not for equality.
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Virtual keys beyond the modifiers.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
// The Page Up key; VK_NEXT is Page Down.
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F6 = 0x75;
constexpr int VK_F8 = 0x77;
// The numbered OEM keys stand for different characters on different keyboard layouts, unlike the
// plus, comma, minus and period keys.
constexpr int VK_OEM_1 = 0xBA;
constexpr int VK_OEM_PLUS = 0xBB;
constexpr int VK_OEM_COMMA = 0xBC;
constexpr int VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE;
constexpr int VK_OEM_2 = 0xBF;
constexpr int VK_OEM_4 = 0xDB;
constexpr int VK_OEM_6 = 0xDD;

// Size message kinds (wParam of WM_SIZE).
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Scroll bars and their codes.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
constexpr UINT SB_LINEUP = 0;
// Horizontal codes repeat the vertical values, so a handler knows the direction from WM_HSCROLL or
// WM_VSCROLL and not from the code.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
// Adds up to 0x17: SIF_DISABLENOSCROLL is left out because it asks for a behaviour and does not
// select a field.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize;
    // SIF_ bits that say which of the fields below take part in a call.
    UINT fMask;
    int nMin;
    // The range includes both ends. By the Windows convention the furthest position is nMax -
    // nPage + 1 when a page is set: with 0 to 99 and a page of 10 that is 90.
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;

// Mouse tracking.
constexpr DWORD TME_LEAVE = 0x00000002;
// The top bit, to be combined with the kind of tracking that is to be called off.
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
// These are bits to be combined: RDW_INVALIDATE with RDW_UPDATENOW, for instance, is 0x0101.
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_ALLCHILDREN = 0x0080;

// System metrics of window frames.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
int GetSystemMetrics(int index);

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// Posting queues the message and returns before it is handled, whereas SendMessage returns the
// handler's result, so only the latter suits a caller that needs an answer.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetCursorPos(LPPOINT point);
HWND WindowFromPoint(POINT point);
// Converts the caller's point in place, as ClientToScreen does; keep a copy if the old coordinates
// are still needed.
BOOL ScreenToClient(HWND window, LPPOINT point);
BOOL ClientToScreen(HWND window, LPPOINT point);
