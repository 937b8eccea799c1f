/*
 * Keeps one rendered picture of the current slice and repaints it with the survey lines and scales
 * over it. SelectSlice stores the index and tells the document; when the slice hint reaches
 * OnUpdate, the picture is rendered again only if it shows another slice. OnDraw renders no slice
 * itself: it stretches the finished picture into the data rectangle, using the scale and
 * rectangles that SetupFrame left in the members, so a layout has to come before a drawing. The
 * collected lines, focus list and GPS data belong to the document, and this view configures them
 * anew at drawing time.
 */
#include "karvel/views/KVLPlanView.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/PrgFont.h"
#include "karvel/views/RenderScope.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "ktq_utils/ConvertMeasureUnits.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CDC.h"
#include "platform/gui/Cursor.h"

#include <cstdint>
#include <memory>

IMPLEMENT_DYNCREATE(CKVLPlanView, CKVLView)

namespace {

// ToggleSwitch writes to this section through its own literal, so both must stay equal or the
// stored switches are not found again.
constexpr const char* kViewSection = "View";
constexpr const char* kImageFailed = "Image failed to draw with the current resolution.";
// The magnified image stays within what a desktop can hold: a side of 16384 pixels and 2^26
// pixels (256 MiB) in all. It is stretched into the target anyway, so the picture is the same.
constexpr std::int64_t kMaxMagnifiedSide = 16384;
constexpr std::int64_t kMaxMagnifiedPixels = std::int64_t(1) << 26;

// Without a settings store the switch counts as on.
bool ReadSwitch(const char* key) {
    INIAccess* ini = GetViewIniAccess();
    return ini ? ini->ReadLogical(kViewSection, key, true) : true;
}

// Tests the sides before the area, which keeps the last product at 2^28 or less. A 1000 x 500
// image fits at factor 11 (60.5 million pixels) but not at 12 (72 million), although both sides
// are still under 16384.
bool Fits(std::int64_t width, std::int64_t height, std::int64_t factor) {
    return width * factor <= kMaxMagnifiedSide && height * factor <= kMaxMagnifiedSide &&
           width * height * factor * factor <= kMaxMagnifiedPixels;
}

} // namespace

int SliceMagnification(int width, int height, int targetWidth) {
    std::int64_t factor = 1;
    // An image without pixels has nothing to magnify (and would never reach the target).
    if (width <= 0 || height <= 0)
        return 1;
    // A 100 x 40 image for a target 750 wide stops at 8, the first factor that reaches it (800).
    // The test looks one factor ahead, so the limit stops the growth before it is passed; an image
    // already over the limit keeps factor 1.
    while (width * factor < targetWidth && Fits(width, height, factor + 1))
        ++factor;
    return int(factor);
}

CKVLPlanView::CKVLPlanView() {
    KVL_TRACE();
    m_processingLevel = 8;
    m_pImage = nullptr;
    // -1 means that no slice is selected; the captions and the info block test for it before they
    // ask for a range.
    m_currentSlice.slice = -1;
    // The toggle commands store under these same four keys; a key renamed in one place only would
    // lose the user's choice.
    m_showSlice = ReadSwitch("Slice");
    m_showCollectedLines = ReadSwitch("Lines");
    m_showFiducials = ReadSwitch("FidsVisible");
    m_showFiducialTexts = ReadSwitch("FidTextVisible");
}

CKVLPlanView::~CKVLPlanView() {
    delete m_pImage;
}

void CKVLPlanView::OnDestroy() {
    delete m_pImage;
    // The destructor deletes the pointer too, so it must be null once the window has gone.
    m_pImage = nullptr;
    CView::OnDestroy();
}

BOOL CKVLPlanView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

// Limits the index from above only: with 12 slices, 20 becomes 11, and with an empty list 0
// becomes -1. A negative index passes through unchanged.
void CKVLPlanView::SelectSlice(int slice, bool notifyDocument) {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    const CProcessedLineMng* manager = doc ? doc->GetLineManager() : nullptr;
    const int count = manager ? int(manager->m_sliceList.GetSize()) : 0;
    if (slice >= count)
        slice = count - 1;
    // The picture follows with the document's slice hint, which every selection ends with.
    m_currentSlice.slice = slice;
    if (notifyDocument && doc)
        doc->SelectSlice(this, slice);
    // A count above zero implies a line manager, so it needs no test of its own. Without a valid
    // slice the last time range stays.
    if (slice >= 0 && slice < count)
        m_currentSlice.timeRange = manager->m_sliceList[slice].timeRange;
}

// Replaces the whole focus list by this one line. The focus entry takes the line set first and the
// line second, the reverse of the parameters here.
void CKVLPlanView::SelectLine(int line, int lineSet) {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    doc->m_FocusList.DeleteFocusArray();
    doc->m_FocusList.AddFocusEntry(lineSet, line, nullptr, true);
    Invalidate(TRUE);
}

void CKVLPlanView::RebuildSliceImage() {
    KVL_TRACE();
    // The render under way finishes the picture and repaints.
    if (m_rendering)
        return;
    // Declared ahead of the early return below, so its scope covers the rebuild whichever way it
    // ends.
    const CRenderScope rendering(m_rendering);
    m_imageFailureReported = false;
    // The old picture goes before the new one is rendered, so a failed rebuild leaves no picture
    // rather than that of another slice.
    delete m_pImage;
    m_pImage = nullptr;
    CKVLDoc* doc = GetDocument();
    CSlice* builder = doc ? doc->GetSlice() : nullptr;
    if (!builder)
        return;
    // The clamped index is stored because OnUpdate compares it with a clamped index to decide
    // whether the picture still fits.
    m_imageSlice = ClampCurrentSlice();
    // The smart pointer frees a picture that failed to render. Only a finished one passes to
    // m_pImage, which then owns it as a raw pointer.
    auto image = std::make_unique<KTQCBitmap>();
    if (builder->DrawSlice(m_imageSlice, image.get(), m_hWnd) && image->GetBitmap())
        m_pImage = image.release();
}

void CKVLPlanView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    KVL_TRACE();
    switch (hint) {
    // These hints can change the picture of the same slice, so it is rebuilt without comparing the
    // index.
    case kHintViewSettings:
    case kHintProcessParams:
        RebuildSliceImage();
        Invalidate(TRUE);
        break;
    case kHintSlice:
        // A selection that keeps the slice (the activation's, another view's) keeps its picture.
        if (!m_pImage || m_imageSlice != ClampCurrentSlice())
            RebuildSliceImage();
        Invalidate(TRUE);
        break;
    case kHintLine:
        SyncCurrentLine();
        Invalidate(TRUE);
        break;
    case kHintCalibrationFromDialog:
        Invalidate(TRUE);
        break;
    case kHintDataRectMoved:
        // Refits to the moved data only while the user has not zoomed or panned, which would
        // otherwise be undone.
        if (!m_zoomed)
            OnZoomGrid();
        break;
    case CFocusEntryList::focusChangedHint:
        // Leaves at once, without the fiducial check and the base class update that the other
        // hints go through.
        return;
    default:
        break;
    }
    const bool present = GetDocument()->CheckFiducialsPresent();
    if (present != m_fiducialsPresent) {
        m_fiducialsPresent = present;
        Invalidate(TRUE);
    }
    CKVLView::OnUpdate(sender, hint, hintObject);
}

void CKVLPlanView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    if (activate && doc) {
        doc->GetSelection()->SetPlanView(this);
        SetViewMark(true);
        // The scales are initialised by the first frame set-up, so this branch takes over the
        // document's slice and line set only before the first layout.
        if (!m_scales.IsInitialized()) {
            SelectSlice(doc->GetCurrentSlice(true), true);
            if (CWnd* parent = GetParent()) {
                parent->ShowScrollBar(SB_VERT, TRUE);
                parent->ShowScrollBar(SB_HORZ, TRUE);
            }
            const SLinePosition* line = doc->GetLinePosition();
            if (m_currentLine.lineSet != line->lineSet) {
                m_currentLine.lineSet = line->lineSet;
                m_currentLine.lineSetOfType[eXLine] = line->lineSet;
                m_currentLine.lineSetOfType[eYLine] = line->lineSet;
                SelectLine(m_currentLine.line, m_currentLine.lineSet);
            }
        }
        // Each activation with a document announces this view's slice; OnUpdate keeps the picture
        // if the slice is the same.
        doc->SelectSlice(this, m_currentSlice.slice);
    } else if (!activate) {
        SetViewMark(false);
    }
    CKVLView::OnActivateView(activate, activateView, deactiveView);
}

// Maps linearly from m_dataRect to the world rectangle that SetupFrame stored in the scales. With
// device rows 0 to 200 showing world 30 down to 10, row 50 gives 25.
KTQ::S2DMeasure CKVLPlanView::DeviceToWorld(CPoint point) {
    const KTQ::SRectMeasure w = m_scales.GetParams().world;
    const CRect& d = m_dataRect;
    // A data rectangle without width or height gives its edge rather than dividing by zero.
    const double x =
        d.left == d.right ? w.left : LinearInterpolate(point.x, d.left, d.right, w.left, w.right);
    const double y = d.top == d.bottom ? w.top : LinearInterpolate(point.y, d.top, d.bottom, w.top, w.bottom);
    return KTQ::S2DMeasure(x, y, w.unit);
}

CPrgFont* CKVLPlanView::ProgramFont() {
    // One shared font stands in when there is no settings store, so callers need no special case
    // for that.
    static CPrgFont none;
    INIAccess* ini = GetViewIniAccess();
    return ini ? ini->GetFont() : &none;
}

void CKVLPlanView::OnDraw(CDC* dc) {
    KVL_TRACE();
    if (!GetDocument())
        return;
    const int saved = dc->SaveDC();
    // Later layers cover earlier ones: the lines must follow the image, and the scales come last.
    DrawSliceImage(dc);
    DrawCollectedLines(dc);
    SetupGPS();
    DrawScales(dc);
    dc->RestoreDC(saved);
    // The cross-hair and the measure line are drawn in window pixels, over what the user sees.
    const int plain = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    CKVLView::OnDraw(dc);
    dc->RestoreDC(plain);
}

void CKVLPlanView::DrawSliceImage(CDC* dc) {
    Gdiplus::Bitmap* image = m_pImage ? m_pImage->GetBitmap() : nullptr;
    KTQ::SRectMeasure bounds;
    if (!m_showSlice || !image || !GetDocument()->GetDataBounds(bounds))
        return;
    CRect target(KTQ::ConvertMeasureUnits(bounds, &m_scale.value));
    // The width must be positive whichever way the edges come out, as SliceMagnification does not
    // magnify for a target width of zero or less.
    target.NormalizeRect();
    const int width = int(image->GetWidth());
    const int height = int(image->GetHeight());
    // A 50 x 32 image for a target 420 wide gets factor 9 and becomes 450 x 288 before it is
    // stretched to the target.
    const int factor = SliceMagnification(width, height, target.Width());
    auto* magnified = new Gdiplus::Bitmap(width * factor, height * factor, Gdiplus::PixelFormat32bppARGB);
    magnified->SetResolution(image->GetHorizontalResolution(), image->GetVerticalResolution());
    {
        // The block ends the Graphics object before the bitmap is handed on, so its drawing is
        // complete by then.
        Gdiplus::Graphics graphics(magnified);
        Gdiplus::ImageAttributes attributes;
        // Mirrors the image at its borders, so that interpolation there does not blend the edge
        // cells with transparent surroundings.
        attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, 0xFF000000, FALSE);
        // The whole image: every cell, the last row and column too, becomes factor x factor pixels.
        graphics.DrawImage(image, Gdiplus::Rect(0, 0, width * factor, height * factor), 0, 0, width, height,
                           Gdiplus::UnitPixel, &attributes);
    }
    KTQCBitmap holder;
    holder.SetBitmap(magnified);
    ReportImageFailure(holder.DrawBitmap(&target, 0, dc->GetSafeHdc(), 0, 0.0, 0.0, 0.0f, 0.0, 0.0, CRect()));
}

void CKVLPlanView::ReportImageFailure(int result) {
    if (result == 0) {
        m_imageFailureReported = false;
        return;
    }
    if (m_imageFailureReported)
        return;
    // Set before the box opens: a message box pumps messages, and a repaint from there would
    // otherwise open another. The flag clears with a successful draw or a rebuilt picture.
    m_imageFailureReported = true;
    AfxMessageBox(kImageFailed, MB_OK);
}

void CKVLPlanView::DrawCollectedLines(CDC* dc) {
    CKVLDoc* doc = GetDocument();
    const int grid = doc->GetGridIndex();
    if (!m_showCollectedLines || grid < 0)
        return;
    const SViewSettings* settings = doc->GetViewSettings();
    doc->m_QsfGprLines.focusList = &doc->m_FocusList;
    doc->m_QsfGprLines.SetLinePen(settings->Lines_Colour, nullptr, nullptr);
    doc->m_FocusList.SetPen(settings->Cursor_Colour, nullptr, nullptr);
    const bool fiducials = m_showFiducials && m_fiducialsPresent;
    const bool texts = fiducials && m_showFiducialTexts;
    // The font is created at the first drawing and kept; after a failure the next drawing tries
    // again and the lines get a null font meanwhile.
    if (!m_fiducialFont.GetSafeHandle()) {
        LOGFONTA record{};
        if (ProgramFont()->GetLogFont(&record))
            m_fiducialFont.CreateFontIndirect(&record);
    }
    doc->m_QsfGprLines.SetFiducialDisplay(fiducials, texts,
                                          m_fiducialFont.GetSafeHandle() ? &m_fiducialFont : nullptr);
    const SLocalWorldSettings* world = doc->m_pLocalWorldSettings;
    if (!world || !world->LineDisplay.Selected[SLineDisplaySettings::LocalXY])
        return;
    // m_deviceLines is the list that HitTest searches when the mouse hovers or picks a line.
    doc->m_QsfGprLines.DrawLines(doc->m_QsfGprDataFiles.GetDataBlock(), dc, m_scale, grid, &m_deviceLines,
                                 nullptr, doc->GetProcessParams()->XY_Slice);
}

void CKVLPlanView::SetupGPS() {
    CKVLDoc* doc = GetDocument();
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The GPS data is shared by the document's plan views, so with more than one it is marked as
    // modified at each drawing.
    if (doc->GetPlanViewCount() > 1)
        doc->m_GPSInfo.SetModified(true);
    m_GPSDraw.SetGPSInfo(&doc->m_GPSInfo);
    // The scale is zero until a frame set-up has succeeded, and no extents can be derived from it
    // before that.
    if (m_scale.value > 0.0)
        m_GPSDraw.SetExtents(DeviceRectToMeasure(&m_logicalDataRect, &m_scale));
    if (doc->m_pLocalWorldSettings)
        doc->m_GPSInfo.SetConfiguration(&doc->m_pLocalWorldSettings->Configuration);
    if (doc->m_QsfGprDataFiles.GetDataBlock())
        m_GPSDraw.LoadLinePositions(doc->m_QsfGprDataFiles.GetDataBlock(), m_scale);
    m_GPSDraw.SetDisplayOptions(m_logicalDataRect);
    m_GPSDraw.UpdateTransform(false);
    // Puts back the cursor replaced by the wait cursor; an early return added above would leave
    // the wait cursor on.
    SetCursor(previous);
}

void CKVLPlanView::DrawScales(CDC* dc) {
    m_scales.GetLegend().SetColour(RGB(0, 0, 0));
    m_scales.SetColour(GetDocument()->GetViewSettings()->Scale_Colour);
    m_scales.Draw(dc);
}
