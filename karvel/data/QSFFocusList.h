#pragma once

#include "platform/gui/CPen.h"
#include "platform/gui/WinMessages.h"
#include "platform/win/CArray.h"

class CDocument;
class CQsfGprDataFiles;
class CView;

// The document's selected (focus) lines, each by its project address, and the pen the plan
// view draws them in. Only the user-interface thread uses it.
class CFocusEntryList {
public:
    // A selected line: its grid and its index among all lines of that grid.
    struct CRowSelect {
        int grid = 0;
        int line = 0;
    };

    // The hint that the views receive when a line was added.
    static constexpr LPARAM focusChangedHint = 7737;

    CFocusEntryList();
    CFocusEntryList(const CFocusEntryList&) = delete;
    CFocusEntryList& operator=(const CFocusEntryList&) = delete;
    ~CFocusEntryList();

    void SetDocument(CDocument* owner, CQsfGprDataFiles* files);
    // Appends the line (duplicates are kept) when the project has it; with update, every view
    // of the document but the sender gets the focus hint.
    void AddFocusEntry(int grid, int line, CView* sender, bool update);
    bool IsSelected(int grid, int line) const;
    // Empties the list without telling the views.
    void DeleteFocusArray();
    // A pen of that colour, of the style and width given (solid and 1 when not).
    void SetPen(COLORREF colour, const int* style, const int* width);
    CPen* GetPen() { return &pen; }

    int penStyle = PS_SOLID;
    CArray<CRowSelect*> entries;
    CDocument* document = nullptr;
    CQsfGprDataFiles* dataFiles = nullptr;
    CPen pen;

private:
    // Rewrites grid and line into the project's address of the line; false when there is none.
    bool FindLineAddress(int& grid, int& line) const;
};
