#pragma once
// A frame's toolbar, built from a toolbar resource; each button shows the tooltip part of its
// command's string and puts the prompt part in the status bar.

#include "platform/gui/CControlBar.h"

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP) {
        return CreateEx(parent, 0, style);
    }
    BOOL LoadToolBar(UINT resourceId);
    int GetCount() const;

private:
    // A window's general creation is the framework's: it stays hidden behind this class's own.
    using CWnd::Create;
};
