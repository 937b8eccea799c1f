#pragma once
// The framework's view: a child window of a frame that shows its document. Painting runs
// OnPrepareDC then OnDraw; the document's updates arrive in OnUpdate; commands try the view,
// then its document.

#include "platform/gui/CWnd.h"

class CDocument;
class CDC;
struct CPrintInfo;

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT ID_FILE_PRINT = 57607;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
    friend class CDocument;

public:
    CView() = default;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // Hint 0 to OnUpdate, with no sender.
    virtual void OnInitialUpdate();
    // Default: the whole window is invalidated.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);

    // Default: the print dialog (DoPreparePrinting).
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // Default: OnDraw.
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The print loop: the print dialog, then per page OnPrepareDC, StartPage, OnPrint, EndPage.
    void OnFilePrint();

protected:
    // The print dialog for the pages of info; TRUE with a printer DC when the user chose Print.
    BOOL DoPreparePrinting(CPrintInfo* info);
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    // Views belong to their window: deleted when it is destroyed.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;
    DECLARE_MESSAGE_MAP()
};
