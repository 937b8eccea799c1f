// The cross-section view's structure, its following of the document and its drawing. The user's
// commands and the mouse are in KVLCrossSectionViewInteraction.cpp.

#include "karvel/views/KVLCrossSectionView.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/data/CrossSection.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/CMemDC.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"
#include "karvel/runtime/VelocityRange.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/RenderScope.h"
#include "karvel/views/ScrollSetup.h"
#include "karvel/views/StatusPanes.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <memory>

using KTQ::CMeasure;

// Gives the class the run-time type that AnotherCrossSectionView tests for, and lets the framework
// create the view through its default constructor.
IMPLEMENT_DYNCREATE(CKVLCrossSectionView, CKVLView)

namespace {

constexpr double kDefaultMinVelocity = 0.06;
constexpr double kDefaultMaxVelocity = 0.18;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// GetCaption indexes this with the line type, so the order must follow the type's values and a new
// type needs its name here.
constexpr const char* kLineTypeNames[] = {"Undefined Line", "Straight Line", "X Line", "Y Line"};

// An interval without length answers y1, so equal ends never reach the interpolation.
double Interpolate(double x, double x1, double x2, double y1, double y2) {
    return x1 == x2 ? y1 : LinearInterpolate(x, x1, x2, y1, y2);
}

// The name after the last path separator.
CString FileNameOf(const CString& path) {
    // ReverseFind gives -1 for a separator that is absent, so the larger result is the last
    // separator of either kind, also in a path that mixes them.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

} // namespace

BEGIN_MESSAGE_MAP(CKVLCrossSectionView, CKVLView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_MESSAGE(WM_KVL_ZOOMBAND, &CKVLCrossSectionView::OnZoomBand)
ON_MESSAGE(WM_KVL_PAN, &CKVLCrossSectionView::OnPan)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWLINES, &CKVLCrossSectionView::OnUpdateShowLines)
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWFIDUCIALS, &CKVLCrossSectionView::OnUpdateShowFiducials)
ON_COMMAND(ID_SENSITIVITY_DECREASE, &CKVLCrossSectionView::OnSensitivityDecrease)
ON_UPDATE_COMMAND_UI(ID_SENSITIVITY_DECREASE, &CKVLCrossSectionView::OnUpdateSensitivityDecrease)
ON_COMMAND(ID_SENSITIVITY_INCREASE, &CKVLCrossSectionView::OnSensitivityIncrease)
ON_UPDATE_COMMAND_UI(ID_SENSITIVITY_INCREASE, &CKVLCrossSectionView::OnUpdateSensitivityIncrease)
ON_COMMAND(ID_CONTRAST_DECREASE, &CKVLCrossSectionView::OnContrastDecrease)
ON_UPDATE_COMMAND_UI(ID_CONTRAST_DECREASE, &CKVLCrossSectionView::OnUpdateContrastDecrease)
ON_COMMAND(ID_CONTRAST_INCREASE, &CKVLCrossSectionView::OnContrastIncrease)
ON_UPDATE_COMMAND_UI(ID_CONTRAST_INCREASE, &CKVLCrossSectionView::OnUpdateContrastIncrease)
ON_COMMAND(ID_APPLY_DEFAULT, &CKVLCrossSectionView::OnApplyDefault)
ON_COMMAND(ID_VIEW_SETTINGS, &CKVLCrossSectionView::OnViewSettings)
END_MESSAGE_MAP()

CKVLCrossSectionView::CKVLCrossSectionView() {
    KVL_TRACE();
    m_fullExtent.Clear();
    // The cleared line is made an X line because UpdateFullExtent gives no extent for an undefined
    // or straight one. SetupFrame later copies the full extent over it.
    m_currentLine.Clear();
    m_currentLine.lineType = eXLine;
    m_processingLevel = CProcessedGridLine::eSecGain;
}

// The view owns both pictures. RenderImage replaces m_pImage as a whole, while m_pDisplayImage is
// made once and gets new bitmaps.
CKVLCrossSectionView::~CKVLCrossSectionView() {
    delete m_pImage;
    m_pImage = nullptr;
    delete m_pDisplayImage;
    m_pDisplayImage = nullptr;
}

CWnd* CKVLCrossSectionView::GetScrollWindow() {
    CFrameWnd* frame = GetParentFrame();
    return frame ? static_cast<CWnd*>(frame) : this;
}

void CKVLCrossSectionView::UpdateFrameTitle() {
    if (CFrameWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CKVLCrossSectionView::ReadVelocityBounds() {
    // Without a settings store the defaults hold, so that a drag is never clamped to 0.
    const CVelocityRange range =
        CVelocityRange::Read(GetViewIniAccess(), {kDefaultMinVelocity, kDefaultMaxVelocity});
    m_minVelocity = range.minimum;
    m_maxVelocity = range.maximum;
}

// Brings the picture, scales, cursor and scroll bar in line with the document and the client area.
// The order counts: the extent decides whether to render, the converted line goes into the scales,
// and the scales then yield the data rectangle that the cursor needs. TRUE means that no room is
// left for data.
BOOL CKVLCrossSectionView::SetupFrame(CDC* dc, const CRect* rect) {
    KVL_TRACE();
    CKVLView::SetupFrame(dc, rect);
    GetClientRect(&m_drawingRect);
    CRect layout = m_drawingRect;
    dc->DPtoLP(&layout);
    CKVLDoc* doc = GetDocument();

    const bool changed = UpdateFullExtent();
    if (changed || !m_scales.IsInitialized()) {
        // A bound of 0 stands for one not read yet, so the settings are not read again at each
        // change of extent.
        if (m_minVelocity == 0.0 || m_maxVelocity == 0.0)
            ReadVelocityBounds();
        // The first layout shows the whole line. Later ones take over just the bottom, so a zoom
        // or pan along the line survives a changed depth limit.
        if (!m_scales.IsInitialized() && doc)
            m_currentLine = m_fullExtent;
        m_currentLine.bottom = m_fullExtent.bottom;
        m_scales.Init(GetViewPrgFont(), &m_infoText);
        RenderImage();
    } else if (!m_pImage) {
        // Catches up on a rendering that ended without a picture object because the document had
        // no builder at the time.
        RenderImage();
    }

    CCrossSectionViewScales::SParam params = m_scales.GetParams();
    params.client = layout;
    const CProcessedLineMng* manager = doc ? doc->GetLineManager() : nullptr;
    if (const CProcessedGridLine::SGPRParam* gpr = manager ? manager->GetGPRParam() : nullptr)
        params.separation = gpr->antennaSeparation;
    // Both lines must reach the display unit before params.line copies the current one and before
    // the scroll bar compares their ranges.
    if (doc) {
        doc->ConvertToDisplayUnit(m_currentLine.positionRange);
        doc->ConvertToDisplayUnit(m_fullExtent.positionRange);
        doc->ConvertToDisplayUnit(m_currentLine.bottom);
        doc->ConvertToDisplayUnit(m_fullExtent.bottom);
        doc->GetVelocity(params.velocity);
    }
    params.line = m_currentLine;
    // The grid follows the unit of the lower limit: a limit in metres puts it along depth, one in
    // nanoseconds along time.
    if (!m_showScaleGrid)
        params.gridSide = CCrossSectionViewScales::kNoGrid;
    else
        params.gridSide = CMeasure::IsDistanceUnit(m_currentLine.bottom.unit)
                              ? CCrossSectionViewScales::kGridAlongDepth
                              : CCrossSectionViewScales::kGridAlongTime;
    params.showScales = m_showScale;
    params.showLegend = m_showLegend;
    m_scales.SetParams(params, dc);
    m_dataRect = m_scales.GetDataRect();

    if (!m_pCursor) {
        m_pCursor = std::make_unique<CCursor>();
        m_pCursor->Init(this);
    }
    // The cursor works on the time axis, so a limit given as a depth is first turned into a time
    // and then into the unit of the top. Both ends handed over thus share one unit.
    KTQ::SMeasure bottomTime = m_currentLine.bottom;
    m_scales.ConvertToTime(bottomTime);
    const KTQ::EUnitType topUnit = m_currentLine.top.unit;
    m_pCursor->SetDataRect(
        m_dataRect,
        KTQ::S2DMeasure(m_currentLine.top.value, CMeasure::ConvertTo(bottomTime, topUnit).value, topUnit));
    SetupLineScrollBar(GetScrollWindow(), m_currentLine.positionRange, m_fullExtent.positionRange);
    return m_dataRect.IsRectEmpty();
}

// Works out the whole extent of the shown line from the data bounds and the depth limit, and tells
// whether it differs from the stored one. False also covers a missing document, missing bounds and
// a line that is neither X nor Y; the stored extent then stays as it was.
bool CKVLCrossSectionView::UpdateFullExtent() {
    CKVLDoc* doc = GetDocument();
    KTQ::SRectMeasure bounds;
    if (!doc || !doc->GetDataBounds(bounds))
        return false;
    // Starting from the current line carries over its type and its remembered indices, so the
    // later copy into m_currentLine does not lose them.
    SLinePosition extent = m_currentLine;
    if (extent.lineType == eXLine)
        extent.positionRange = KTQ::S2DMeasure(bounds.left, bounds.right, bounds.unit);
    else if (extent.lineType == eYLine)
        extent.positionRange = KTQ::S2DMeasure(bounds.bottom, bounds.top, bounds.unit);
    else
        return false;
    extent.top = KTQ::SMeasure(0.0, KTQ::eNanosecond);
    KTQ::SMeasure limit;
    doc->GetCrossSectionDepthLimit(limit, nullptr);
    doc->ConvertToDisplayUnit(limit);
    extent.bottom = limit;
    // The comparison must come before the assignment, which overwrites the old extent.
    const bool changed = !SameLine(extent, m_fullExtent);
    m_fullExtent = extent;
    return changed;
}

// Finds the line by the index remembered for its type. Null without a document, builder or line
// manager, or for a type outside the index array; callers rely on this to cover all those cases.
CProcessedGridLine* CKVLCrossSectionView::GetProcessedLine() {
    const CKVLDoc* doc = GetDocument();
    const CCrossSection* builder = doc ? doc->GetCrossSection() : nullptr;
    const CProcessedLineMng* manager = builder ? builder->GetLineManager() : nullptr;
    const int type = m_currentLine.lineType;
    if (!manager || type < 0 || type >= SLinePosition::kLineTypes)
        return nullptr;
    return manager->GetProcessedLine(m_currentLine.indexOfType[type], ELineType(type));
}

CString CKVLCrossSectionView::GetLineName() {
    const CKVLDoc* doc = GetDocument();
    const CProcessedGridLine* line = doc && doc->GetLineManager() ? GetProcessedLine() : nullptr;
    if (!line)
        return CString();
    CString name;
    name.Format("%s", line->GetLineInfo().name.GetString());
    return name;
}

KTQ::S2DMeasure CKVLCrossSectionView::PlanPositionOnLine(KTQ::SMeasure along) {
    const int type = m_currentLine.lineType;
    const CProcessedGridLine* line =
        GetDocument() && GetDocument()->GetLineManager() ? GetProcessedLine() : nullptr;
    if (!line || (type != eXLine && type != eYLine))
        return CKVLView::PlanPositionOnLine(along);
    const KTQ::CQsfDataBlockInterface::SLineInfo info = line->GetLineInfo();
    const double across = CMeasure::ConvertTo(type == eXLine ? info.coordinates[2] : info.coordinates[0],
                                              info.unit, along.unit);
    // An X line runs along the plan's x and has a fixed y, so the position along it goes first; a
    // Y line has the two swapped. Both parts are in the unit of the argument.
    return type == eXLine ? KTQ::S2DMeasure(along.value, across, along.unit)
                          : KTQ::S2DMeasure(across, along.value, along.unit);
}

CGPSDraw* CKVLCrossSectionView::GetPositionGPSDraw() {
    CKVLDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    CView* view = nullptr;
    // A plan view's own transform is preferred, so positions agree with what that view shows. The
    // test against this view keeps the call from recursing without end.
    if (doc->GetSelection()->GetPlanView(view))
        if (auto* plan = dynamic_cast<CKVLView*>(view); plan && plan != this)
            return plan->GetPositionGPSDraw();
    // Without a plan view the same transform comes from the document's GPS settings, made anew
    // each time; the change mark stays for the next plan view to make its own.
    m_GPSDraw.SetGPSInfo(&doc->m_GPSInfo);
    if (doc->m_pLocalWorldSettings)
        doc->m_GPSInfo.SetConfiguration(&doc->m_pLocalWorldSettings->Configuration);
    KTQ::SRectMeasure bounds;
    if (doc->GetDataBounds(bounds))
        m_GPSDraw.SetExtents(bounds);
    if (doc->m_QsfGprDataFiles.GetDataBlock())
        m_GPSDraw.LoadLinePositions(doc->m_QsfGprDataFiles.GetDataBlock(), KTQ::SMeasure(1.0, KTQ::eMeter));
    const bool modified = doc->m_GPSInfo.IsModified();
    m_GPSDraw.UpdateTransform(true);
    doc->m_GPSInfo.SetModified(modified);
    return &m_GPSDraw;
}

void CKVLCrossSectionView::UpdateImage() {
    KVL_TRACE();
    RenderImage();
    // No background erase is needed, since OnDraw builds the view in a memory DC.
    Invalidate(FALSE);
}

void CKVLCrossSectionView::SetProcessLevel(EProcessLevel level) {
    m_processingLevel = level;
    UpdateImage();
}

// Fills first page, last page, page count and line type. Pages count from 1: index 4 of 20 lines
// gives 5, 5, 20. The return value is the type now shown, which may differ from the one asked
// about.
int CKVLCrossSectionView::GetPageRange(int range[4], int lineType) {
    const CProcessedLineMng* manager = GetDocument() ? GetDocument()->GetLineManager() : nullptr;
    const int type = std::clamp(lineType, 0, SLinePosition::kLineTypes - 1);
    range[0] = range[1] = m_currentLine.indexOfType[type] + 1;
    range[2] = manager ? manager->GetLineCount(ELineType(lineType)) : 0;
    range[3] = lineType;
    return m_currentLine.lineType;
}

void CKVLCrossSectionView::ShowLine(int lineNumber, int lineSet, int lineType) {
    if (lineType < 0 || lineType >= SLinePosition::kLineTypes)
        return;
    // The type is taken over before the number is checked, so a number out of range still switches
    // the type but keeps that type's remembered line and draws nothing new.
    m_currentLine.lineType = lineType;
    const CProcessedLineMng* manager = GetDocument() ? GetDocument()->GetLineManager() : nullptr;
    if (!manager || lineNumber < 1 || lineNumber > manager->GetLineCount(ELineType(lineType)))
        return;
    // Line numbers count from 1, the stored indices from 0. Each type keeps its own index and line
    // set, so switching direction returns to the line last shown there.
    m_currentLine.indexOfType[lineType] = lineNumber - 1;
    m_currentLine.lineSetOfType[lineType] = lineSet;
    UpdateImage();
}

CString CKVLCrossSectionView::GetCaption() {
    const CProcessedGridLine* line = GetProcessedLine();
    const int type = m_currentLine.lineType;
    CString caption = line ? line->GetLineInfo().name : CString();
    caption += " ";
    if (type >= 0 && type < SLinePosition::kLineTypes)
        caption += kLineTypeNames[type];
    return caption;
}

// Rebuilds the picture of the current line in two stages: the builder draws it into m_pImage, then
// MagnifyImage makes the enlarged and cropped copy that OnDraw shows. The info text, frame title
// and unreadable-line message follow last because they depend on the line finally chosen.
void CKVLCrossSectionView::RenderImage() {
    KVL_TRACE();
    // The render under way finishes the picture and repaints.
    if (m_rendering)
        return;
    const CRenderScope rendering(m_rendering);
    // The old picture goes before the builder is looked up, so an early return leaves null, which
    // SetupFrame takes as the sign to render again.
    delete m_pImage;
    m_pImage = nullptr;
    CKVLDoc* doc = GetDocument();
    CCrossSection* builder = doc ? doc->GetCrossSection() : nullptr;
    // Without a builder yet (an opening still asking its questions) the next paint tries again.
    if (!builder)
        return;
    auto image = std::make_unique<KTQCBitmap>();
    const int slicing = doc->GetProcessParams()->XY_Slice;
    const int shown = m_currentLine.lineType;
    // XY_Slice 0 rules out Y lines and 1 rules out X lines. A view on the ruled-out direction
    // moves to the line it remembers for the other one and tells the document; other values leave
    // the line alone.
    if ((slicing == 0 && shown == eYLine) || (slicing == 1 && shown == eXLine)) {
        const int other = shown == eYLine ? eXLine : eYLine;
        m_currentLine.lineType = other;
        const int lineSet = m_currentLine.lineSetOfType[other];
        doc->SelectLine(GetLineNumber(m_currentLine.indexOfType[other], lineSet, other), lineSet);
    }
    // Read again because the switch above may have changed the type.
    const int type = m_currentLine.lineType;
    builder->DrawCrossSection(m_currentLine.indexOfType[type], ELineType(type), GetProcessLevel(),
                              image.get(), m_hWnd);
    // Kept even when the builder left it without a bitmap: a non-null m_pImage means that
    // rendering was done, so SetupFrame does not repeat it at each layout.
    m_pImage = image.release();
    if (m_pImage->GetBitmap() && MagnifyImage()) {
        double start = 0.0, end = 0.0, cross = 0.0;
        if (const CProcessedGridLine* line = GetProcessedLine())
            line->GetStartEndPositions(start, end, cross, false);
        // A line recorded towards smaller positions is mirrored, so positions grow to the right as
        // GetPictureRect expects. The flip is made on the display copy, leaving m_pImage in
        // recording order.
        if (start > end)
            m_pDisplayImage->GetBitmap()->RotateFlip(Gdiplus::RotateNoneFlipX);
    }
    UpdateInfoText();
    UpdateFrameTitle();
    TellUnreadableLine();
}

void CKVLCrossSectionView::TellUnreadableLine() {
    IStatusPanes* panes = GetStatusPanes();
    const CProcessedGridLine* line = GetProcessedLine();
    const bool pictured = m_pImage && m_pImage->GetBitmap();
    // A line that was found implies a document, since GetProcessedLine goes through it. A line
    // with a picture has no problem to tell.
    const CString problem = line && !pictured ? GetDocument()->GetUnreadableLineText(*line) : CString();
    if (!panes)
        return;
    if (!problem.IsEmpty()) {
        panes->SetPaneText(0, "The data file of this line is missing or cannot be read: " + problem);
        m_toldUnreadableLine = true;
    } else if (m_toldUnreadableLine) {
        // The pane is cleared just when this method's own message stands there, so other texts
        // survive the rendering of a readable line.
        panes->SetPaneText(0, "");
        m_toldUnreadableLine = false;
    }
}

// Gives the whole number by which the picture is enlarged, at least 1, or 0 for a picture without
// area, which MagnifyImage takes as nothing to show.
int CKVLCrossSectionView::MagnifyFactor(int width, int height, int dataWidth) {
    if (width <= 0 || height <= 0)
        return 0;
    // A data area of 120 pixels or less is no useful measure, and one at or above kTargetWidth
    // needs no more than that width.
    const int target = dataWidth > 120 && dataWidth < kTargetWidth ? dataWidth : kTargetWidth;
    // Rounds up so that the enlarged picture reaches the target: with a target of 1000, a width of
    // 300 gives (1000 + 299) / 300 = 4, hence 1200 pixels.
    const int factor = std::max(1, (target + width - 1) / width);
    // A short line would otherwise grow to gigabytes; the cap never goes below 1.
    const int cap = std::max(1, std::min(kMaxMagnifiedSide / width, kMaxMagnifiedSide / height));
    return std::min(factor, cap);
}

namespace {

// Draws the source rectangle of image into a new bitmap of width x height, as the radargram is
// drawn: tiles flipped at the edges, the surface's own interpolation.
std::unique_ptr<Gdiplus::Bitmap> DrawInto(Gdiplus::Bitmap* image, int width, int height, int srcY,
                                          int srcWidth, int srcHeight) {
    auto out = std::make_unique<Gdiplus::Bitmap>(width, height, Gdiplus::PixelFormat32bppARGB);
    // A bitmap that could not be allocated shows in its status rather than as an exception; the
    // callers treat null as no picture.
    if (out->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    out->SetResolution(image->GetHorizontalResolution(), image->GetVerticalResolution());
    Gdiplus::ImageAttributes attributes;
    // Interpolation at the border then samples mirrored pixels instead of transparent ones, which
    // would leave a pale rim.
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    Gdiplus::Graphics graphics(out.get());
    graphics.DrawImage(image, Gdiplus::Rect(0, 0, width, height), 0, srcY, srcWidth, srcHeight,
                       Gdiplus::UnitPixel, &attributes);
    return out;
}

} // namespace

// Enlarges the picture by a whole factor, then cuts out the rows from time zero down to the depth
// limit. On false the display image, if there is one, holds no bitmap, except where the first test
// returns before touching it.
bool CKVLCrossSectionView::MagnifyImage() {
    KVL_TRACE();
    Gdiplus::Bitmap* image = m_pImage ? m_pImage->GetBitmap() : nullptr;
    const KTQ::EUnitType bottomUnit = m_fullExtent.bottom.unit;
    if (!image || (!CMeasure::IsDistanceUnit(bottomUnit) && !CMeasure::IsTimeUnit(bottomUnit)))
        return false;
    if (!m_pDisplayImage)
        m_pDisplayImage = new KTQCBitmap;
    // Whatever cannot be shown leaves the data area white rather than showing the last line.
    m_pDisplayImage->SetBitmap(nullptr);
    const CKVLDoc* doc = GetDocument();
    const int type = m_currentLine.lineType;
    const CProcessedGridLine* line = GetProcessedLine();
    const CProcessedGridLine::SGPRParam* gpr =
        doc && doc->GetCrossSection()
            ? doc->GetCrossSection()->GetGPRParam(m_currentLine.indexOfType[type], ELineType(type))
            : nullptr;
    const int W = int(image->GetWidth()), H = int(image->GetHeight());
    const int m = MagnifyFactor(W, H, m_dataRect.Width());
    if (!line || !gpr || m == 0)
        return false;
    const int Wm = W * m, Hm = H * m;
    // Every pixel edge to edge: the toolkit's source rectangles count edges, not pixel centres.
    std::unique_ptr<Gdiplus::Bitmap> magnified = DrawInto(image, Wm, Hm, 0, W, H);
    if (!magnified)
        return false;

    const int N = gpr->samplesPerTrace;
    const double t0 = gpr->timeZeroSample;
    const auto T = [line](double i) { return line->SampleIdx2Time(i); };
    // Turns time zero into a row of the enlarged picture. With 512 samples, time zero at sample
    // 32, evenly spaced times and Hm 1024, this is 1024 * 32 / 512 = 64.
    const double topRow = Interpolate(T(t0), T(0), T(N), 0, Hm);
    // The limit must be a time to be compared with sample times, so a limit given as a depth goes
    // through the line's own conversion.
    const double limit = CMeasure::IsTimeUnit(bottomUnit)
                             ? CMeasure::ConvertTo(m_fullExtent.bottom, KTQ::eNanosecond).value
                             : line->Depth2Time(Metres(m_fullExtent.bottom), 0.0);
    // The crop ends at the limit when the time at sample N less the rounded time zero lies beyond
    // it; otherwise the picture keeps its rows down to the last one, Hm.
    const double bottomRow = T(N - std::floor(t0 + 0.5)) > limit ? Interpolate(limit, T(0), T(N), 0, Hm) : Hm;
    m_cropRows = KTQ::S2DMeasure(topRow, bottomRow, m_cropRows.unit);

    // Keeps the source rectangle inside the enlarged picture. Rows 64 to 900.5 of 1024 give srcTop
    // 64 and h 836, the fraction being dropped; the second bound is the 960 rows left below
    // srcTop.
    const int srcTop = std::clamp(int(topRow), 0, Hm);
    const int h = std::min(int(bottomRow - topRow), Hm - srcTop);
    // A limit at or above time zero leaves nothing to show.
    if (h <= 0)
        return false;
    std::unique_ptr<Gdiplus::Bitmap> cropped = DrawInto(magnified.get(), Wm, h, srcTop, Wm, h);
    if (!cropped)
        return false;
    m_pDisplayImage->SetBitmap(cropped.release());
    return true;
}

// Works out where the display image lies in the data area, in the same time and position ranges
// that the scales use. False without a document or a line, and OnDraw then leaves the area white.
bool CKVLCrossSectionView::GetPictureRect(CRect& out) {
    CKVLDoc* doc = GetDocument();
    const CProcessedGridLine* line = GetProcessedLine();
    if (!doc || !line)
        return false;
    KTQ::SMeasure tb = m_currentLine.bottom;
    m_scales.ConvertToTime(tb);
    const double tf = CMeasure::ConvertTo(m_fullExtent.top, KTQ::eNanosecond).value;
    const CRect& data = m_dataRect;
    out.top = int(Interpolate(0.0, tf, tb.value, data.top, data.bottom));
    const double tN = line->SampleIdx2Time(line->GetGPRParam()->samplesPerTrace);
    // A recording shorter than the visible time ends above the lower edge: from 0 to 100 ns over
    // rows 0 to 500, a last time of 80 ns ends at row 400. A longer one is held at the edge.
    out.bottom = tN > tb.value ? data.bottom : int(Interpolate(tN, tf, tb.value, data.top, data.bottom));

    const KTQ::EUnitType unit = doc->GetViewSettings()->DisplayUnit;
    double start = 0.0, end = 0.0, cross = 0.0;
    line->GetStartEndPositions(start, end, cross, false);
    start = CMeasure::ConvertTo(start, KTQ::eMeter, unit);
    end = CMeasure::ConvertTo(end, KTQ::eMeter, unit);
    const KTQ::CQsfDataBlockInterface::SLineInfo info = line->GetLineInfo();
    const double step = doc->m_QsfGprLines.GetPositionScale(doc->m_QsfGprDataFiles.GetDataBlock(), 0,
                                                            info.line, info.grid, unit);
    const KTQ::S2DMeasure& visible = m_currentLine.positionRange;
    const auto x = [&](double p) { return int(Interpolate(p, visible.x, visible.y, data.left, data.right)); };
    // The last trace needs a width of its own, so one step is added at the end of the line: 0 to
    // 10 with a step of 0.5 is drawn up to 10.5. A reversed line has its end on the left, so the
    // step is taken off there.
    if (end - start < 0) {
        out.left = x(end - step);
        out.right = x(start);
    } else {
        out.left = x(start);
        out.right = x(end + step);
    }
    return true;
}

void CKVLCrossSectionView::OnDraw(CDC* dc) {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    // Picture, overlay and scales are all drawn into this DC, so the user does not see the stages
    // in between.
    auto* mem = new KTQ::CMemDC(dc);
    const int saved = mem->SaveDC();
    {
        CBrush white(kWhite);
        mem->FillRect(m_dataRect, &white);
    }
    CRect picture;
    // A missing or uncropped picture skips the drawing; the white fill above is then what shows.
    if (m_pImage && m_pImage->GetBitmap() && m_pDisplayImage && m_pDisplayImage->GetBitmap() &&
        GetPictureRect(picture)) {
        const int code =
            m_pDisplayImage->DrawBitmap(&picture, 0, mem->GetSafeHdc(), 0, 0.0, 0.0, 0.0f, 0.0, 0.0, CRect());
        if (code != 0) {
            CString text;
            text.Format("Error Drawing Cross Section, %d", code);
            if (IStatusPanes* panes = GetStatusPanes())
                panes->SetPaneText(0, text);
        }
    }
    SHyperbolaParam* record = doc ? doc->GetHyperbolaCalibration() : nullptr;
    if (record) {
        // The frame is renewed at each paint because zoom, pan and resizing change the mapping.
        // The mouse handling uses it until the next paint.
        m_hyperbolaTool.frame = GetOverlayFrame();
        // The background is fresh here, so the curve is drawn plainly, with no old one to erase.
        m_hyperbolaTool.Draw(mem, record, false);
        m_hyperbolaTool.ShowStatus(GetStatusPanes(), doc->GetViewSettings()->DisplayUnit);
    }
    m_scales.GetLegend().SetFont(GetViewPrgFont());
    m_scales.GetLegend().SetColour(RGB(0, 0, 0));
    if (doc)
        m_scales.SetColour(doc->GetViewSettings()->Scale_Colour);
    m_scales.Draw(mem);
    if (m_pCursor && doc)
        m_pCursor->SelectSlice(doc->GetCurrentSlice(false));
    // The saved state is restored while the DC still exists, so fonts and colours chosen by the
    // drawing above do not stay selected.
    mem->RestoreDC(saved);
    delete mem;
    // The XOR cross and the measure line go over what the user sees.
    CKVLView::OnDraw(dc);
}

SHyperbolaFrame CKVLCrossSectionView::GetOverlayFrame() {
    SHyperbolaFrame frame;
    // The overlay calculates in metres, so the visible range is converted from whatever unit is
    // displayed.
    const KTQ::S2DMeasure metres = CMeasure::ConvertTo(m_currentLine.positionRange, KTQ::eMeter);
    frame.positionFrom = metres.x;
    frame.positionTo = metres.y;
    frame.timeFrom = m_currentLine.top.value;
    KTQ::SMeasure bottom = m_currentLine.bottom;
    // ConvertToTime works on a local copy; the current line keeps its limit as a depth where it
    // has one.
    m_scales.ConvertToTime(bottom);
    frame.timeTo = bottom.value;
    frame.rect = m_dataRect;
    return frame;
}

// Builds one line of tab-separated entries for the legend from the line, velocity, display
// settings and processing. Without a builder the last text stays, since the colour map's name
// comes from there.
void CKVLCrossSectionView::UpdateInfoText() {
    CKVLDoc* doc = GetDocument();
    CCrossSection* builder = doc ? doc->GetCrossSection() : nullptr;
    if (!builder)
        return;
    CString path;
    builder->GetColorMap()->GetFileName(path);
    const CString colourMap = FileNameOf(path);
    KTQ::SMeasure velocity(0.0, KTQ::eMeter);
    doc->GetVelocity(velocity);
    const SViewSettings& view = *doc->GetViewSettings();
    const SProcessParams& process = *doc->GetProcessParams();
    const int level = m_processingLevel;

    CString text;
    text.Format("VLine: \t%s  \tVel: \t%.03f %s  ", GetLineName().GetString(), velocity.value,
                CMeasure::UnitToString(velocity.unit).c_str());
    // Sensitivity and contrast come from the slice or the cross-section settings, whichever pair
    // this view shows.
    if (ShowsSlicePair())
        text.AppendFormat("\tS%%: \t%d  \tC%%: \t%d  ", view.Slice_Sensitivity, view.Slice_Contrast);
    else
        text.AppendFormat("\tS%%: \t%d  \tC%%: \t%d  ", view.CrossSection_Sensitivity,
                          view.CrossSection_Contrast);
    // The background entry appears for these levels alone, and then just while subtraction is
    // switched on.
    const bool subtracted = level == 2 || level == 3 || level == 4 || level == 7 || level == 8;
    if (subtracted && process.BackgroundSubtraction) {
        if (process.BackgroundSubtractionLocal) {
            // The copy is converted for display, so the processing parameters keep their own unit.
            KTQ::SMeasure local = process.BgrSubLocalValue;
            doc->ConvertToDisplayUnit(local);
            text.AppendFormat("\tBgS: \tlocal(%.*f %s)", 1, local.value,
                              CMeasure::UnitToString(local.unit).c_str());
        } else {
            text += "\tBgS: \ttotal";
        }
    }
    text.AppendFormat("  \tDME: \t%s,%s,%s  ", OnOff(process.Dewow), OnOff(process.Migration),
                      OnOff(process.Envelope));
    const SGainParams& gain = process.ActiveGain;
    text.AppendFormat(" \tGain: %s (S:%.2f A:%.1f M:%.0f) ", process.User_Gain ? "User" : "Auto",
                      gain.Start_Gain, gain.Media_Attenuation, gain.Maximum_Gain);
    const int point = colourMap.ReverseFind('.');
    // The extension is cut off, so grey.map shows as grey; a name without a dot leaves the entry
    // empty.
    text.AppendFormat(" CP:%s", point < 0 ? "" : colourMap.Left(point).GetString());
    m_infoText = text;
}

void CKVLCrossSectionView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    KVL_TRACE();
    switch (hint) {
    // These changes affect the pixels, so the picture is rebuilt before the repaint. A slice
    // change just moves the cursor, and hints not listed here renew no more than the info text.
    case kHintViewSettings:
    case kHintProcessParams:
        RenderImage();
        break;
    case kHintSlice:
        if (m_pCursor && GetDocument())
            m_pCursor->SelectSlice(GetDocument()->GetCurrentSlice(false));
        break;
    case kHintLine:
        // The document moved this view to the line itself before telling the others.
        if (sender == this) {
            Invalidate(FALSE);
            return;
        }
        break;
    default:
        UpdateInfoText();
        break;
    }
    Invalidate(FALSE);
    CKVLView::OnUpdate(sender, hint, hintObject);
}

void CKVLCrossSectionView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    // Activation makes this view the document's current cross-section; deactivation removes the
    // mark. The base class is called last in both cases.
    if (activate && doc) {
        SetCurrentSlice(doc->GetCurrentSlice(false));
        doc->GetSelection()->SetCrossSectionView(this);
        SetViewMark(true);
        const int type = m_currentLine.lineType;
        // A view already laid out puts its own line forward as the document's selection. One not
        // laid out yet goes the other way: it first brings its line up to date, then shows the
        // scroll bar and renders.
        if (m_scales.IsInitialized()) {
            const int lineSet = m_currentLine.lineSetOfType[type];
            doc->SelectLine(GetLineNumber(m_currentLine.indexOfType[type], lineSet, type), lineSet);
        } else {
            SyncCurrentLine();
            GetScrollWindow()->ShowScrollBar(SB_HORZ, TRUE);
            UpdateImage();
        }
    } else if (!activate) {
        SetViewMark(false);
    }
    CKVLView::OnActivateView(activate, activateView, deactiveView);
}

bool CKVLCrossSectionView::AnotherCrossSectionView() const {
    const CKVLDoc* doc = GetDocument();
    POSITION position = doc ? doc->GetFirstViewPosition() : nullptr;
    while (position) {
        CView* view = doc->GetNextView(position);
        // The view itself is still in the document's list while it is being destroyed, so it must
        // be left out. Views of other kinds fail the type test.
        if (view != this && view->IsKindOf(RUNTIME_CLASS(CKVLCrossSectionView)))
            return true;
    }
    return false;
}

void CKVLCrossSectionView::OnDestroy() {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    // The calibration is drawn in cross-section views, so it ends with the last of them. The
    // command is sent just while a calibration runs, and before the base class handles the
    // destruction.
    if (doc && doc->GetHyperbolaCalibration() && !AnotherCrossSectionView())
        doc->OnToolHyperbolavelocitycalibration();
    CView::OnDestroy();
}
