#include "platform/gui/CView.h"

#include "platform/gui/CCreateContext.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CPaintDC.h"
#include "platform/gui/CPrintInfo.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

int CView::OnCreate(LPCREATESTRUCT cs) {
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
}

void CView::PostNcDestroy() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
    delete this;
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
    OnInitialUpdate();
    return 0;
}

void CView::OnPrepareDC(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView* /*deactiveView*/) {
    if (activate && activateView == this)
        SetFocus();
}

void CView::OnActivateFrame(UINT /*state*/, CFrameWnd* /*frame*/) {}

BOOL CView::OnPreparePrinting(CPrintInfo* /*info*/) {
    return TRUE;
}

void CView::OnBeginPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

void CView::OnPrint(CDC* dc, CPrintInfo* /*info*/) {
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*info*/) {}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A click makes the view (and its frame) the active one before the click is handled.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
        if (CFrameWnd* frame = GetParentFrame()) {
            frame->ActivateFrame();
            frame->SetActiveView(this);
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
