// The document's slice and volume exports: the dialogs and the dispatch to the writers of the
// slice builder, and the clipboard copy of a window.

#include "karvel/doc/KVLDoc.h"

#include "karvel/data/EarlierVolumes.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/ReplacingStream.h"
#include "karvel/data/Slice.h"
#include "karvel/data/WriteFailure.h"
#include "karvel/doc/ExportFileName.h"
#include "karvel/doc/ExportedFiles.h"
#include "karvel/doc/PlanViewExport.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFileDialog.h"
#include "platform/gui/CView.h"
#include "platform/gui/Clipboard.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr int kSurferGrid = 0;
constexpr int kSliceTable = 1;
// The grid and table names take the slice's number and range; a KMZ archive keeps the name.
constexpr const char* kCurrentSliceTitle =
    "Export current slice.  Slice Information will be appended to .grd and .csv file names.";
constexpr const char* kAllSlicesTitle =
    "Export slices.  Slice Information will be appended to .grd and .csv file names.";
constexpr const char* kSliceFilter =
    "Google Earth (*.kmz)|*.kmz|Surfer ASCII grid (*.grd)|*.grd|Comma Separated Values (*.csv)|*.csv||";
constexpr const char* kVolumeFilter = "Voxler HDF file (*.hdf)|*.hdf|XYZ-Amplitude pairs (*.csv)|*.csv||";

// One slice into one file; the slice the file is named for is computed first. A slice that
// cannot be computed leaves its file empty. False, with the message, when the file cannot be
// written: an earlier file of the name stays as it was and nothing new is left.
bool WriteSliceFile(CSlice& slice, const char* file, int k, int format) {
    slice.SetCurrentSlice(k);
    CReplacingStream stream(file);
    std::ofstream& out = stream.Out();
    if (out && format == kSurferGrid) {
        slice.WriteSurferGrid(out);
    } else if (out && slice.CalculateSliceCDP()) {
        double cellX = 0.0, cellY = 0.0, step = 0.0;
        out << static_cast<const char*>(slice.GetCsvHeader(&cellX, &cellY, &step, 1));
        slice.WriteCsvRows(out, cellX, cellY, slice.GetSliceMiddle(k));
    }
    if (stream.Finish())
        return true;
    // Ended first: the busy window would cover the message.
    EndAppBusySteps(1);
    // Named: the file's name is the chosen one with the slice's range appended.
    AfxMessageBox(CWriteFailure::Text(file, stream.Error()).c_str());
    return false;
}

// A name of no type this export writes would otherwise write nothing without a word.
void UnknownExportType(const CString& path, const char* types) {
    AfxMessageBox(
        (std::string("'") + path.GetString() + "' was not written: name the file " + types + ".").c_str(),
        MB_ICONEXCLAMATION);
}

} // namespace

IPlanViewExport* CKVLDoc::GetExportPlanView() {
    CView* view = nullptr;
    return GetSelection()->GetPlanView(view) ? dynamic_cast<IPlanViewExport*>(view) : nullptr;
}

bool CKVLDoc::HasSliceImage() {
    IPlanViewExport* plan = GetExportPlanView();
    return plan && plan->GetSliceImage();
}

void CKVLDoc::OnUpdateExport3D(CCmdUI* ui) {
    ui->Enable(HasSliceImage());
}

void CKVLDoc::OnUpdateExportAllSlices(CCmdUI* ui) {
    ui->Enable(HasSliceImage());
}

void CKVLDoc::OnUpdateExportCurrentSlice(CCmdUI* ui) {
    ui->Enable(HasSliceImage());
}

void CKVLDoc::OnExportCurrentSlice() {
    ExportSliceData(true);
}

void CKVLDoc::OnExportAllSlices() {
    ExportSliceData(false);
}

void CKVLDoc::ExportSliceData(bool currentOnly) {
    KVL_TRACE();
    IPlanViewExport* plan = GetExportPlanView();
    if (!plan || !plan->GetSliceImage() || !GetSlice())
        return;
    const CExportFileName project(GetProjectFilePath().GetString());
    CFileDialog dialog(FALSE, "kmz", project.Title().c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kSliceFilter);
    dialog.m_ofn.lpstrTitle = currentOnly ? kCurrentSliceTitle : kAllSlicesTitle;
    const std::string folder = project.Folder();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CExportFileName chosen(path.GetString());
    if (chosen.IsOfType("kmz")) {
        ExportKMZ(path, currentOnly);
        return;
    }
    if (!chosen.IsOfType("grd") && !chosen.IsOfType("csv")) {
        UnknownExportType(path, ".kmz, .grd or .csv");
        return;
    }
    BeginAppBusyStep();
    CExportedFiles written;
    ExportSlicesToFiles(path, currentOnly, chosen.IsOfType("grd") ? kSurferGrid : kSliceTable, &written);
    EndAppBusySteps(1);
    written.Show();
}

bool CKVLDoc::ExportSlicesToFiles(const char* path, bool currentOnly, int format, CExportedFiles* files) {
    KVL_TRACE();
    CSlice* slice = GetSlice();
    CProcessedLineMng* lines = GetLineManager();
    IPlanViewExport* plan = GetExportPlanView();
    if (!slice || !lines || (!currentOnly && !plan))
        return false;
    const int current = GetCurrentSlice(false);
    const int count = lines->m_sliceList.GetSize();
    if (currentOnly && (current < 0 || current >= count))
        return false;
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        const int k = currentOnly ? current : i;
        if (!currentOnly)
            plan->SelectSlice(i, true);
        const KTQ::CStr file = MakeSliceExportFileName(path, k, format);
        written = WriteSliceFile(*slice, file, k, format);
        if (written && files)
            files->Add(static_cast<const char*>(file));
        if (currentOnly)
            break;
    }
    if (!currentOnly && current >= 0)
        plan->SelectSlice(current, true);
    slice->SetCurrentSlice(current);
    return written;
}

KTQ::CStr CKVLDoc::MakeSliceExportFileName(const char* path, int slice, int format) {
    const KTQ::S2DMeasure range = GetSliceExportRange(slice);
    KTQ::CStr part;
    part.Format("_%d[%.3f to %.3f %s]", slice + 1, range.x, range.y,
                KTQ::CMeasure::UnitToString(range.unit).c_str());
    const CExportFileName chosen(path);
    const char* type = format == kSurferGrid ? "grd" : "csv";
    // The extension as the user typed it, as the image exports keep it.
    const std::string extension = chosen.IsOfType(type) ? chosen.Extension() : type;
    const std::string name = chosen.SliceFileName(static_cast<const char*>(part), ("." + extension).c_str());
    return KTQ::CStr(name);
}

KTQ::S2DMeasure CKVLDoc::GetSliceExportRange(int slice) {
    const CProcessedGridLine::SSliceInfo& info = GetLineManager()->m_sliceList[slice];
    if (GetProcessParams()->SliceByTime)
        return info.timeRange;
    KTQ::S2DMeasure depth = info.depthRange;
    ConvertToDisplayUnit(depth);
    return depth;
}

void CKVLDoc::OnExportVoxler() {
    KVL_TRACE();
    CSlice* slice = GetSlice();
    if (!slice)
        return;
    const CExportFileName project(GetProjectFilePath().GetString());
    std::string name = project.Title() + " - ";
    KTQ::CQsfDataBlockInterface::SGridInfo grid;
    if (KTQ::CQsfDataBlockInterface_V110* block = m_QsfGprDataFiles.GetDataBlock())
        if (block->GetGridInfo(&grid, GetGridIndex()))
            name += grid.name.GetString();
    CFileDialog dialog(FALSE, "hdf", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kVolumeFilter);
    const std::string folder = project.Folder();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const CExportFileName chosen(path.GetString());
    if (!chosen.IsOfType("csv") && !chosen.IsOfType("hdf")) {
        UnknownExportType(path, ".hdf or .csv");
        return;
    }
    // An earlier volume that a stopped export left aside in the folder goes back first.
    const std::string kept =
        CEarlierVolumes::PutBack(std::filesystem::absolute(path.GetString()).parent_path());
    if (!kept.empty())
        AfxMessageBox(kept.c_str(), MB_ICONINFORMATION);
    BeginAppBusyStep();
    const int current = GetCurrentSlice(false);
    const bool written = chosen.IsOfType("csv") ? slice->ExportSlices(path) : slice->ExportSlicesToHDF(path);
    // The builder went through every slice; it holds the user's slice again.
    slice->SetCurrentSlice(current);
    if (current >= 0)
        slice->CalculateSliceCDP();
    EndAppBusySteps(1);
    CExportedFiles files;
    if (written)
        files.Add(path.GetString());
    files.Show();
}

void CKVLDoc::SaveClientAreaToClipBoard(CWnd* window, int rightMargin, int bottomMargin) {
    KVL_TRACE();
    CRect rect;
    window->GetClientRect(&rect);
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    rect.right -= rightMargin;
    rect.bottom -= bottomMargin;
    rect.NormalizeRect();
    if (rect.IsRectEmpty() || rect.IsRectNull())
        return;
    CDC* windowDC = window->GetDC();
    CDC memory;
    CBitmap bitmap;
    const bool made = memory.CreateCompatibleDC(windowDC) &&
                      bitmap.CreateCompatibleBitmap(windowDC, rect.Width(), rect.Height());
    if (made) {
        CBitmap* previous = memory.SelectObject(&bitmap);
        memory.BitBlt(0, 0, rect.Width(), rect.Height(), windowDC, rect.left, rect.top, SRCCOPY);
        memory.SelectObject(previous);
    }
    window->ReleaseDC(windowDC);
    if (!made || !OpenClipboard(window->GetSafeHwnd()))
        return;
    EmptyClipboard();
    // The clipboard keeps a copy; the bitmap here is freed with its object.
    SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle());
    CloseClipboard();
}
