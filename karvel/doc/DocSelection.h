#pragma once
// The document's record of where the user is: the current line and slice, and the plan and
// cross-section views that the document talks to (the views that were activated last).

#include "karvel/doc/LinePosition.h"
#include "karvel/doc/SliceSelection.h"

#include "karvel/doc/DocView.h"

class CKVLDoc;
class CView;

class CDocSelection {
public:
    // Both records zero, no views, no document.
    CDocSelection();
    CDocSelection(const CDocSelection&) = delete;
    CDocSelection& operator=(const CDocSelection&) = delete;

    // The linked view of the kind: the cached one while the document still has it, else the
    // first of the document's views of that kind, which becomes the cached one. False without
    // a document or without such a view.
    bool GetPlanView(CView*& out);
    bool GetCrossSectionView(CView*& out);
    void SetDocument(CKVLDoc* doc) { m_pDoc = doc; }
    void SetPlanView(CView* view) { m_pPlanView = view; }
    void SetCrossSectionView(CView* view) { m_pCrossSectionView = view; }

    SLinePosition m_line;
    SSliceSelection m_slice;

private:
    bool GetLinkedView(IDocView::EKind kind, CView*& cached, CView*& out);

    CView* m_pPlanView = nullptr;
    CView* m_pCrossSectionView = nullptr;
    CKVLDoc* m_pDoc = nullptr;
};
