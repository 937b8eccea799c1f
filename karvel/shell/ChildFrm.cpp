/*
 * Keeps the frame's mark and title in step with the document's linked views. The document's
 * selection names one linked plan view and one linked cross-section view; marking a view clears
 * the other frames of its kind, and the title adds a slice or line name while the frame's view is
 * the linked one. The mark lies in the non-client area, so it is drawn through a window DC and
 * again after each default non-client paint.
 */
#include "karvel/shell/ChildFrm.h"

#include "karvel/shell/KVL.h"

#include "karvel/views/KVLPlanView.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/PrgFontSelection.h"

#include "karvel/doc/DocSelection.h"
#include "karvel/doc/DocView.h"
#include "karvel/doc/KVLDoc.h"

#include "platform/gui/CCreateContext.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CPaintDC.h"

#include <string>

namespace {

// Right edge of the mark's box in the caption.
constexpr int kMarkRight = 23;

// `doc` must not be null. Every kind other than plan is answered with the cross-section view.
bool GetLinkedView(CKVLDoc* doc, IDocView::EKind kind, CView*& out) {
    CDocSelection* selection = doc->GetSelection();
    return kind == IDocView::EKind::plan ? selection->GetPlanView(out) : selection->GetCrossSectionView(out);
}

} // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
ON_WM_NCPAINT()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) {
    m_pDocument = context ? dynamic_cast<CKVLDoc*>(context->m_pCurrentDoc) : nullptr;
    // The bars are the views' to show.
    EnableScrollBarCtrl(SB_BOTH, TRUE);
    ShowScrollBar(SB_BOTH, FALSE);
    return CMDIChildWnd::OnCreateClient(cs, context);
}

// Marking takes effect at once, while an unforced unmark can be refused. With `force` the given
// state is stored whatever the view or its document, even when either is missing.
void CChildFrame::SetViewMark(CView* view, BOOL mark, BOOL force) {
    auto* docView = dynamic_cast<IDocView*>(view);
    auto* doc = view ? dynamic_cast<CKVLDoc*>(view->GetDocument()) : nullptr;
    if (docView && doc) {
        const IDocView::EKind kind = docView->GetDocViewKind();
        if (mark) {
            m_marked = true;
            for (POSITION position = doc->GetFirstViewPosition(); position;) {
                CView* other = doc->GetNextView(position);
                auto* otherKind = dynamic_cast<IDocView*>(other);
                auto* frame = dynamic_cast<CChildFrame*>(other->GetParentFrame());
                // Forced, because the linked-view test could otherwise keep the other frame
                // marked. The call passes FALSE and so takes the unmarking branch, which visits no
                // further frames.
                if (other != view && otherKind && otherKind->GetDocViewKind() == kind && frame)
                    frame->SetViewMark(other, FALSE, TRUE);
            }
        } else {
            // The mark goes only when another view of this kind is linked. While this view is
            // still the linked one, or none is, the frame keeps its state.
            CView* linked = nullptr;
            if (GetLinkedView(doc, kind, linked) && linked != view)
                m_marked = false;
        }
    }
    if (force)
        m_marked = mark != FALSE;
    DrawViewMark();
}

// The left, top and bottom edges follow the system metrics; the right edge is fixed.
CRect CChildFrame::MarkBox() {
    return CRect(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME), kMarkRight,
                 GetSystemMetrics(SM_CYCAPTION));
}

void CChildFrame::DrawViewMark() {
    if (!m_hWnd || IsZoomed())
        return;
    CDC* dc = GetWindowDC();
    if (!dc)
        return;
    const CRect box = MarkBox();
    if (m_marked) {
        // The outline takes the box's outer pixel, so the fill is drawn one pixel further in to
        // leave it visible.
        dc->Rectangle(&box);
        CRect inside = box;
        inside.DeflateRect(1, 1);
        dc->FillSolidRect(&inside, kMarkedColour);
    } else {
        dc->FillSolidRect(&box, kUnmarkedColour);
    }
    CString number;
    number.Format("%d", m_pDocument ? m_pDocument->GetDocNumber() : 0);
    {
        // The inner block ends the font selection's lifetime before the DC it refers to is
        // released.
        CKVLApp* app = GetKVLApp();
        CPrgFontSelection font(dc, app ? app->GetPrgFont() : nullptr);
        const COLORREF oldColour = dc->SetTextColor(kNumberColour);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const CSize size = dc->GetTextExtent(number);
        // Centres the number: in a box from 4 to 23, a text 7 wide starts at 4 + (19 - 7) / 2 =
        // 10.
        dc->TextOut(box.left + (box.Width() - size.cx) / 2, box.top + (box.Height() - size.cy) / 2, number);
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColour);
    }
    ReleaseDC(dc);
}

void CChildFrame::OnNcPaint() {
    // The default painting draws the caption, so it must come first or it would cover the mark.
    Default();
    DrawViewMark();
}

void CChildFrame::OnPaint() {
    // Constructing the paint DC validates the update region; without it Windows would keep sending
    // WM_PAINT. The mark itself uses its own window DC.
    CPaintDC dc(this);
    DrawViewMark();
}

CView* CChildFrame::GetFrameView() const {
    if (CView* active = GetActiveView())
        return active;
    // Without a document the position starts null and the loop is skipped.
    for (POSITION position = m_pDocument ? m_pDocument->GetFirstViewPosition() : nullptr; position;) {
        CView* view = m_pDocument->GetNextView(position);
        if (view->GetParentFrame() == this)
            return view;
    }
    return nullptr;
}

CString CChildFrame::LinkedViewCaption(CDocument* doc) const {
    auto* kvlDoc = dynamic_cast<CKVLDoc*>(doc);
    auto* view = dynamic_cast<CKVLView*>(GetFrameView());
    if (!kvlDoc || !view)
        return CString();
    CView* linked = nullptr;
    const IDocView::EKind kind = view->GetDocViewKind();
    // A frame showing an unlinked view gets no suffix, even if a linked view of the same kind is
    // open elsewhere.
    if (!GetLinkedView(kvlDoc, kind, linked) || linked != view)
        return CString();
    if (kind == IDocView::EKind::crossSection)
        return " [" + view->GetLineName() + "]";
    auto* plan = dynamic_cast<CKVLPlanView*>(view);
    return plan ? " [" + plan->GetSliceCaption() + "]" : CString();
}

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle) {
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle(addToTitle);
    if (!(m_dwStyle & FWS_ADDTOTITLE) || !addToTitle)
        return;
    CDocument* doc = GetActiveDocument();
    if (!doc)
        doc = m_pDocument;
    std::string caption = doc ? doc->GetTitle().GetString() : m_strTitle.GetString();
    // The window number is added whole or not at all, before the view suffix, which may be cut
    // below.
    if (m_nWindow > 0) {
        const std::string number = ":" + std::to_string(m_nWindow);
        if (caption.size() + number.size() <= std::size_t(kMaxCaption))
            caption += number;
    }
    caption += LinkedViewCaption(doc).GetString();
    // Whatever the path and the caption, the title stays within the caption's length.
    if (caption.size() > std::size_t(kMaxCaption)) {
        // `end` is the first byte to drop. If it continues a UTF-8 character, the cut moves back
        // to that character's lead byte: one occupying bytes 514 to 516 is dropped whole, leaving
        // 514 bytes.
        std::size_t end = std::size_t(kMaxCaption);
        while (end > 0 && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80)
            --end; // never half a character
        caption.resize(end);
    }
    const CString title(caption.c_str());
    if (title != GetWindowTextString())
        SetWindowText(title);
}
