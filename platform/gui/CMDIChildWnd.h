#pragma once
// A child frame in the MDI area of the main window. It has standard scroll bars, which send
// WM_HSCROLL / WM_VSCROLL to its view, and a caption area that its window DC draws on.

#include "platform/gui/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy() { DestroyWindow(); }
    void ActivateFrame(int cmdShow = -1) override;
    BOOL BringWindowToTop() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL CreateFrameWidget(CWnd* parent, LPCTSTR title) override;
};
