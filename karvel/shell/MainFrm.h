#pragma once
// The program's MDI main window: toolbar, status bar with the message pane and the general and
// GPS information panes, the commands that open more views of the active document, and the flag
// that tells the documents the program is closing.

#include "karvel/doc/DocMainFrame.h"
#include "karvel/views/StatusPanes.h"

#include "ktq_utils/CStr.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CStatusBar.h"
#include "platform/gui/CToolBar.h"

class CMultiDocTemplate;

class CMainFrame : public CMDIFrameWnd, public IStatusPanes, public IDocMainFrame {
    DECLARE_DYNAMIC(CMainFrame)
public:
    static constexpr UINT kOpenPlanViewCommand = 2306;
    static constexpr UINT ID_WINDOW_NEWPLAN = 32847;
    static constexpr UINT ID_WINDOW_NEWCROSS = 32793;
    static constexpr UINT ID_HELP_CONTACTINFO = 32848;
    static constexpr UINT ID_VIEW_TOOLBAR = 59392;
    static constexpr UINT ID_VIEW_STATUS_BAR = 59393;
    static constexpr const char* kContactCaption = "Korvane Contact Information";

    CMainFrame() = default;

    // Panes 1 and 2 take the width of their text (measured in the window's font) and lose their
    // border while empty.
    void SetPaneText(int pane, const char* text) override;
    void SetGeneralPaneText(const char* text) override;
    void SetGPSPaneText(const char* text) override;
    const char* GetGeneralPaneText() const override { return m_generalPaneText; }
    const char* GetGPSPaneText() const override { return m_gpsPaneText; }
    // Set once the main window is asked to close; never cleared.
    bool IsClosing() const override { return m_closing; }

    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CToolBar* GetToolBar() { return &m_wndToolBar; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnHelpContactinfo();
    void OnWindowNewcross();
    void OnWindowNewplan();
    // Both new-view commands: enabled while the active document has a grid.
    void OnUpdateNewView(CCmdUI* ui);
    void OnOpenPlanView();
    void OnUpdatePane(CCmdUI* ui);
    void OnViewToolbar();
    void OnViewStatusBar();
    void OnClose();

private:
    // A new view of the active child's document from the template, in a frame of its own;
    // nothing for a document without a grid.
    void OpenNewView(CMultiDocTemplate* docTemplate);
    void RelayoutAtPlacement();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    bool m_closing = false;
    KTQ::CStr m_generalPaneText;
    KTQ::CStr m_gpsPaneText;

    DECLARE_MESSAGE_MAP()
};
