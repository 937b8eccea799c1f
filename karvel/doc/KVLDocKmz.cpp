// The KMZ export: the plan view's slice pictures laid over the survey on the globe, with the
// fiducials as placemarks and the collected lines as paths, packed into one archive.

#include "karvel/doc/KVLDoc.h"

#include "karvel/GPSINFO/CGPSDraw.h"
#include "karvel/GPSINFO/GPSUtils.h"
#include "karvel/GPSINFO/KmlText.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/WriteFailure.h"
#include "karvel/doc/ExportFileName.h"
#include "karvel/doc/ExportedFiles.h"
#include "karvel/doc/HelpErrorPrompt.h"
#include "karvel/doc/KmlWriter.h"
#include "karvel/doc/PlanViewExport.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/RegistryValues.h"
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ZipHandles.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CView.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/ShellExecute.h"
#include "platform/win/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr UINT kTitleString = 128;
constexpr const char* kNoGPSMessage =
    "Before you can export a kmz file, you need to \"Edit the current QSF file\"\n"
    "to establish a Local-Global coordinate relationship.\n";
constexpr const char* kViewerDomain = "earth.google.com";
constexpr const char* kViewerLink = "https://earth.google.com/";

// The folder the pictures and the KML document are made in first.
std::string TemporaryFolder() {
    // The error_code overload reports a missing temporary directory here instead of throwing.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : folder.string();
}

// The pictures and the KML document are made in a folder of their own: a user's files of the
// same names beside the archive stay untouched. Empty when none can be made.
std::string MakeWorkFolder() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real folder name afterwards. The slash added on return lets callers append file names
    // directly.
    std::string pattern = (std::filesystem::path(TemporaryFolder()) / "karvel-kmz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return std::string();
    return pattern + "/";
}

// Why the archive was not made: its own folder, or the temporary folder that the pictures and
// the KML document go into first.
std::string KmzFailure(const std::string& archive, int result, int error) {
    // These two results concern the archive's own path, so the reason is worded for it. For
    // kKmzWriteFailed the reason comes from error, the errno the caller saved.
    if (result == CKVLDoc::kKmzNoArchive || result == CKVLDoc::kKmzEntryFailed)
        return CWriteFailure::Text(archive, error);
    // Any other result is the error number of the KML document.
    const int cause = result == CKVLDoc::kKmzWriteFailed ? error : result;
    const std::string folder = TemporaryFolder();
    const std::string reason = CWriteFailure::Reason(folder + "/", cause);
    return std::string(CWriteFailure::kMessage) + "\n" + archive +
           "\nThe pictures could not be made in the temporary folder " + folder +
           (reason.empty() ? "." : ":\n" + reason);
}

// The picture shown by the plan view, turned so that its first row is the northern one.
bool SaveNorthUp(KTQCBitmap& image, const std::string& path) {
    Gdiplus::Bitmap* bitmap = image.GetBitmap();
    // This flips the plan view's own bitmap, not a copy. The second flip must run whatever Save
    // returned, or the view would go on showing its slice upside down.
    bitmap->RotateFlip(Gdiplus::RotateNoneFlipY);
    const int saved = image.Save(path.c_str(), "image/png", nullptr);
    bitmap->RotateFlip(Gdiplus::RotateNoneFlipY);
    // A result that is not negative does not suffice; the picture must also be on the disk.
    return saved >= 0 && std::filesystem::exists(path);
}

// The pictures, then the KML document, into a new archive; 0 or the export's failure code.
int PackKMZ(const char* archivePath, const char* kmlPath, const std::vector<KTQ::CStr>& picturePaths,
            int count) {
    // Once the archive is created, each way out must close the handle.
    KTQ::HZIP zip = KTQ::CreateZip(archivePath, nullptr);
    if (!zip)
        return CKVLDoc::kKmzNoArchive;
    for (int k = 0; k < count; ++k) {
        // Entries are numbered by their place in the list, not by slice. Exporting only slice 5
        // saves Plan_Map5.png in the work folder, but it is packed as PlanMap1.png.
        const std::string entry = "PlanMap" + std::to_string(k + 1) + ".png";
        if (KTQ::ZipAdd(zip, entry.c_str(), static_cast<const char*>(picturePaths[size_t(k)])) != KTQ::eZOk) {
            KTQ::CloseZipZ(zip);
            return CKVLDoc::kKmzEntryFailed;
        }
    }
    const std::string entry = CExportFileName(kmlPath).Title() + ".kml";
    if (KTQ::ZipAdd(zip, entry.c_str(), kmlPath) != KTQ::eZOk) {
        KTQ::CloseZipZ(zip);
        return CKVLDoc::kKmzEntryFailed;
    }
    // Closing can still fail after each entry went in, so its result decides whether the archive
    // counts as made.
    return KTQ::CloseZipZ(zip) == KTQ::eZOk ? 0 : CKVLDoc::kKmzEntryFailed;
}

void ReportViewerFailure(const char* archivePath) {
    CString error;
    GetSystemErrorText(error, false);
    const std::string detail = std::string(error.GetString()) + "\nUnable to open " + archivePath;
    const std::string explanation =
        std::string(
            "The above error was reported by the system.\n\nA KMZ reader is required to display the KMZ "
            "file.\nIf one is not installed on your system,  please install a KMZ reader or select below "
            "to connect to ") +
        kViewerDomain + " and retrieve their free KMZ Reader.";
    HelpErrorPrompt::Show("Unable to display KMZ file", detail.c_str(), explanation.c_str(), kViewerLink);
}

} // namespace

// Has the plan view draw each wanted slice, saves the pictures in a work folder, lets WriteKMZ lay
// them out and pack them, then removes the folder and reports the outcome. With currentOnly just
// the current slice is taken.
void CKVLDoc::ExportKMZ(CString fileName, bool currentOnly) {
    KVL_TRACE();
    IPlanViewExport* plan = GetExportPlanView();
    CProcessedLineMng* lines = GetLineManager();
    if (!plan || !lines)
        return;
    SKmlBox box;
    CGPSDraw* gpsDraw = plan->GetGPSDraw();
    // Refuses before a file is made when the survey cannot be placed on the globe. The box itself
    // is only a test here; WriteKMZ finds it again for the overlays.
    if (m_pLocalWorldSettings->Configuration.mode == 0 || !gpsDraw ||
        !CKmlWriter::FindBox(GetProcessParams()->DataLimit, *gpsDraw, &box)) {
        AfxMessageBox(kNoGPSMessage, MB_OK);
        return;
    }
    CString title = ResourceTable::LoadString(kTitleString);
    if (title.IsEmpty())
        title = "Karvel";
    const CExportFileName chosen(fileName.GetString());
    // A name that has an extension is kept as it is; "survey" becomes "survey.kmz".
    const std::string archive = chosen.HasExtension() ? fileName.GetString() : chosen.Base() + ".kmz";
    const std::string folder = MakeWorkFolder();
    if (folder.empty()) {
        // errno still holds the cause from MakeWorkFolder, so no other call may come between the
        // two.
        AfxMessageBox(KmzFailure(archive, kKmzWriteFailed, errno).c_str(), MB_ICONERROR);
        return;
    }
    const std::string kml = folder + CExportFileName(chosen.Base()).Title() + ".kml";

    BeginAppBusyStep();
    // Remembered before the loop, which selects one slice after another: it marks the current
    // slice's overlay and is selected again at the end.
    const int current = GetCurrentSlice(false);
    const int count = lines->m_sliceList.GetSize();
    std::vector<KTQ::CStr> pictures, names;
    int currentOverlay = -1;
    bool saved = true;
    int error = 0;
    for (int i = 0; i < count && saved; ++i) {
        const int k = currentOnly ? current : i;
        // With currentOnly and no current slice the loop ends without pictures, and WriteKMZ still
        // writes the fiducials and lines.
        if (k < 0)
            break;
        if (!currentOnly)
            plan->SelectSlice(i, true);
        // The picture is fetched right after this, so the view must paint now rather than when the
        // message loop gets to it.
        if (CView* view = dynamic_cast<CView*>(plan))
            view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        // A slice the view could not draw has no picture to lay out.
        KTQCBitmap* image = plan->GetSliceImage();
        if (image && image->GetBitmap()) {
            const std::string picture = folder + "Plan_Map" + std::to_string(k + 1) + ".png";
            saved = SaveNorthUp(*image, picture);
            error = saved ? 0 : errno;
            const KTQ::S2DMeasure range = GetSliceExportRange(k);
            KTQ::CStr name;
            name.Format("Slice %d %.3f-%.3f %s", k + 1, range.x, range.y,
                        KTQ::CMeasure::UnitToString(range.unit).c_str());
            // The overlay index counts saved pictures, not slices. If slice 1 had no picture, the
            // current slice 3 gets index 1, because only slice 2 stands before it. It must be read
            // before the name is added.
            if (k == current)
                currentOverlay = int(names.size());
            pictures.emplace_back(picture.c_str());
            names.push_back(name);
        }
        if (currentOnly)
            break;
    }
    // Puts back the slice the user was looking at.
    if (!currentOnly && current >= 0)
        plan->SelectSlice(current, true);
    // Starts as a failure: when a picture could not be saved, WriteKMZ is skipped and the errno
    // kept in the loop gives the reason.
    int result = kKmzWriteFailed;
    if (saved) {
        result = WriteKMZ(title, archive.c_str(), kml.c_str(), pictures, names, gpsDraw, int(pictures.size()),
                          currentOverlay);
        // Taken at once, because ending the busy step and removing the folder may change errno.
        error = errno;
    }
    EndAppBusySteps(1);
    std::error_code ignored;
    // Reached after success and failure alike. The archive is finished by now, so a folder that
    // cannot be removed does not change the outcome.
    std::filesystem::remove_all(folder, ignored);
    if (result == 0) {
        CExportedFiles written;
        written.Add(archive);
        written.Show();
        return;
    }
    if (result == kKmzBadPosition)
        AfxMessageBox(kNoGPSMessage, MB_OK);
    else
        AfxMessageBox(KmzFailure(archive, result, error).c_str(), MB_ICONERROR);
}

// Returns 0, one of the kKmz codes, or the errno of a KML document that could not be opened.
// gpsDraw must not be null, and count must not exceed the number of picture paths, which PackKMZ
// indexes unchecked.
int CKVLDoc::WriteKMZ(const char* title, const char* archivePath, const char* kmlPath,
                      std::vector<KTQ::CStr> picturePaths, std::vector<KTQ::CStr> overlayNames,
                      CGPSDraw* gpsDraw, int count, int currentSlice) {
    KVL_TRACE();
    FILE* kml = std::fopen(kmlPath, "wb");
    if (!kml)
        return errno ? errno : kKmzWriteFailed;
    if (!CKmlWriter::WriteDeclaration(kml)) {
        std::fclose(kml);
        return kKmzWriteFailed;
    }
    CKmlWriter::WriteStart(kml, title);
    bool positions = OutputFidsToKML(kml, gpsDraw);
    // The call stands before the && so that the lines are written even when a fiducial had no
    // valid position; the other way round it would be skipped.
    positions = gpsDraw->GetGPSInfo()->OutputLinesToKML(kml, gpsDraw) && positions;
    // The data rectangle that the slice pictures cover.
    SKmlBox box;
    positions = CKmlWriter::FindBox(GetProcessParams()->DataLimit, *gpsDraw, &box) && positions;
    // Gives the overlays exactly count names: missing ones become empty, surplus ones are dropped.
    overlayNames.resize(size_t(count));
    CKmlWriter::WriteOverlays(kml, overlayNames, currentSlice, box);
    CKmlWriter::WriteEnd(kml);
    // The stream's error flag gathers failures from the writes above. It is read before fclose,
    // which must run in either case and can itself fail while flushing.
    const bool written = !std::ferror(kml);
    if (std::fclose(kml) != 0 || !written)
        return kKmzWriteFailed;
    // Tested before the archive is begun, so a position that cannot be placed leaves an earlier
    // archive alone.
    if (!positions)
        return kKmzBadPosition;

    // The archive is made beside under a name of its own and replaces an earlier one only once
    // it is complete: a failure leaves the earlier archive as it was.
    AtomicFile part(archivePath);
    if (part.Error())
        return kKmzNoArchive;
    const int packed = PackKMZ(part.Path().c_str(), kmlPath, picturePaths, count);
    if (packed != 0)
        return packed;
    if (part.Commit() != 0)
        return kKmzNoArchive;

    const std::string folder = CExportFileName(CExportFileName(archivePath).Base()).Folder();
    const auto opened = reinterpret_cast<std::intptr_t>(ShellExecute(
        nullptr, "open", archivePath, nullptr, folder.empty() ? nullptr : folder.c_str(), SW_SHOWMAXIMIZED));
    // ShellExecute reports an error by a value of 32 or less. The archive is already in place, so
    // a viewer that does not start still counts as a successful export.
    if (opened <= 32) {
        // Ended first: the busy window would cover the dialog.
        EndAppBusySteps(1);
        ReportViewerFailure(archivePath);
    }
    return 0;
}

// Returns false when at least one fiducial has no valid latitude and longitude; that one is left
// out and the rest are still written. Without a data block there is nothing to place, which is no
// failure.
bool CKVLDoc::OutputFidsToKML(FILE* kml, CGPSDraw* gpsDraw) {
    KVL_TRACE();
    KTQ::CQsfDataBlockInterface_V110* block = m_QsfGprDataFiles.GetDataBlock();
    if (!block)
        return true;
    const int model = m_GPSInfo.GetConversionModel();
    bool folder = false;
    bool valid = true;
    const int lineCount = block->GetLineCount(-1, -1);
    for (int l = 0; l < lineCount; ++l) {
        KTQ::CQsfDataBlockInterface::SLineInfo line;
        if (!block->GetLineInfo(&line, l, -1, -1, 1))
            continue;
        const int files = block->GetFileCount(line.line, line.grid, -1, 1);
        for (int f = 0; f < files; ++f) {
            KTQ::CQsfDataBlockInterface::SFileInfo file;
            if (!block->GetFileInfo(&file, f, line.line, -1, line.grid, 1) ||
                !KTQ::CQsfDataBlockInterface_V110::IsGPRData(file.type))
                continue;
            // A file without positions places none of its fiducials.
            if (file.positionCount < 1 || !file.positions)
                continue;
            const auto& last = file.positions[file.positionCount - 1];
            KTQ::CQsfDataBlock_V110::CDataFile::SFidComment comment;
            // No count is asked for: the loop ends at the first index that yields no comment.
            for (int j = 0; block->GetFidComment(&comment, line.grid, line.line, f, j, -1, 0); ++j) {
                // A fiducial knows only its place along the line, taken as metres; the other
                // coordinate comes from the file's last position. On an X line whose last y is 5
                // m, a fiducial at 2.5 lands at (2.5, 5); on other lines the roles are swapped.
                const bool xLine = line.type == eXLine;
                const double x =
                    xLine ? comment.position : KTQ::CMeasure::ConvertTo(last.x, last.unit, KTQ::eMeter);
                const double y =
                    xLine ? KTQ::CMeasure::ConvertTo(last.y, last.unit, KTQ::eMeter) : comment.position;
                GPS_LL ll;
                const SGPSPosition position =
                    gpsDraw->GetGPSPosition(KTQ::S2DMeasure(x, y, KTQ::eMeter), nullptr, nullptr);
                if (!UTMToValidLL(position.utm, model, &ll)) {
                    valid = false;
                    continue;
                }
                // The folder is opened by the first fiducial that can be placed, so a survey
                // without one gets no empty folder. The flag also decides whether the closing tag
                // is written.
                if (!folder) {
                    KmlPrintf(kml, "\n\t<Folder>");
                    KmlPrintf(kml, "\t\t<name>Fiducials</name>");
                    folder = true;
                }
                KmlPrintf(kml, "\n\t\t<Placemark>");
                KmlPrintf(kml, "\n\t\t\t<name>%s</name>", KmlText(comment.text.GetString()).c_str());
                KmlPrintf(kml, "\n\t\t\t<styleUrl>#msn_ylw-pushpin0</styleUrl>");
                KmlPrintf(kml, "\n\t\t\t<description>%.10f, %.10f, 0</description>", ll.longitude,
                          ll.latitude);
                KmlPrintf(kml, "\n\t\t\t<Point>");
                KmlPrintf(kml, "\n\t\t\t\t<coordinates>");
                // KML wants longitude before latitude, then the altitude.
                KmlPrintf(kml, "%.10f,%.10f,0</coordinates>", ll.longitude, ll.latitude);
                KmlPrintf(kml, "\n\t\t\t</Point>");
                KmlPrintf(kml, "\n\t\t</Placemark>");
            }
        }
    }
    if (folder)
        KmlPrintf(kml, "\n\t</Folder>");
    return valid;
}
