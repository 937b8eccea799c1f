// The cross-section view's image file and printed page: a copy of the line it shows, taken once
// the line is drawn again; the window comes back enabled and the busy steps balanced.

#include "karvel/views/KVLCrossSectionView.h"

#include "karvel/doc/ExportedFiles.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/views/ViewPrintJob.h"

#include "platform/gui/AfxMessageBox.h"

#include <memory>

void CKVLCrossSectionView::SaveArea(int mode, CString fileName, const char* mimeType, CDC* viewDC,
                                    int /*allSlices*/) {
    KVL_TRACE();
    BeginAppBusyStep();
    int range[4] = {};
    const int type = m_currentLine.lineType;
    GetPageRange(range, type);
    const int lineNumber = range[0];
    const int lineSet = type >= 0 && type < SLinePosition::kLineTypes ? m_currentLine.lineSetOfType[type] : 0;
    // The busy window must neither cover the view while its picture is taken nor sit over the
    // print dialog.
    EndAppBusySteps(1);
    bool saved = true;
    bool printed = false;
    if (mode == 1)
        saved = SaveLineImage(fileName, mimeType, viewDC);
    else
        printed = PrintLine(fileName, lineNumber, lineSet, type);
    BeginAppBusyStep();
    if (printed)
        ShowLine(lineNumber, lineSet, type);
    EnableWindow(TRUE);
    EndAppBusySteps(1);
    Invalidate(FALSE);
    if (!saved) {
        AfxMessageBox("Error Saving File", MB_OK | MB_ICONWARNING);
        return;
    }
    CExportedFiles written;
    if (mode == 1)
        written.Add(fileName.GetString());
    written.Show();
}

bool CKVLCrossSectionView::SaveLineImage(const CString& fileName, const char* mimeType, CDC* viewDC) {
    // No encoder for the name's type: nothing is written.
    if (!mimeType)
        return false;
    std::unique_ptr<KTQCBitmap> picture(CaptureView(viewDC));
    return picture && picture->Save(fileName, mimeType, nullptr) >= 0;
}

bool CKVLCrossSectionView::PrintLine(const CString& documentName, int lineNumber, int lineSet, int lineType) {
    CViewPrintJob::SOptions options;
    options.documentName = documentName;
    options.flags = PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE | PD_CURRENTPAGE |
                    PD_NOPAGENUMS | PD_NOSELECTION;
    options.pageCount = 1;
    options.currentPage = 0;
    return CViewPrintJob(this).Run(options, [&](int) { ShowLine(lineNumber, lineSet, lineType); });
}
