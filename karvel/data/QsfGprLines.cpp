/*
 * Measures the survey tracks of a grid and turns them into geometry that can be painted and
 * clicked. The measuring functions read only the block they are given. DrawLines runs the drawing
 * path: GetLinesData fills linesData in logical units, GetDeviceLines optionally copies it in
 * device units for HitTest, and PaintLines draws it. GetLinePosition and the element addresses
 * look things up in that same linesData, so they answer for the last drawing and need one to have
 * taken place.
 */
#include "karvel/data/QsfGprLines.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/data/QSFFocusList.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ConvertMeasureUnits.h"
#include "platform/gui/CBrush.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

using SPosition = KTQ::CQsfDataBlock_V110::CDataFile::SPosition;
using SFileInfo = KTQ::CQsfDataBlockInterface::SFileInfo;
using SFidComment = KTQ::CQsfDataBlock_V110::CDataFile::SFidComment;

// Fiducial marks and the default mark size: 2 mm, in 0.01 mm.
constexpr int kMarkHimetric = 200;
constexpr COLORREF kFidTextColour = 0x00FF00;
constexpr COLORREF kFidLabelColour = 0xAAAAAA;
// COLORREF keeps blue in its high byte, so this is a dark blue, not a dark red.
constexpr COLORREF kMarkColour = 0x800000;
constexpr COLORREF kMarkRimColour = 0xFFFFFF;

// [low, high] grown to hold [lineLow, lineHigh].
void Widen(double& low, double& high, double lineLow, double lineHigh) {
    low = std::min(low, lineLow);
    high = std::max(high, lineHigh);
}

// [low, high] cut to lie within [lineLow, lineHigh].
void Narrow(double& low, double& high, double lineLow, double lineHigh) {
    low = std::max(low, lineLow);
    high = std::min(high, lineHigh);
}

// Any other selection value lets both line types through.
bool InSelection(ELineType type, int selection) {
    if (selection == CQsfGprLines::eXLinesOnly)
        return type == eXLine;
    if (selection == CQsfGprLines::eYLinesOnly)
        return type == eYLine;
    return true;
}

int HimetricToLogical(CDC* dc, int himetric) {
    SIZE size{himetric, himetric};
    dc->HIMETRICtoLP(&size);
    return size.cx;
}

// Start of Outer and Clipped: every range empty, so the first line sets it.
KTQ::SRectMeasure EmptyBounds() {
    return KTQ::SRectMeasure(2147483647.0, -2147483648.0, -2147483648.0, 2147483647.0);
}

// The y axis points upward in these bounds: top holds the largest y and bottom the smallest.
void Widen(KTQ::SRectMeasure& bounds, double x, double y) {
    bounds.left = std::min(bounds.left, x);
    bounds.right = std::max(bounds.right, x);
    bounds.top = std::max(bounds.top, y);
    bounds.bottom = std::min(bounds.bottom, y);
}

} // namespace

// Only the fiducials are owned and deleted. The positions point at records obtained through
// GetFileInfo, so they are merely dropped. The scale stays, and GetLinesData sets it anew after
// clearing.
void CQsfGprLines::SLinesData::Clear() {
    for (int i = 0; i < fids.GetSize(); ++i)
        delete fids[i];
    fids.RemoveAll();
    positions.RemoveAll();
    addresses.RemoveAll();
    deviceLines.rects.RemoveAll();
    deviceLines.pairs.RemoveAll();
    deviceLines.points.RemoveAll();
}

CQsfGprLines::CQsfGprLines() : pen(PS_SOLID, 1, 0xFF0000) {}

// Joins all GPR files of one line into one rectangle in the unit of its first record. `failed`
// means that the data cannot be used, and it makes GetDataBounds give up on the whole grid;
// `noPoint` means only that the line has no GPR file, and such a line is passed over.
CQsfGprLines::ELineBounds CQsfGprLines::GetLineBounds(KTQ::SRectMeasure& bounds, const DataBlock* block,
                                                      int line, int grid, int type) {
    bool first = true;
    const int files = block->GetFileCount(line, grid, type, 1);
    for (int f = 0; f < files; ++f) {
        SFileInfo info;
        if (!block->GetFileInfo(&info, f, line, type, grid, 1))
            return ELineBounds::failed;
        // GPS and position files carry no track of their own.
        if (!DataBlock::IsGPRData(info.type))
            continue;
        // Zero traces are let through: the step then becomes infinite, and the isfinite test below
        // falls back to the record's own position.
        if (info.positionCount < 1 || info.traces < 0)
            return ELineBounds::failed;
        const double step = 1.0 / info.traces;
        for (int k = 0; k < info.positionCount; ++k) {
            const SPosition& p = info.positions[k];
            if (first) {
                bounds = KTQ::SRectMeasure(p.x, p.y, p.x, p.y, p.unit);
                first = false;
                continue;
            }
            // The coordinates are compared as plain numbers, so records in mixed units cannot
            // share one rectangle.
            if (p.unit != bounds.unit)
                return ELineBounds::failed;
            double x = p.x;
            double y = p.y;
            if (k > 0) {
                // One trace onward along the segment from the previous record; no push when the
                // file has no traces or both records lie at the same fraction.
                const SPosition& q = info.positions[k - 1];
                // With 100 traces the step is 0.01. Records at fractions 0 and 0.5 with x at 0 and
                // 10 give r = 0.01 / 0.5 = 0.02, so the second one counts as x = 10.2.
                const double r = step / (p.fraction - q.fraction);
                const double px = p.x + (p.x - q.x) * r;
                const double py = p.y + (p.y - q.y) * r;
                if (std::isfinite(px) && std::isfinite(py)) {
                    x = px;
                    y = py;
                }
            }
            Widen(bounds, x, y);
        }
    }
    return first ? ELineBounds::noPoint : ELineBounds::found;
}

// Outer encloses every line. Clipped takes its y range from the horizontal lines and its x range
// from the vertical ones: lines at y = 0 and 5 crossed by lines at x = 1 and 4 give 1 to 4 by 0 to
// 5, however far each line runs on. Inner is the part that all of them span. `bounds` stays
// untouched when a line fails, but is written even when the final range check returns false.
bool CQsfGprLines::GetDataBounds(KTQ::SRectMeasure& bounds, const DataBlock* block, EDataLimitType type,
                                 int grid) {
    KVL_TRACE();
    if (block == nullptr || type == User)
        return false;
    const int lines = block->GetLineCount(grid, -1);
    if (lines < 1)
        return false;

    KTQ::SRectMeasure rect = EmptyBounds();
    bool unitSet = false;
    // Narrowing needs a full rectangle to cut down, so Inner starts from the outer bounds. The
    // result of that call needs no check: a line that fails there fails again in the loop below.
    if (type == Inner) {
        GetDataBounds(rect, block, Outer, grid);
        unitSet = true;
    }
    for (int i = 0; i < lines; ++i) {
        KTQ::SRectMeasure line;
        const ELineBounds result = GetLineBounds(line, block, i, grid, -1);
        if (result == ELineBounds::failed)
            return false;
        // A line without GPR positions covers nothing.
        if (result == ELineBounds::noPoint)
            continue;
        if (!unitSet) {
            rect.unit = line.unit;
            unitSet = true;
        } else if (line.unit != rect.unit) {
            // The rectangle follows the unit of the line at hand, so the result carries the unit
            // of the last line that had points.
            rect = KTQ::ConvertMeasureUnits(rect, line.unit);
        }
        // A slanting line is neither horizontal nor vertical and so counts for Outer only; a line
        // whose records all but coincide is both.
        const bool horizontal = std::fabs(line.bottom - line.top) < kMeasureTolerance;
        const bool vertical = std::fabs(line.left - line.right) < kMeasureTolerance;
        switch (type) {
        case Outer:
            Widen(rect.left, rect.right, line.left, line.right);
            Widen(rect.bottom, rect.top, line.bottom, line.top);
            break;
        case Clipped:
            if (horizontal)
                Widen(rect.bottom, rect.top, line.bottom, line.top);
            if (vertical)
                Widen(rect.left, rect.right, line.left, line.right);
            break;
        case Inner:
            if (horizontal)
                Narrow(rect.left, rect.right, line.left, line.right);
            if (vertical)
                Narrow(rect.bottom, rect.top, line.bottom, line.top);
            break;
        case User:
            break;
        }
    }
    bounds = rect;
    // A range that no line has set is still inverted, and so is one narrowed by lines that do not
    // overlap. Clipped with horizontal lines alone therefore returns false, as its x range was
    // never filled.
    return rect.top >= rect.bottom && rect.right >= rect.left;
}

// The order of the tests matters, because each one may hand its result to the next: with Inner and
// Clipped both missing, Inner becomes Clipped and then Outer in a single call. User is the last
// resort and has no entry in the array.
int CQsfGprLines::FallBack(int kind, const bool (&available)[3]) {
    if (!available[Inner] && kind == Inner)
        kind = Clipped;
    if (!available[Clipped] && kind == Clipped)
        kind = Outer;
    if (!available[Outer] && kind == Outer)
        kind = User;
    return kind;
}

// Averages the gaps between successive lines, X and Y gaps pooled together. Lines at 0, 1, 1 and 3
// give gaps of 1 and 2, the zero gap being left out, hence 1.5. A grid without any gap still
// returns true, with a separation of 0. Each line is placed by the first record of its first file,
// and the lines are taken in the order of the block, not sorted.
bool CQsfGprLines::GetAvgLineSeparation(KTQ::SMeasure& separation, const DataBlock* block, int grid) {
    KVL_TRACE();
    if (block == nullptr || grid >= block->GetGridCount())
        return false;

    KTQ::SMeasure sum(0.0, KTQ::eMeter);
    int count = 0;
    for (const ELineType type : {eXLine, eYLine}) {
        bool first = true;
        double previous = 0.0;
        const int lines = block->GetLineCount(grid, type);
        for (int i = 0; i < lines; ++i) {
            if (block->GetFileCount(i, grid, type, 1) < 1)
                return false;
            SFileInfo info;
            if (!block->GetFileInfo(&info, 0, i, type, grid, 1))
                return false;
            if (!DataBlock::IsGPRData(info.type))
                continue;
            if (info.positionCount < 1)
                return false;
            const SPosition& p = info.positions[0];
            // An X line lies at its y, a Y line at its x.
            const double at = type == eXLine ? p.y : p.x;
            if (first) {
                // Brings the gaps summed so far into the unit of this type's first line.
                // `previous` can then be stored unconverted, and every later position is converted
                // to that same unit.
                sum = KTQ::CMeasure::ConvertTo(sum, p.unit);
                previous = at;
                first = false;
                continue;
            }
            const double here = KTQ::CMeasure::ConvertTo(at, p.unit, sum.unit);
            const double distance = std::fabs(here - previous);
            if (distance >= kMeasureTolerance) {
                sum.value += distance;
                ++count;
            }
            previous = here;
        }
    }
    separation = sum;
    if (count > 0)
        separation.value /= count;
    return true;
}

// The distance between neighbouring traces, taken from the first two records. With 100 traces,
// fractions 0 and 0.5 and records 10 apart, s is 0.02 and the result 0.2. Zero stands for every
// case without an answer: no file, fewer than two records, no traces or equal fractions.
double CQsfGprLines::GetPositionScale(const DataBlock* block, int file, int line, int grid,
                                      KTQ::EUnitType unit) {
    KVL_TRACE();
    SFileInfo info;
    if (block == nullptr || !block->GetFileInfo(&info, file, line, -1, grid, 1))
        return 0.0;
    if (info.positionCount < 2)
        return 0.0;
    const SPosition& p0 = info.positions[0];
    const SPosition& p1 = info.positions[1];
    const double x1 = KTQ::CMeasure::ConvertTo(p1.x, p1.unit, p0.unit);
    const double y1 = KTQ::CMeasure::ConvertTo(p1.y, p1.unit, p0.unit);
    const double s = (1.0 / info.traces) / (p1.fraction - p0.fraction);
    // The y distance serves only when both records have exactly the same x.
    const double along = p0.x == x1 ? y1 - p0.y : x1 - p0.x;
    const double scale = KTQ::CMeasure::ConvertTo(along * s, p0.unit, unit);
    return std::isfinite(scale) ? std::fabs(scale) : 0.0;
}

int CQsfGprLines::SetPen(const LOGPEN* logPen) {
    pen.DeleteObject();
    return pen.CreatePenIndirect(logPen);
}

void CQsfGprLines::SetLinePen(COLORREF colour, const int* style, const int* width) {
    LOGPEN logPen{};
    // Has to be read before SetPen deletes the pen, since the fields not set below are carried
    // over.
    pen.GetLogPen(&logPen);
    penStyle = style != nullptr ? *style : PS_SOLID;
    penWidth = width != nullptr ? *width : 1;
    logPen.lopnStyle = UINT(penStyle);
    logPen.lopnWidth = POINT{penWidth, 0};
    logPen.lopnColor = colour;
    SetPen(&logPen);
}

void CQsfGprLines::SetFiducialDisplay(bool marks, bool texts, CFont* font) {
    showFidMarks = marks;
    showFidTexts = texts;
    // Only the pointer is kept, so the font must outlive the drawing that uses it.
    fidFont = font;
}

bool CQsfGprLines::GetLinePosition(double* x, double* y, double* z, unsigned line, double* fraction) {
    if (line >= unsigned(GetLineCount()))
        return false;
    const POINT pair = linesData.deviceLines.pairs[int(line)];
    if (pair.y - pair.x < 1)
        return false;
    // The first point beyond the fraction, or the last; before the first point the first
    // segment is extended backwards, as the last one is beyond the end.
    int stop = pair.x;
    while (stop < pair.y && linesData.positions[stop]->fraction <= *fraction)
        ++stop;
    stop = std::max(stop, pair.x + 1);
    const SPosition& a = *linesData.positions[stop - 1];
    const SPosition& b = *linesData.positions[stop];
    // Two records at one fraction leave no span to interpolate over, so the later one is taken.
    if (a.fraction == b.fraction) {
        *x = b.x;
        *y = b.y;
        *z = b.z;
        return true;
    }
    *x = LinearInterpolate(*fraction, a.fraction, b.fraction, a.x, b.x);
    *y = LinearInterpolate(*fraction, a.fraction, b.fraction, a.y, b.y);
    *z = LinearInterpolate(*fraction, a.fraction, b.fraction, a.z, b.z);
    return true;
}

int CQsfGprLines::GetLineCount() {
    return linesData.deviceLines.pairs.GetSize();
}

// Returns 0 without a block, and linesData then still describes the previous drawing. Otherwise
// the geometry is built anew on each call, before it is copied and painted.
int CQsfGprLines::DrawLines(const DataBlock* block, CDC* dc, KTQ::SMeasure scale, int grid,
                            SDeviceLines* deviceCopy, const KTQ::SMeasure* markSize, int selection) {
    KVL_TRACE();
    if (block == nullptr)
        return 0;
    int mark = kMarkHimetric;
    // A himetric unit is 0.01 mm, so 1.5 mm becomes 150.
    if (markSize != nullptr)
        mark = int(std::floor(100.0 * KTQ::CMeasure::ConvertTo(*markSize, KTQ::eMillimeter).value + 0.5));
    mark = HimetricToLogical(dc, mark);
    GetLinesData(linesData, block, scale, grid, mark, selection);
    if (deviceCopy != nullptr)
        GetDeviceLines(deviceCopy, dc);
    // The default mark size still widens the hit rectangles, but arrows are drawn only when the
    // caller gave a size.
    PaintLines(linesData, dc, markSize != nullptr ? mark : 0);
    return 1;
}

// Fills two sets of parallel arrays. Points, positions and addresses have one entry per record;
// rectangles and pairs have one per line of the grid, including lines that are filtered out or
// empty, so that their index remains the line's index in the block. Breaking either match would
// make clicks and lookups name the wrong line.
void CQsfGprLines::GetLinesData(SLinesData& data, const DataBlock* block, KTQ::SMeasure scale, int grid,
                                int markSize, int selection) {
    KVL_TRACE();
    data.Clear();
    data.scale = scale;
    if (block == nullptr)
        return;
    const int w = int(std::floor(markSize / 2.0 + 0.5));
    const int lines = block->GetLineCount(grid, -1);
    for (int i = 0; i < lines; ++i) {
        const int first = data.deviceLines.points.GetSize();
        CRect rect(0, 0, 0, 0);
        const int files = block->GetFileCount(i, grid, -1, 1);
        for (int j = 0; j < files; ++j) {
            SFileInfo info;
            if (!block->GetFileInfo(&info, j, i, -1, grid, 1) || !DataBlock::IsGPRData(info.type) ||
                !InSelection(info.lineType, selection))
                continue;
            for (int k = 0; k < info.positionCount; ++k) {
                SPosition& record = info.positions[k];
                const POINT p =
                    KTQ::ConvertMeasureUnits(KTQ::S2DMeasure(record.x, record.y, record.unit), scale);
                // Tests for the first point of the line, not of the file, because all files of a
                // line form one polyline and share one rectangle.
                if (data.deviceLines.points.GetSize() == first) {
                    rect = CRect(p.x, p.y, p.x, p.y);
                } else {
                    rect.left = std::min(rect.left, p.x);
                    rect.right = std::max(rect.right, p.x);
                    rect.top = std::max(rect.top, p.y);
                    rect.bottom = std::min(rect.bottom, p.y);
                }
                data.addresses.Add(SQsfDataBlockElementAddress{grid, i, j});
                data.positions.Add(&record);
                data.deviceLines.points.Add(p);
            }
            // A fiducial lies across the line at the file's last record; without one it has no place.
            if (info.positionCount < 1)
                continue;
            const SPosition& last = info.positions[info.positionCount - 1];
            const bool xFile = info.lineType == eXLine;
            // Fiducial positions are taken in metres, so the other coordinate is brought to metres
            // as well. On an X line whose last record lies at y = 2, a fiducial at 3.5 is placed
            // at (3.5, 2).
            const double across = KTQ::CMeasure::ConvertTo(xFile ? last.y : last.x, last.unit, KTQ::eMeter);
            SFidComment fid;
            for (int n = 0; block->GetFidComment(&fid, grid, i, j, n, -1, 0); ++n) {
                const KTQ::S2DMeasure at = xFile ? KTQ::S2DMeasure(fid.position, across, KTQ::eMeter)
                                                 : KTQ::S2DMeasure(across, fid.position, KTQ::eMeter);
                data.fids.Add(new FidPos{KTQ::ConvertMeasureUnits(at, scale), fid.text});
            }
        }
        const int last = data.deviceLines.points.GetSize() - 1;
        // A line without points keeps an empty rectangle, which no click can hit.
        if (last >= first) {
            // A straight line along an axis has a rectangle without height or width, which could
            // not be hit; half a mark on each side gives it an area. Top grows upward because it
            // holds the larger y here.
            rect.left -= w;
            rect.right += w;
            rect.top += w;
            rect.bottom -= w;
        }
        data.deviceLines.rects.Add(rect);
        // Both indexes are inclusive. A line without points gets a last index below its first,
        // such as {7, 6}, which PaintLines and GetLinePosition test for before they touch the
        // points.
        data.deviceLines.pairs.Add(POINT{first, last});
    }
}

// Draws each line with the document's pen or, when selected, the focus pen, and collects the line
// ends that later keep the fiducial texts within the drawing.
void CQsfGprLines::PaintLines(const SLinesData& data, CDC* dc, int arrowSize) {
    const CArray<POINT>& points = data.deviceLines.points;
    CPen* oldPen = dc->SelectObject(&pen);
    // Leftmost and rightmost line ends, and the highest.
    POINT low{0, 0};
    POINT high{0, 0};
    if (points.GetSize() > 0)
        low = high = points[0];
    bool focusPen = false;
    for (int i = 0; i < data.deviceLines.pairs.GetSize(); ++i) {
        const POINT pair = data.deviceLines.pairs[i];
        if (pair.y < pair.x)
            continue;
        const SQsfDataBlockElementAddress& address = data.addresses[pair.x];
        const bool selected = focusList != nullptr && focusList->IsSelected(address.grid, address.line);
        // The pen is exchanged only when the selection state changes from one line to the next.
        if (selected != focusPen) {
            dc->SelectObject(selected ? focusList->GetPen() : &pen);
            focusPen = selected;
        }
        const int style = focusPen ? focusList->penStyle : penStyle;
        if (style != PS_NULL) {
            dc->Polyline(points.GetData() + pair.x, pair.y - pair.x + 1);
            // The arrow takes its direction from the last segment, so a line of one point gets
            // none.
            if (arrowSize != 0 && pair.y > pair.x)
                DrawArrow(dc, points[pair.y], points[pair.y - 1], arrowSize);
        }
        // Lines with the null style are not drawn but still count here.
        for (const POINT& end : {points[pair.x], points[pair.y]}) {
            low.x = std::min(low.x, end.x);
            high.x = std::max(high.x, end.x);
            high.y = std::max(high.y, end.y);
        }
    }
    if (showFidMarks || (showFidTexts && fidFont != nullptr))
        PaintFiducials(data, dc, low, high);
    if (oldPen != nullptr)
        dc->SelectObject(oldPen);
}

// Runs after the lines, so that marks and texts lie on top of them. `low` and `high` are the
// extremes of the line ends found by PaintLines.
void CQsfGprLines::PaintFiducials(const SLinesData& data, CDC* dc, const POINT& low, const POINT& high) {
    CFont* oldFont = fidFont != nullptr ? dc->SelectObject(fidFont) : nullptr;
    const COLORREF oldColour = dc->SetTextColor(kFidTextColour);
    dc->SelectObject(&pen);
    const UINT oldAlign = dc->SetTextAlign(TA_BOTTOM);
    CBrush mark(kMarkColour);
    CBrush rim(kMarkRimColour);
    const int s = HimetricToLogical(dc, kMarkHimetric);
    const int t = s / 3;
    // The rim ends 2 units outside the square, so the text keeps about 4 units clear of it. With s
    // = 30 the square reaches 10 from the point, the rim 12 and the text starts at 16.
    const double gap = s / 3.0 + 6.0;
    const bool texts = showFidTexts && fidFont != nullptr;
    for (int i = 0; i < data.fids.GetSize(); ++i) {
        const FidPos& fid = *data.fids[i];
        const POINT p = fid.point;
        if (showFidMarks) {
            const CRect square(p.x - t, p.y - t, p.x + t, p.y + t);
            CRect outer = square;
            outer.InflateRect(2, 2);
            dc->FillRect(&outer, &rim);
            dc->FillRect(&square, &mark);
        }
        if (!texts)
            continue;
        const COLORREF previous = dc->SetTextColor(kFidLabelColour);
        const CSize extent = dc->GetTextExtent(fid.text);
        // Above the point while the text stays below the highest line end, else below it.
        const int y = high.y > p.y + gap + extent.cy ? p.y + int(gap) : p.y - (int(gap) + extent.cy);
        int x = std::max(p.x - extent.cx / 2, low.x);
        if (x + extent.cx / 2 > high.x)
            x = high.x - extent.cx;
        dc->TextOut(x, y, fid.text);
        dc->SetTextColor(previous);
    }
    dc->SetTextAlign(oldAlign);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
}

// Outlines a triangle as long as it is wide. For a tip at (100, 0) reached from (0, 0) with size
// 10, the base centre is (90, 0) and the corners are (90, 5) and (90, -5).
void CQsfGprLines::DrawArrow(CDC* dc, POINT tip, POINT before, int size) {
    const int dx = tip.x - before.x;
    const int dy = tip.y - before.y;
    // Two equal points have no direction and would make the length below zero.
    if (dx == 0 && dy == 0)
        return;
    const double f = size / std::sqrt(double(dx) * dx + double(dy) * dy);
    const int ax = int(std::floor(f * dx + 0.5));
    const int ay = int(std::floor(f * dy + 0.5));
    const POINT base{tip.x - ax, tip.y - ay};
    dc->MoveTo(tip);
    dc->LineTo(base.x - ay / 2, base.y + ax / 2);
    dc->LineTo(base.x + ay / 2, base.y - ax / 2);
    dc->LineTo(tip);
}

// Needs linesData filled and a device context with the mapping used for painting, or clicks would
// miss the drawn lines.
void CQsfGprLines::GetDeviceLines(SDeviceLines* deviceCopy, CDC* dc) const {
    const SDeviceLines& lines = linesData.deviceLines;
    deviceCopy->rects.RemoveAll();
    deviceCopy->points.RemoveAll();
    for (int i = 0; i < lines.rects.GetSize(); ++i) {
        CRect rect = lines.rects[i];
        dc->LPtoDP(&rect);
        // Logical rectangles have top above bottom in value, and the mapping may turn them over;
        // PtInRect finds nothing in a rectangle that is not normalised.
        rect.NormalizeRect();
        deviceCopy->rects.Add(rect);
    }
    // The pairs index the points alike in both coordinate systems.
    deviceCopy->pairs.Copy(lines.pairs);
    for (int i = 0; i < lines.points.GetSize(); ++i) {
        POINT p = lines.points[i];
        dc->LPtoDP(&p);
        deviceCopy->points.Add(p);
    }
}

// Returns the line's index and the squared distance, or {-1, -1} when no rectangle holds the
// point, which must be in the same coordinates as the rectangles. In a rectangle from x 0 to 200
// and y 40 to 50, a click at (30, 47) is 2 from the centre line y = 45, giving 4. On a tie the
// earlier line stays.
std::pair<int, int> CQsfGprLines::HitTest(POINT point, const SDeviceLines& deviceLines) {
    std::pair<int, int> best{-1, -1};
    for (int i = 0; i < deviceLines.rects.GetSize(); ++i) {
        const CRect& r = deviceLines.rects[i];
        if (!r.PtInRect(point))
            continue;
        // The distance to the nearer of the rectangle's centre lines: across a straight line's
        // rectangle, the distance to the line.
        const int m =
            std::min(std::abs((r.left + r.right) / 2 - point.x), std::abs((r.top + r.bottom) / 2 - point.y));
        const int offset = m * m;
        if (best.second < 0 || offset < best.second)
            best = {i, offset};
    }
    return best;
}

// `offset` counts points from the start of the line: with the pair {7, 12}, offset 2 reads point
// 9. Neither number is checked, so the caller must keep both in range.
CQsfGprLines::SQsfDataBlockElementAddress CQsfGprLines::GetElementAddress(int line, int offset) const {
    return linesData.addresses[linesData.deviceLines.pairs[line].x + offset];
}

// Here the index runs through the points of all lines together.
CQsfGprLines::SQsfDataBlockElementAddress CQsfGprLines::GetElementAddressAt(int point) const {
    return linesData.addresses[point];
}
