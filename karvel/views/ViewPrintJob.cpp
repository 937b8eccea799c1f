/*
 * Runs a print job from dialog to last page. Run fills in the dialog structures, turns the user's
 * choice into a list of slices and passes it with the printer DC to PrintPages, which shows,
 * captures and draws one slice at a time. Run owns the DC and the disabled state of the view; the
 * page loop only borrows both. The geometry, wrapping and page-list functions depend on their
 * arguments alone.
 */
#include "karvel/views/ViewPrintJob.h"

#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/KVLView.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CDC.h"
#include "platform/gui/Gdiplus.h"
#include "platform/gui/WinGdi.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMarginMm = 30.0;
constexpr double kHeaderLeftMm = 10.0;
constexpr double kHeaderTopMm = 15.0;
constexpr int kMaxPageRanges = 10;

} // namespace

// An A4 landscape area of 297 x 210 mm at 300 dpi gives 3507 x 2480 pixels and margins of 354, so
// the picture is 2799 x 1772 at (354, 354). The header then runs from (118, 177) to (3271, 2141).
SPrintPageGeometry GetPrintPageGeometry(int widthMm, int heightMm, int dpiX, int dpiY) {
    const int w = int(widthMm * dpiX / kMillimetresPerInch);
    const int h = int(heightMm * dpiY / kMillimetresPerInch);
    const int mx = int(dpiX / kMillimetresPerInch * kMarginMm);
    const int my = int(dpiY / kMillimetresPerInch * kMarginMm);
    SPrintPageGeometry g;
    g.picture = Gdiplus::Rect(mx, my, w - 2 * mx, h - 2 * my);
    g.header.left = LONG(kHeaderLeftMm * dpiX / kMillimetresPerInch);
    g.header.top = LONG(kHeaderTopMm * dpiY / kMillimetresPerInch);
    g.header.right = w - 2 * g.header.left;
    g.header.bottom = my + (h - 2 * my) + 15;
    return g;
}

std::vector<CString> WrapCaption(const CString& caption, int width,
                                 const std::function<int(const CString&)>& measure) {
    std::vector<CString> lines;
    CString remaining = caption;
    while (!remaining.IsEmpty()) {
        // A rest exactly as wide as the width fits whole, whereas a broken line must stay
        // narrower. With characters 10 wide and a width of 30, "abc" stays one line but "abcdef"
        // becomes "ab", "cd", "ef".
        if (measure(remaining) <= width) {
            lines.push_back(remaining);
            break;
        }
        int length = 1;
        while (length < remaining.GetLength() && measure(remaining.Left(length + 1)) < width)
            ++length;
        lines.push_back(remaining.Left(length));
        remaining.Delete(0, length);
    }
    return lines;
}

std::vector<int> PrintedPages(const PRINTDLGEX& dialog, int currentPage, int pageCount) {
    std::vector<int> pages;
    // The current-page flag is tested first and wins over ranges.
    if (dialog.Flags & PD_CURRENTPAGE) {
        pages.push_back(currentPage);
        return pages;
    }
    if ((dialog.Flags & (PD_PAGENUMS | PD_SELECTION)) && dialog.nPageRanges > 0) {
        // The dialog counts pages from 1, the list from 0. Pages outside the document are dropped:
        // the range 2 to 5 of 3 pages gives 1 and 2. Overlapping ranges repeat their pages, and
        // ranges wholly outside give an empty list.
        for (DWORD r = 0; r < dialog.nPageRanges; ++r)
            for (DWORD page = dialog.lpPageRanges[r].nFromPage; page <= dialog.lpPageRanges[r].nToPage;
                 ++page)
                if (page >= 1 && int(page) <= pageCount)
                    pages.push_back(int(page) - 1);
        return pages;
    }
    for (int page = 0; page < pageCount; ++page)
        pages.push_back(page);
    return pages;
}

bool CViewPrintJob::Run(const SOptions& options, const ShowPage& showPage) {
    m_pView->EnableWindow(FALSE);
    char printerName[256] = {};
    DWORD size = sizeof printerName;
    if (!GetDefaultPrinter(printerName, &size)) {
        m_pView->NoDefaultPrinter();
        m_pView->EnableWindow(TRUE);
        return false;
    }
    DEVMODEA mode{};
    // The device mode keeps the first 31 characters of the printer's name.
    const std::string device = std::string(printerName).substr(0, sizeof mode.dmDeviceName - 1);
    // The structure starts zeroed and at most 31 characters are copied, so the name stays
    // terminated for the warning further down.
    std::copy(device.begin(), device.end(), mode.dmDeviceName);
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    PRINTPAGERANGE ranges[kMaxPageRanges] = {};
    PRINTDLGEX dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_pView->m_hWnd;
    dialog.hDevMode = &mode;
    dialog.Flags = options.flags;
    dialog.ExclusionFlags = options.exclusions;
    dialog.nMaxPageRanges = kMaxPageRanges;
    dialog.lpPageRanges = ranges;
    dialog.nMinPage = 1;
    dialog.nMaxPage = DWORD(options.pageCount);
    dialog.nCopies = 1;
    dialog.nStartPage = START_PAGE_GENERAL;
    // S_OK only says that the dialog itself worked; the result action tells printing from
    // cancelling, and without a DC there is nothing to draw on.
    const bool chosen = PrintDlgEx(&dialog) == S_OK && dialog.dwResultAction == PD_RESULT_PRINT && dialog.hDC;
    bool printed = false;
    if (chosen) {
        BeginAppBusyStep();
        const std::vector<int> pages = PrintedPages(dialog, options.currentPage, options.pageCount);
        const bool started = PrintPages(dialog.hDC, pages, options.documentName, showPage);
        // Closes the step begun above. PrintPages ends and begins one step per page, so it returns
        // with the count it found.
        EndAppBusySteps(1);
        // A printer (or its file) that takes no document must not look like a printed one.
        if (!started)
            AfxMessageBox(CString("Unable to Open Printer ") + mode.dmDeviceName, MB_OK | MB_ICONWARNING);
        // An empty page list still opens and closes a document, but does not count as printed.
        printed = started && !pages.empty();
    }
    // The DC is released here for a cancelled dialog too, which is why PrintPages must detach it
    // and not delete it.
    if (dialog.hDC)
        DeleteDC(dialog.hDC);
    m_pView->EnableWindow(TRUE);
    return printed;
}

bool CViewPrintJob::PrintPages(HDC printer, const std::vector<int>& pages, const CString& documentName,
                               const ShowPage& showPage) {
    CDC dc;
    dc.Attach(printer);
    const SPrintPageGeometry geometry =
        GetPrintPageGeometry(dc.GetDeviceCaps(HORZSIZE), dc.GetDeviceCaps(VERTSIZE),
                             dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    Gdiplus::Graphics graphics(printer);
    const DOCINFOA info{int(sizeof(DOCINFOA)), documentName.GetString(), nullptr};
    if (dc.StartDoc(&info) <= 0) {
        // Without detaching, the CDC destructor would delete the printer DC that Run deletes
        // later.
        dc.Detach();
        return false;
    }
    const int total = int(pages.size());
    CDC* viewDC = m_pView->GetDC();
    for (int i = 0; i < total; ++i) {
        dc.StartPage();
        graphics.SetPageUnit(Gdiplus::UnitPixel);
        // The slice must be current before the capture below, which takes what the view shows.
        showPage(pages[std::size_t(i)]);
        // The busy window must not cover the view while its picture is taken.
        EndAppBusySteps(1);
        if (CCursor* cursor = m_pView->GetCursorObject()) {
            cursor->Draw(viewDC);
            cursor->Reset();
        }
        std::unique_ptr<KTQCBitmap> picture(m_pView->CaptureView(viewDC));
        Gdiplus::Rect area = geometry.picture;
        // A failed capture leaves the picture out; the page is still printed with its header.
        if (picture && picture->GetBitmap()) {
            const Gdiplus::Rect fitted = KTQCBitmap::FitRect(picture->GetBitmap()->GetWidth(),
                                                             picture->GetBitmap()->GetHeight(), area);
            graphics.DrawImage(picture->GetBitmap(), fitted);
        }
        picture.reset();
        // The header counts pages of this job, not slices: slices 4 and 7 are headed as 1 and 2 of
        // 2.
        m_pView->DrawPageHeader(printer, &geometry.header, total, i + 1);
        dc.EndPage();
        BeginAppBusyStep();
    }
    m_pView->ReleaseDC(viewDC);
    dc.EndDoc();
    dc.Detach();
    return true;
}
