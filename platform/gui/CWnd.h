#pragma once
// The framework's window. Each window keeps a backing store, so a DC of the window works outside
// painting and what is shown is exactly what was drawn. Messages reach the window's message map
// through WindowProc; commands go on through OnCmdMsg.

#include "platform/gui/CCmdTarget.h"
#include "platform/gui/GdiTypes.h"
#include "platform/gui/WinMessages.h"
#include "platform/win/CPoint.h"
#include "platform/win/CRect.h"
#include "platform/win/CString.h"

#include <memory>

class CDC;
class CFont;
class CFrameWnd;
class CScrollBar;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;

struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct HDROP__;
using HDROP = HDROP__*;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // rect: the client area, in the parent's client coordinates for a child window.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    virtual BOOL DestroyWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    static CWnd* FromHandle(HWND window);
    UINT GetDlgCtrlID() const;

    CWnd* GetParent() const;
    // The nearest frame window above this one (not this one).
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;

    // The font the window shows its text in; valid while the window lives.
    CFont* GetFont() const;

    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    CString GetWindowTextString() const;

    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL ShowWindow(int command);
    // Raises the window above its siblings; an MDI child also becomes the active one.
    virtual BOOL BringWindowToTop();
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // The window holding the keyboard focus, or null.
    static CWnd* GetFocus();

    // Child controls by id.
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other radio buttons from `first` to `last`.
    void CheckRadioButton(int first, int last, int check);
    BOOL IsZoomed() const;
    BOOL IsIconic() const;
    void SetFocus();
    void ClientToScreen(LPPOINT point) const;
    void ScreenToClient(LPPOINT point) const;

    // Painting: an invalidated window is painted (WM_PAINT) when the event loop next runs,
    // or at once by UpdateWindow.
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_ERASE);
    CDC* GetDC();
    // A DC of the whole window, caption included.
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message being handled (its window is the one it was sent or posted to).
    static const MSG* GetCurrentMessage();
    // Offers msg to each window from target up to the top, stopping at the first that takes it.
    static BOOL WalkPreTranslateTree(HWND top, MSG* msg);
    virtual BOOL PreTranslateMessage(MSG* msg);

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    CWnd* SetCapture();
    static CWnd* GetCapture();

    void DragAcceptFiles(BOOL accept = TRUE);

    // The window's standard scroll bars (SB_HORZ, SB_VERT).
    BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    void EnableScrollBarCtrl(int bar, BOOL enable = TRUE);
    BOOL IsScrollBarVisible(int bar) const;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();

protected:
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called after the window is gone; windows that own themselves delete themselves here.
    virtual void PostNcDestroy() {}
    // For subclasses that bring their own toolkit widget: makes the record.
    HWND MakeHandle(CWnd* parent);
    // Sends WM_CREATE; FALSE (and the window destroyed) when a handler refused.
    BOOL FinishCreate(const CREATESTRUCT& cs);

    // The default handling of the current message, for handlers that end with it.
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnClose();

    UINT m_nID = 0;
    DECLARE_MESSAGE_MAP()

private:
    mutable std::shared_ptr<CFont> m_pFont;
};
