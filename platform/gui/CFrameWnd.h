#pragma once
// The framework's frame window: holds the active view, routes commands (active view and its
// document, the frame, the application), translates its accelerator table and titles itself
// from its document.

#include "platform/gui/CWnd.h"

class CControlBar;
class CDocument;
class CView;
struct CCreateContext;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;

    // Makes the window with the resources of resourceId (title string, menu, accelerators).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: this one, or an MDI frame's active child.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int cmdShow = -1);
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR docName);
    // The message pane of the status bar.
    void SetMessageText(LPCTSTR text);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    virtual void RecalcLayout(BOOL notify = TRUE);
    void EnableDocking(DWORD /*style*/) {}
    void DockControlBar(CControlBar* /*bar*/) {}
    // The accelerator table's command for a key message, or 0.
    UINT FindAccelerator(const MSG& msg) const;
    // Sets the enabled and checked state of every menu item and toolbar button now.
    void UpdateCommandUI();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetResourceID() const { return m_nIDHelp; }

    int m_nWindow = 0; // window number of the document's frames, 0 when it has one
    DWORD m_dwStyle = 0;

protected:
    // Makes the frame's toolkit window; called by LoadFrame before WM_CREATE.
    virtual BOOL CreateFrameWidget(CWnd* parent, LPCTSTR title);
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = 0xE900);
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnDropFiles(HDROP drop);
    void OnDestroy();
    void PostNcDestroy() override;

    UINT m_nIDHelp = 0;
    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    DECLARE_MESSAGE_MAP()
};
