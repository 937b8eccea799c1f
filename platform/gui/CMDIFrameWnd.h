#pragma once
// The main window of a multiple-document program: an MDI area holding child frames, with
// tile, cascade and arrange; commands go to the active child (its view and document) first.

#include "platform/gui/CFrameWnd.h"

class CMDIChildWnd;

constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr int MDITILE_VERTICAL = 0;
constexpr int MDITILE_HORIZONTAL = 1;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    // MDITILE_HORIZONTAL: children one above the other; MDITILE_VERTICAL: side by side.
    void MDITile(int how = MDITILE_VERTICAL);
    void MDICascade();
    // Minimised children line up along the bottom.
    void MDIIconArrange();
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    BOOL CreateFrameWidget(CWnd* parent, LPCTSTR title) override;
    void OnWindowCommand(UINT id);
    void OnUpdateWindowCommand(CCmdUI* ui);
    // The active child changed: views are told, the menu follows the child's document kind.
    void OnChildActivated(CMDIChildWnd* child);

    CMDIChildWnd* m_pLastActive = nullptr;
    UINT m_nShownMenu = 0;
    DECLARE_MESSAGE_MAP()
};
