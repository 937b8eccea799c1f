/*
 * Ties a window to its document, draws it on screen and on paper, and passes on commands. OnCreate
 * registers the view with the document of the create context; PostNcDestroy takes it out again and
 * deletes the object. Painting and printing both end in OnDraw unless OnPrint is overridden.
 * During printing one CPrintInfo travels through the steps, and clearing its m_bContinuePrinting
 * ends the page loop.
 */
#include "platform/gui/CView.h"

#include "platform/gui/CCreateContext.h"
#include "platform/gui/CDocument.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CPaintDC.h"
#include "platform/gui/CPrintInfo.h"
#include "platform/gui/WinPrint.h"

#include <vector>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

int CView::OnCreate(LPCREATESTRUCT cs) {
    // The context is optional; without one the view is not added to a document here.
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    // The frame has to let go of its pointer now, because PostNcDestroy deletes this object later.
    if (frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
}

void CView::PostNcDestroy() {
    // Has to precede the delete, or the document would keep a dangling pointer. The delete also
    // means that views must be allocated with new.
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

// When painting, info is null and the page test does not apply.
void CView::OnPrepareDC(CDC* /*dc*/, CPrintInfo* info) {
    // Without a known last page only the first is printed.
    if (info && info->m_nMaxPage == 0xFFFF && info->m_nCurPage != 1)
        info->m_bContinuePrinting = FALSE;
}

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

BOOL CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

BOOL CView::DoPreparePrinting(CPrintInfo* info) {
    PRINTDLGEX& pd = info->m_pd;
    pd.hwndOwner = m_hWnd;
    // The limits are copied at this point, so an override of OnPreparePrinting sets them in info
    // before calling this.
    pd.nMinPage = info->m_nMinPage;
    pd.nMaxPage = info->m_nMaxPage;
    pd.nPageRanges = 0;
    // S_OK alone is not enough: PrintDlgEx also returns it when the user cancels, and
    // dwResultAction tells the two apart.
    if (PrintDlgEx(&pd) != S_OK || pd.dwResultAction != PD_RESULT_PRINT || !pd.hDC)
        return FALSE;
    return TRUE;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    if (!OnPreparePrinting(&info) || !info.m_pd.hDC)
        return;
    CDC dc;
    dc.Attach(info.m_pd.hDC);
    // The DC now belongs to dc; clearing the field leaves a single holder.
    info.m_pd.hDC = nullptr;
    dc.m_bPrinting = TRUE;
    OnBeginPrinting(&dc, &info);
    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (dc.StartDoc(title.GetString()) <= 0) {
        // Runs on failure too, so that OnBeginPrinting keeps its counterpart.
        OnEndPrinting(&dc, &info);
        return;
    }
    // Built after OnBeginPrinting, so a last page that an override sets there still bounds the
    // loop.
    std::vector<PRINTPAGERANGE> ranges;
    if (info.m_pd.Flags & PD_PAGENUMS)
        ranges.assign(info.m_ranges, info.m_ranges + info.m_pd.nPageRanges);
    else if (info.m_pd.Flags & PD_CURRENTPAGE)
        ranges.push_back(PRINTPAGERANGE{info.m_nCurPage, info.m_nCurPage});
    else
        ranges.push_back(PRINTPAGERANGE{info.m_nMinPage, info.m_nMaxPage});
    for (const PRINTPAGERANGE& range : ranges) {
        // Both ends are inclusive: 3 to 5 prints three pages. Once the flag is cleared, the
        // remaining ranges print nothing either.
        for (UINT page = range.nFromPage; page <= range.nToPage && info.m_bContinuePrinting; ++page) {
            info.m_nCurPage = page;
            OnPrepareDC(&dc, &info);
            // OnPrepareDC may have just refused this page; leaving before StartPage avoids an
            // empty sheet.
            if (!info.m_bContinuePrinting)
                break;
            dc.StartPage();
            // Set afresh for each page, so an OnPrint that shrinks the rectangle does not affect
            // the next one.
            info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            OnPrint(&dc, &info);
            dc.EndPage();
        }
    }
    dc.EndDoc();
    OnEndPrinting(&dc, &info);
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
