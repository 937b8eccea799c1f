#pragma once
// One print job of a view: the default printer, the print dialog in landscape, a page per entry
// of the page list with the view's captured picture fitted into 30 mm margins under a header of
// date, project path, view caption and page number. The view stays disabled and the busy
// indicator balanced on every way out.

#include "platform/gui/GdiplusTypes.h"
#include "platform/gui/WinPrint.h"
#include "platform/win/CString.h"

#include <functional>
#include <vector>

class CKVLView;

// Where a page's picture and header go, in printer pixels; every conversion truncates.
struct SPrintPageGeometry {
    Gdiplus::Rect picture; // 30 mm margins
    RECT header{0, 0, 0, 0};
};
SPrintPageGeometry GetPrintPageGeometry(int widthMm, int heightMm, int dpiX, int dpiY);

// The caption wrapped to the width: each line the longest beginning narrower than the width,
// but at least one character, so that a width below one character still ends.
std::vector<CString> WrapCaption(const CString& caption, int width,
                                 const std::function<int(const CString&)>& measure);

// The print dialog's page choice as the slices (0-based) to print, in the order given.
std::vector<int> PrintedPages(const PRINTDLGEX& dialog, int currentPage, int pageCount);

class CViewPrintJob {
public:
    struct SOptions {
        CString documentName;
        DWORD flags = 0;
        DWORD exclusions = 0;
        int pageCount = 1;
        int currentPage = 0; // 0-based
    };
    // Makes the page's content current in the view before it is captured.
    using ShowPage = std::function<void(int page)>;

    explicit CViewPrintJob(CKVLView* view) : m_pView(view) {}

    // Runs the whole job; false when nothing was printed.
    bool Run(const SOptions& options, const ShowPage& showPage);

private:
    // False when the printer does not start the document.
    bool PrintPages(HDC printer, const std::vector<int>& pages, const CString& documentName,
                    const ShowPage& showPage);

    CKVLView* m_pView;
};
