/*
 * Carries out the print calls through two helpers: the current CommonDialogs provider answers
 * questions about printers, and a PrinterJob held by the device context does the printing.
 * PrintDlgEx turns the caller's structure into a request, runs the dialog and writes the answers
 * back, opening the DC itself when PD_RETURNDC is set. StartDoc, StartPage, EndPage and EndDoc
 * reach the job through the DC that CreateDC made, and report a missing job or a refusal as
 * SP_ERROR.
 */
#include "platform/gui/WinPrint.h"

#include "platform/gui/CommonDialogProvider.h"
#include "platform/gui/DeviceContextRecord.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/PrinterJob.h"

#include <algorithm>
#include <cstring>

namespace {

// Null both for a null handle and for a DC that has no printer job, so callers need just one test.
PrinterJob* JobOf(HDC dc) {
    return dc ? dc->printer.get() : nullptr;
}

DWORD ChoiceFlag(PrintDialogRequest::Choice choice) {
    switch (choice) {
    case PrintDialogRequest::Choice::Selection:
        return PD_SELECTION;
    case PrintDialogRequest::Choice::Pages:
        return PD_PAGENUMS;
    case PrintDialogRequest::Choice::CurrentPage:
        return PD_CURRENTPAGE;
    default:
        return PD_ALLPAGES;
    }
}

} // namespace

HRESULT PrintDlgEx(LPPRINTDLGEX pd) {
    if (!pd || pd->lStructSize != sizeof(PRINTDLGEX) || (pd->nMaxPageRanges > 0 && !pd->lpPageRanges))
        return E_INVALIDARG;
    PrintDialogRequest request;
    request.flags = pd->Flags;
    request.minPage = UINT(pd->nMinPage);
    request.maxPage = UINT(pd->nMaxPage);
    request.maxRanges = UINT(pd->nMaxPageRanges);
    request.landscape = pd->hDevMode && (pd->hDevMode->dmFields & DM_ORIENTATION) &&
                        pd->hDevMode->dmOrientation == DMORIENT_LANDSCAPE;
    request.owner = pd->hwndOwner;
    // Set before the dialog runs: a cancel also returns S_OK, so this field is what tells the
    // caller whether to print.
    pd->dwResultAction = PD_RESULT_CANCEL;
    if (CommonDialogs::Current().ChoosePrinter(request) != IDOK)
        return S_OK;
    // The old choice bits are cleared first, because PD_ALLPAGES is 0 and could not displace one
    // by itself.
    pd->Flags = (pd->Flags & ~(PD_SELECTION | PD_PAGENUMS | PD_CURRENTPAGE)) | ChoiceFlag(request.choice);
    // Ranges beyond the room the caller gave are dropped.
    pd->nPageRanges = DWORD(std::min<std::size_t>(request.ranges.size(), pd->nMaxPageRanges));
    std::copy_n(request.ranges.begin(), pd->nPageRanges, pd->lpPageRanges);
    if (pd->hDevMode) {
        pd->hDevMode->dmFields |= DM_ORIENTATION;
        pd->hDevMode->dmOrientation = request.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        std::strncpy(pd->hDevMode->dmDeviceName, request.printerName.c_str(),
                     sizeof pd->hDevMode->dmDeviceName - 1);
    }
    if (pd->Flags & PD_RETURNDC) {
        // Built from the request, so the chosen orientation counts even when the caller passed no
        // hDevMode.
        const DEVMODEA mode{
            {}, DM_ORIENTATION, short(request.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT), 1};
        pd->hDC = CreateDC(nullptr, request.printerName.c_str(),
                           request.outputFile.empty() ? nullptr : request.outputFile.c_str(), &mode);
    }
    pd->dwResultAction = PD_RESULT_PRINT;
    return S_OK;
}

BOOL GetDefaultPrinter(char* buffer, DWORD* size) {
    if (!size)
        return FALSE;
    const std::string name = CommonDialogs::Current().DefaultPrinter();
    if (name.empty()) {
        *size = 0;
        return FALSE;
    }
    // Must be decided before *size is overwritten with the size needed. A name of 5 characters
    // needs 6 bytes with its terminator; a smaller or null buffer gets FALSE and *size 6.
    const bool fits = buffer && *size > name.size();
    *size = DWORD(name.size() + 1);
    if (!fits)
        return FALSE;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return TRUE;
}

HDC CreateDC(LPCSTR /*driver*/, LPCSTR device, LPCSTR output, const DEVMODEA* mode) {
    GuiApplication::Ensure();
    // The orientation counts only when dmFields marks it as set; a null mode means portrait.
    const bool landscape =
        mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
    auto job = std::make_shared<PrinterJob>(device ? device : "", output ? output : "", landscape);
    auto* dc = new HDC__;
    // The DC shares ownership of the job, which keeps it alive after this function returns.
    dc->printer = job;
    dc->windowStore = job->page;
    return dc;
}

int StartDoc(HDC dc, const DOCINFOA* info) {
    PrinterJob* job = JobOf(dc);
    const char* name = info && info->lpszDocName ? info->lpszDocName : "";
    return job && job->StartDoc(name) ? 1 : SP_ERROR;
}

int StartPage(HDC dc) {
    PrinterJob* job = JobOf(dc);
    return job && job->StartPage() ? 1 : SP_ERROR;
}

int EndPage(HDC dc) {
    PrinterJob* job = JobOf(dc);
    return job && job->EndPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
    PrinterJob* job = JobOf(dc);
    return job && job->EndDoc() ? 1 : SP_ERROR;
}
