// The plan view's image files and printed pages: one per slice, each a copy of what the view
// shows once the slice is drawn; the view returns to its slice on every way out.

#include "karvel/views/KVLPlanView.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/ExportedFiles.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/views/ViewPrintJob.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"

#include <filesystem>
#include <memory>
#include <string>

// With "a.b/plan.png", slice 3 and a range of 0.5 to 0.75 in a unit written "m", the result is
// "a.b/plan_3[0_500 to 0_750 m].png". For "a.b/plan" the dot belongs to the folder, so the part
// goes at the end.
CString SliceFileName(const CString& fileName, int sliceNumber, const KTQ::S2DMeasure& range) {
    CString part;
    part.Format("_%d[%.3f to %.3f %s]", sliceNumber, range.x, range.y,
                KTQ::CMeasure::UnitToString(range.unit).c_str());
    // Done on the inserted part alone, so the dots of the path and its extension survive.
    part.Replace(".", "_");
    const std::string path = fileName.GetString();
    // The extension's dot: the last one after the last '/' or '\'.
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::size_t at = hasExtension ? dot : path.size();
    return CString((path.substr(0, at) + part.GetString() + path.substr(at)).c_str());
}

void CKVLPlanView::SaveArea(int mode, CString fileName, const char* mimeType, CDC* viewDC, int allSlices) {
    KVL_TRACE();
    // Both ways of exporting can move the current slice, so it is remembered first and selected
    // again through the document afterwards.
    const int remembered = m_currentSlice.slice;
    if (mode == 1)
        SaveSliceImages(fileName, mimeType, viewDC, allSlices != 0);
    else
        PrintSlices(fileName);
    SelectSlice(remembered, true);
    EnableWindow(TRUE);
}

void CKVLPlanView::SaveSliceImages(const CString& fileName, const char* mimeType, CDC* viewDC,
                                   bool allSlices) {
    const CProcessedLineMng* manager = GetDocument()->GetLineManager();
    // One picture of the current slice is also the fallback without a line manager. With an empty
    // slice list and all slices wanted, the loop does not run.
    const int count = allSlices && manager ? int(manager->m_sliceList.GetSize()) : 1;
    CExportedFiles written;
    for (int i = 0; i < count; ++i) {
        if (count != 1)
            SelectSlice(i, true);
        // GetCaptionRange leaves its argument alone when it fails, so the name then shows a range
        // of zeros.
        KTQ::S2DMeasure range(0.0, 0.0, KTQ::eMeter);
        GetCaptionRange(range);
        // Slice indices start at 0, the numbers in file names at 1.
        const CString name = SliceFileName(fileName, ClampCurrentSlice() + 1, range);
        // Declining to overwrite skips this slice only; the others are still offered.
        if (!AskOverwrite(this, name))
            continue;
        std::unique_ptr<KTQCBitmap> picture(CaptureView(viewDC));
        // No encoder for the name's type: nothing is written.
        if (!mimeType || !picture || picture->Save(name, mimeType, nullptr) < 0)
            AfxMessageBox("Error Saving File " + name, MB_OK | MB_ICONWARNING);
        else
            written.Add(name.GetString());
    }
    written.Show();
}

void CKVLPlanView::PrintSlices(const CString& documentName) {
    const CProcessedLineMng* manager = GetDocument()->GetLineManager();
    CViewPrintJob::SOptions options;
    options.documentName = documentName;
    options.flags =
        PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE | PD_CURRENTPAGE | PD_EXCLUSIONFLAGS;
    options.exclusions = PD_EXCL_COPIESANDCOLLATE;
    options.pageCount = manager ? int(manager->m_sliceList.GetSize()) : 1;
    // The current slice can be -1, which is no page.
    options.currentPage = std::max(m_currentSlice.slice, 0);
    // The job selects each page's slice through this callback, so the page is laid out from the
    // view's normal state.
    CViewPrintJob(this).Run(options, [this](int slice) { SelectSlice(slice, true); });
}
