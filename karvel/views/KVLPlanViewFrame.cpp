// The plan view's layout before every drawing and printed page, its info block and captions.

#include "karvel/views/KVLPlanView.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/ScrollSetup.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CFrameWnd.h"

#include <ctime>
#include <string>

namespace {

std::string Symbol(KTQ::EUnitType unit) {
    return KTQ::CMeasure::UnitToString(unit);
}

// The file name after the last '/' or '\', cut to maxLength characters with "..." at the end.
CString ProjectName(const CString& path, int maxLength) {
    const std::string full = path.GetString();
    const std::size_t slash = full.find_last_of("/\\");
    std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    // "riverside_north.prj" with a maximum of 10 becomes "riversi...": seven characters and the
    // three dots. A maximum below 3 still gives the dots.
    if (int(name.size()) > maxLength)
        name = name.substr(0, std::size_t(std::max(maxLength - 3, 0))) + "...";
    return CString(name.c_str());
}

// The colour map's name without its folder and from its first "." on.
CString PaletteName(const char* colourMap) {
    std::string name = colourMap;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    // "maps/rainbow.v2.pal" gives "rainbow", as the name ends at its first dot. A name without a
    // dot gives an empty string.
    const std::size_t dot = name.find('.');
    return CString(dot == std::string::npos ? "" : name.substr(0, dot).c_str());
}

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

} // namespace

// Derives the layout from the plan map's requested rectangle: the scales reserve their margins,
// the rest becomes the data rectangle, and the map then fits its scale to that. FALSE means that
// there was no document, no room or no mapping; m_logicalDataRect and m_scale then keep their last
// values, while m_dataRect may already be new.
BOOL CKVLPlanView::SetupFrame(CDC* dc, const CRect* rect) {
    KVL_TRACE();
    CKVLView::SetupFrame(dc, rect);
    CKVLDoc* doc = GetDocument();
    if (!doc)
        return FALSE;
    CRect logicalDrawing = m_drawingRect;
    dc->DPtoLP(&logicalDrawing);
    const KTQ::EUnitType unit = doc->GetViewSettings()->DisplayUnit;
    // The unit is changed before the requested rectangle is read below, so that the rectangle, the
    // scales and the texts agree.
    m_planMap.ConvertToUnit(unit);
    // Built ahead of the layout, because the scales hold a pointer to m_infoText and need its
    // current text.
    BuildInfoText();
    if (!m_scales.IsInitialized()) {
        // The first layout has no requested rectangle of its own yet, so it starts with the whole
        // data area.
        OnZoomGrid();
        m_scales.Init(ProgramFont(), &m_infoText);
    }
    // Taken after the first fit, so that the first layout already shows the fitted rectangle.
    const KTQ::SRectMeasure pm = m_planMap.GetRequestedDimensions();
    m_scales.SetUnit(unit);
    CPlanViewScales::SParam p = m_scales.GetParams();
    p.showGrid = m_showScaleGrid;
    p.showScales = m_showScale;
    p.showLegend = m_showLegend;
    p.world = pm;
    // The parameters are set twice: here with the requested rectangle for the layout, and further
    // down with the rectangle and scale that result from it.
    m_scales.SetParams(p, dc);
    const double world[4] = {pm.left, pm.top, pm.right, pm.bottom};
    // The scales can reserve more than a tiny window holds; what is left lies inside it.
    CRect data;
    data.IntersectRect(CRect(m_scales.Layout(dc, &logicalDrawing, world)), logicalDrawing);
    m_dataRect = data;
    CRect logicalData = data;
    // Leaves a margin of one unit on each side. A data rectangle 2 units wide is empty after this
    // and ends the set-up.
    logicalData.DeflateRect(1, 1);
    if (logicalData.IsRectEmpty())
        return FALSE;
    const KTQ::SMeasure scale = m_planMap.DCSetup(dc, logicalData);
    // An empty requested rectangle gives no mapping: keep the last one.
    if (!(scale.value > 0.0))
        return FALSE;
    m_logicalDataRect = logicalData;
    m_scale = scale;
    CRect client = logicalDrawing;
    dc->DPtoLP(&client);
    p.client = client;
    p.scale = m_scale.value;
    // From here on the scales hold the world rectangle that the mapping really shows, which can
    // differ from the requested one. DeviceToWorld reads it back, so mouse positions match the
    // picture.
    p.world = DeviceRectToMeasure(&m_logicalDataRect, &m_scale);
    m_scales.SetParams(p, dc);
    // A printed page lays out the printer's page: the window's cursor and bars stay as they are.
    if (dc->IsPrinting())
        return TRUE;
    // Created at the first layout for a window; the mouse handlers ignore events until it exists.
    if (!m_pCursor) {
        m_pCursor = std::make_unique<CCursor>();
        m_pCursor->Init(this);
    }
    m_pCursor->SetDataRect(m_dataRect, KTQ::S2DMeasure(0.0, 0.0, KTQ::eMeter));
    if (CWnd* parent = GetParent()) {
        const KTQ::SRectMeasure d = DataBounds();
        // The bars compare the whole data area with the requested rectangle. ScrollPage later
        // reads the page size back from them, so zoom and scrolling depend on this step.
        const double total[4] = {d.left, d.top, d.right, d.bottom};
        SetupScrollBar(parent, SB_HORZ, total, world);
        SetupScrollBar(parent, SB_VERT, total, world);
    }
    return TRUE;
}

KTQ::SRectMeasure CKVLPlanView::DataBounds() const {
    KTQ::SRectMeasure bounds(0.0, 0.0, 0.0, 0.0, KTQ::eMeter);
    // A failed call may have touched the bounds, so a fresh zero rectangle is returned and only
    // the unit is kept.
    if (CKVLDoc* doc = GetDocument(); !doc || !doc->GetDataBounds(bounds))
        return KTQ::SRectMeasure(0.0, 0.0, 0.0, 0.0, bounds.unit);
    return bounds;
}

// Composes the legend text from the document's current parameters, with tabs between labels and
// values. It is put together in a local string and stored at the end, and the frame title is
// refreshed with it.
void CKVLPlanView::BuildInfoText() {
    KVL_TRACE();
    CKVLDoc* doc = GetDocument();
    const SProcessParams& p = *doc->GetProcessParams();
    const SViewSettings& v = *doc->GetViewSettings();
    CString text;
    text.Format("V%s\n\n", ProjectName(doc->GetProjectFilePath(), doc->GetMaxLength()).GetString());
    KTQ::S2DMeasure range;
    // The index is tested here because GetCaptionRange looks only at the clamped one.
    if (m_currentSlice.slice >= 0 && GetCaptionRange(range))
        text.AppendFormat("Slice: \t%.*f-%.*f %s\n", 3, range.x, 3, range.y, Symbol(range.unit).c_str());
    static const char* const kLines[] = {"\tLines: \tX only\n", "\tLines: \tY only\n",
                                         "\tLines: \tMixed X and Y\n"};
    // The value serves as an index into the three texts; anything else adds no line.
    if (p.XY_Slice >= 0 && p.XY_Slice <= 2)
        text += kLines[p.XY_Slice];
    KTQ::SMeasure velocity(0.0, v.DisplayUnit);
    doc->GetVelocity(velocity);
    text.AppendFormat("CVel: \t%.03f %s\n", velocity.value, Symbol(velocity.unit).c_str());
    const CProcessedLineMng* manager = doc->GetLineManager();
    const CProcessedGridLine::SGPRParam* gpr = manager ? manager->GetGPRParam() : nullptr;
    if (gpr)
        text.AppendFormat("Freq: \t%.0f MHz\n", gpr->frequency);
    else
        text += "Freq: \tn/a\n";
    text += "\t \nVSettings\n";
    text.AppendFormat("S%%: \t%d  \tC%%: \t%d\n", v.Slice_Sensitivity, v.Slice_Contrast);
    // The background entry appears only when both filters are on, as a local width or as "total".
    if (p.BackgroundSubtraction && p.Dewow) {
        if (p.BackgroundSubtractionLocal) {
            // A copy is converted, so the document's process parameters keep their own unit.
            KTQ::SMeasure local = p.BgrSubLocalValue;
            doc->ConvertToDisplayUnit(local);
            text.AppendFormat("LBgS: \tlocal(%.1f %s)\n", local.value, Symbol(local.unit).c_str());
        } else {
            text += "LBgS: \ttotal\n";
        }
    }
    text.AppendFormat("DME: \t%s,%s,%s\n", OnOff(p.Dewow), OnOff(p.Migration), OnOff(p.Envelope));
    if (p.AmplitudeEqualization)
        text.AppendFormat("AmpEq: \t%s (S:%.2f A:%.1f M:%.0f)\n",
                          p.AmplitudeEqualizationUser ? "User" : "Auto", p.AmpEqStartGain,
                          p.AmplitudeAttenuation, p.AmpEqMaxGain);
    else
        text += "AmpEq: \toff\n";
    text.AppendFormat("Interp lim: \t%.3f %s\n", p.InterpolationLimit.value,
                      Symbol(p.InterpolationLimit.unit).c_str());
    KTQ::SMeasure resolution = p.SliceResolution;
    doc->ConvertToDisplayUnit(resolution);
    // The raster the slices are built on, as the slice builder sets it up.
    SSliceRaster raster;
    // A failed call may leave the raster half filled, so it is reset to its defaults before its
    // size is printed.
    if (CSlice* slice = doc->GetSlice(); !slice || !slice->MakeRaster(raster))
        raster = SSliceRaster();
    text.AppendFormat("LRes: \t[%d x %d]@ %.3f %s\n", raster.nx, raster.ny, resolution.value,
                      Symbol(resolution.unit).c_str());
    text.AppendFormat("Palette: \t%s\n", PaletteName(v.Slice_Colour_Map).GetString());
    CString collected;
    doc->GetCollectionDate(collected);
    text.AppendFormat("\t \nLCollected: \t%s\n", collected.GetString());
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // The date is that of UTC, so near midnight it can differ from the local date.
    gmtime_r(&now, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    text.AppendFormat("Analyzed: \t%04d-%02d-%02d\n", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    m_infoText = text;
    if (CFrameWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

// Uses the clamped slice index and returns false, with the argument untouched, when there is no
// manager or no such slice.
bool CKVLPlanView::GetCaptionRange(KTQ::S2DMeasure& range) {
    CKVLDoc* doc = GetDocument();
    const CProcessedLineMng* manager = doc ? doc->GetLineManager() : nullptr;
    const int slice = ClampCurrentSlice();
    if (!manager || slice < 0 || slice >= manager->m_sliceList.GetSize())
        return false;
    const CProcessedGridLine::SSliceInfo& info = manager->m_sliceList[slice];
    // Time ranges are returned as stored; only depth ranges go through the conversion to the
    // display unit.
    if (doc->GetProcessParams()->SliceByTime) {
        range = info.timeRange;
        return true;
    }
    range = info.depthRange;
    doc->ConvertToDisplayUnit(range);
    return true;
}

// Empty without a selected slice, so callers must expect an empty caption.
CString CKVLPlanView::GetCaption() {
    KTQ::S2DMeasure range;
    CString caption;
    if (m_currentSlice.slice >= 0 && GetCaptionRange(range))
        caption.Format("Slice(%s) %.3f-%.3f", Symbol(range.unit).c_str(), range.x, range.y);
    return caption;
}

CString CKVLPlanView::GetSliceCaption() {
    KTQ::S2DMeasure range;
    CString caption;
    if (m_currentSlice.slice >= 0 && GetCaptionRange(range))
        caption.Format("Slice(%s)%.*f-%.*f", Symbol(range.unit).c_str(), 3, range.x, 3, range.y);
    return caption;
}
