/*
 * Finds the linked views by walking the document's own view list, so a remembered view that is
 * gone is only compared as a pointer and never used.
 */
#include "karvel/doc/DocSelection.h"

#include "karvel/doc/KVLDoc.h"

#include "platform/gui/CView.h"

CDocSelection::CDocSelection() {
    m_line.Clear();
    m_slice.Clear();
}

bool CDocSelection::GetPlanView(CView*& out) {
    return GetLinkedView(IDocView::EKind::plan, m_pPlanView, out);
}

bool CDocSelection::GetCrossSectionView(CView*& out) {
    return GetLinkedView(IDocView::EKind::crossSection, m_pCrossSectionView, out);
}

bool CDocSelection::GetLinkedView(IDocView::EKind kind, CView*& cached, CView*& out) {
    if (!m_pDoc)
        return false;
    out = nullptr;
    POSITION position = m_pDoc->GetFirstViewPosition();
    while (position) {
        CView* view = m_pDoc->GetNextView(position);
        if (view == cached) {
            // The cached view wins even if an earlier view of the same kind was already noted in
            // `out`.
            out = view;
            return true;
        }
        const auto* docView = dynamic_cast<const IDocView*>(view);
        if (!out && docView && docView->GetDocViewKind() == kind)
            out = view;
    }
    // The cached view is gone (or was never set): the first one of the kind takes its place.
    cached = out;
    return out != nullptr;
}
