/*
 * Draws the project path and, on a second row, the grid index with its X and Y line counts; it
 * draws nothing when the document is no CKVLDoc or has no line manager.
 */
#include "karvel/shell/ProjectSummaryView.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "platform/gui/CDC.h"

IMPLEMENT_DYNCREATE(CProjectSummaryView, CView)

void CProjectSummaryView::OnDraw(CDC* dc) {
    const auto* doc = dynamic_cast<const CKVLDoc*>(GetDocument());
    const CProcessedLineMng* lines = doc ? doc->GetLineManager() : nullptr;
    if (!lines)
        return;
    CString text;
    text.Format("Grid %d: %d X lines, %d Y lines", lines->GetGridIndex(), lines->GetLineCount(eXLine),
                lines->GetLineCount(eYLine));
    dc->TextOut(10, 10, doc->m_projectPath);
    dc->TextOut(10, 30, text);
}
