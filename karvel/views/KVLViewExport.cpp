// The view base's image export and printing: the commands, the file dialog, the capture of what
// the view shows and the printed page header. Each view's SaveArea does the rest.

#include "karvel/views/KVLView.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/views/ViewPrintJob.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFileDialog.h"
#include "platform/gui/CFont.h"
#include "platform/gui/CPrintInfo.h"
#include "platform/gui/WinMessages.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <strings.h>

namespace {

// Pairs of label and pattern parted by "|", ended by "||". A type offered here needs its row in
// kImageTypes, or MimeTypeOf finds no encoder for it.
constexpr const char* kImageFilter =
    "BMP file|*.bmp|JPG file|*.jpg|GIF file |*.gif|PNG file |*.png|TIFF file |*.tif||";
constexpr const char* kSaveTitle = "Save File.  Slice Information will be appended to File name.";
constexpr int kHeaderPoints = 12;
constexpr int kHeaderWeight = 500;

struct SImageType {
    const char* extension;
    const char* mimeType;
};
// Each extension keeps its dot and is four characters long, the length that MimeTypeOf cuts from
// the path. A five-character entry such as ".jpeg" could not match.
constexpr SImageType kImageTypes[] = {{".bmp", "image/bmp"},
                                      {".jpg", "image/jpeg"},
                                      {".gif", "image/gif"},
                                      {".png", "image/png"},
                                      {".tif", "image/tiff"}};

// Whatever the letters' case; no encoder for anything else.
const char* MimeTypeOf(const std::string& path) {
    // A shorter path is compared whole, because size() - 4 is unsigned and would wrap. "a.JPG"
    // gives ".JPG" and image/jpeg; "a.jpeg" gives "jpeg" and null.
    const std::string last = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (const SImageType& type : kImageTypes)
        if (strcasecmp(last.c_str(), type.extension) == 0)
            return type.mimeType;
    return nullptr;
}

// The project file's name without its folder (split at the last '/' or '\') and its extension.
std::string DefaultImageName(const std::string& project) {
    const std::size_t slash = project.find_last_of("/\\");
    std::string name = slash == std::string::npos ? project : project.substr(slash + 1);
    // Only the last dot counts, and the folder is already gone, so a dot in a folder name does no
    // harm: "/data.d/site.v2.kvl" becomes "site.v2".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

// a x b / c, rounded.
int MulDiv(int a, int b, int c) {
    // The product is formed in double, so it cannot overflow int. c must not be 0.
    return int(std::lround(double(a) * b / c));
}

} // namespace

// Anything but Yes, a closed box included, counts as a refusal. The owner may be null.
bool AskOverwrite(CWnd* owner, const CString& path) {
    if (!std::filesystem::exists(path.GetString()))
        return true;
    CString question;
    question.Format("File '%s' Exists.\nDo you want to overwrite?", path.GetString());
    return MessageBox(owner ? owner->m_hWnd : nullptr, question, "Save As", MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

void CKVLView::ExportImage(int allSlices) {
    KVL_TRACE();
    const std::string name = DefaultImageName(GetDocument()->GetProjectFilePath().GetString());
    // FALSE makes it a save dialog, and "bmp" is added when the user types no extension. The flags
    // leave out the system's own overwrite prompt, so the question is left to AskOverwrite.
    CFileDialog dialog(FALSE, "bmp", name.c_str(), OFN_HIDEREADONLY, kImageFilter, this, 0, TRUE);
    // The structure keeps only the pointer, so the title must outlive DoModal; a constant literal
    // does.
    dialog.m_ofn.lpstrTitle = kSaveTitle;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const char* mimeType = MimeTypeOf(path.GetString());
    // A plan view is not asked here: the title announces slice information added to the name, so
    // the chosen path need not be the file that gets written.
    if (GetDocViewKind() != EKind::plan && !AskOverwrite(this, path))
        return;
    CDC* dc = GetDC();
    SaveArea(1, path, mimeType, dc, allSlices);
    ReleaseDC(dc);
}

// The caller owns the returned bitmap and must delete it.
KTQCBitmap* CKVLView::CaptureView(CDC* viewDC) {
    // RDW_UPDATENOW paints before the call returns. With invalidation alone the copy below would
    // take the old pixels, for instance those a closed dialog left behind.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    CRect client;
    GetClientRect(&client);
    auto* picture = new KTQCBitmap(client.Width(), client.Height(), m_hWnd);
    // CopyFromDC reports success with 0; the bitmap handle is checked as well, so a non-null
    // result has one.
    if (picture->CopyFromDC(&client, viewDC) != 0 || !picture->GetBitmap()) {
        delete picture;
        return nullptr;
    }
    return picture;
}

// Prints the date on the first row, the wrapped project path and caption below it, and the page
// count at the rectangle's bottom edge. The printer context stays the caller's, with its own font
// selected again at the end.
void CKVLView::DrawPageHeader(HDC printerDC, const RECT* rect, int totalPages, int pageNumber) {
    CDC dc;
    dc.Attach(printerDC);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    LOGFONTA record{};
    // Points are 1/72 inch: at 600 dpi, 12 points give 12 x 600 / 72 = 100, so lfHeight is -100.
    // The minus sign asks for the height of the characters, not of the cell.
    record.lfHeight = -MulDiv(kHeaderPoints, dc.GetDeviceCaps(LOGPIXELSY), 72);
    record.lfWeight = kHeaderWeight;
    CFont font;
    // When the font cannot be created, previous stays null and the text is printed in the font
    // already selected.
    CFont* previous = font.CreateFontIndirect(&record) ? dc.SelectObject(&font) : nullptr;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString date;
    date.Format("%4d/%2d/%2d  %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
    dc.TextOut(rect->left + 10, rect->top, date);
    const CString caption = GetDocument()->GetProjectFilePath() + " " + GetCaption();
    // Measured after the font is selected, as is the width in the wrapping callback; both would be
    // wrong for the printed text otherwise.
    const int h = dc.GetTextExtent(CString("Ag")).cy;
    const std::vector<CString> lines =
        WrapCaption(caption, rect->right - rect->left,
                    [&](const CString& text) { return int(dc.GetTextExtent(text).cx); });
    // Row 0 holds the date, so line i stands i + 1 heights down: with top 50 and h 100 the lines
    // start at 150, 250 and so on.
    for (std::size_t i = 0; i < lines.size(); ++i)
        dc.TextOut(rect->left + 10, rect->top + int(i + 1) * h, lines[i]);
    CString page;
    page.Format("Page %d of %d", pageNumber, totalPages);
    dc.TextOut((rect->right - rect->left) / 2, rect->bottom, page);
    // The local font is destroyed on return and must not be selected in the context by then.
    if (previous)
        dc.SelectObject(previous);
    // Without this the destructor of the local CDC would delete the caller's printer context.
    dc.Detach();
}

void CKVLView::NoDefaultPrinter() {
    // The system's printer settings are the desktop's own business here: the message says where.
    AfxMessageBox("No Default Printer configured\nPlease add a printer in the control panel",
                  MB_OK | MB_ICONWARNING);
}

void CKVLView::OnViewExportCopyimagetoclipboard() {
    GetDocument()->SaveClientAreaToClipBoard(this, 0, 0);
}

void CKVLView::OnUpdateSaveAllSlices(CCmdUI* ui) {
    CView* plan = nullptr;
    // GetPlanView fills plan, so it has to run before the comparison; && keeps that order.
    ui->Enable(GetDocument() && GetDocument()->GetSelection()->GetPlanView(plan) && plan == this);
}

void CKVLView::OnViewExportPrintimage() {
    CDC* dc = GetDC();
    // Printing needs neither a file name nor an encoder, hence the empty string and the null type.
    SaveArea(0, CString(), nullptr, dc, 0);
    ReleaseDC(dc);
}
