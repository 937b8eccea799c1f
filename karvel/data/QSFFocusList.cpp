/*
 * Owns the selected lines as heap entries and compares them by project address. Adding and testing
 * both send their grid and line through FindLineAddress first, so stored and asked addresses have
 * the same form. Without data files from SetDocument nothing can be added and nothing counts as
 * selected.
 */
#include "karvel/data/QSFFocusList.h"

#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/CDocument.h"

CFocusEntryList::CFocusEntryList() : pen(PS_SOLID, 1, 0x0000FF) {}

CFocusEntryList::~CFocusEntryList() {
    DeleteFocusArray();
}

void CFocusEntryList::SetDocument(CDocument* owner, CQsfGprDataFiles* files) {
    document = owner;
    dataFiles = files;
}

bool CFocusEntryList::FindLineAddress(int& grid, int& line) const {
    if (dataFiles == nullptr || dataFiles->GetDataBlock() == nullptr)
        return false;
    // Takes both numbers by pointer, so the caller's copies are what gets rewritten; a result of
    // -1 or below means no such line.
    return dataFiles->GetDataBlock()->GetLineAddress(&line, nullptr, &grid, 2) > -1;
}

void CFocusEntryList::AddFocusEntry(int grid, int line, CView* sender, bool update) {
    KVL_TRACE();
    if (!FindLineAddress(grid, line))
        return;
    entries.Add(new CRowSelect{grid, line});
    if (update && document != nullptr)
        document->UpdateAllViews(sender, focusChangedHint, nullptr);
}

bool CFocusEntryList::IsSelected(int grid, int line) const {
    if (!FindLineAddress(grid, line))
        return false;
    for (int i = 0; i < entries.GetSize(); ++i) {
        if (entries[i]->grid == grid && entries[i]->line == line)
            return true;
    }
    return false;
}

void CFocusEntryList::DeleteFocusArray() {
    for (int i = 0; i < entries.GetSize(); ++i)
        delete entries[i];
    entries.RemoveAll();
}

void CFocusEntryList::SetPen(COLORREF colour, const int* style, const int* width) {
    LOGPEN logPen{};
    pen.GetLogPen(&logPen);
    penStyle = style != nullptr ? *style : PS_SOLID;
    logPen.lopnStyle = UINT(penStyle);
    logPen.lopnWidth = POINT{width != nullptr ? *width : 1, 0};
    logPen.lopnColor = colour;
    // The old handle goes before the new one is made, as a pen object holds only one.
    pen.DeleteObject();
    pen.CreatePenIndirect(&logPen);
}
