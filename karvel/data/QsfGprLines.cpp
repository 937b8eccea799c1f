#include "karvel/data/QsfGprLines.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/runtime/CodeLogger.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ConvertMeasureUnits.h"

#include <algorithm>
#include <cmath>

namespace {

using SPosition = KTQ::CQsfDataBlock_V110::CDataFile::SPosition;
using SFileInfo = KTQ::CQsfDataBlockInterface::SFileInfo;

constexpr double kTolerance = 1e-6;

// Start of Outer and Clipped: every range empty, so the first line sets it.
KTQ::SRectMeasure EmptyBounds() {
    return KTQ::SRectMeasure(2147483647.0, -2147483648.0, -2147483648.0, 2147483647.0);
}

void Widen(KTQ::SRectMeasure& bounds, double x, double y) {
    bounds.left = std::min(bounds.left, x);
    bounds.right = std::max(bounds.right, x);
    bounds.top = std::max(bounds.top, y);
    bounds.bottom = std::min(bounds.bottom, y);
}

} // namespace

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
            if (p.unit != bounds.unit)
                return ELineBounds::failed;
            double x = p.x;
            double y = p.y;
            if (k > 0) {
                // One trace onward along the segment from the previous record; no push when the
                // file has no traces or both records lie at the same fraction.
                const SPosition& q = info.positions[k - 1];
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
            rect = KTQ::ConvertMeasureUnits(rect, line.unit);
        }
        const bool horizontal = std::fabs(line.bottom - line.top) < kTolerance;
        const bool vertical = std::fabs(line.left - line.right) < kTolerance;
        switch (type) {
        case Outer:
            rect.left = std::min(rect.left, line.left);
            rect.right = std::max(rect.right, line.right);
            rect.bottom = std::min(rect.bottom, line.bottom);
            rect.top = std::max(rect.top, line.top);
            break;
        case Clipped:
            if (horizontal) {
                rect.bottom = std::min(rect.bottom, line.bottom);
                rect.top = std::max(rect.top, line.top);
            }
            if (vertical) {
                rect.left = std::min(rect.left, line.left);
                rect.right = std::max(rect.right, line.right);
            }
            break;
        case Inner:
            if (horizontal) {
                rect.left = std::max(rect.left, line.left);
                rect.right = std::min(rect.right, line.right);
            }
            if (vertical) {
                rect.bottom = std::max(rect.bottom, line.bottom);
                rect.top = std::min(rect.top, line.top);
            }
            break;
        case User:
            break;
        }
    }
    bounds = rect;
    return rect.top >= rect.bottom && rect.right >= rect.left;
}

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
                sum = KTQ::CMeasure::ConvertTo(sum, p.unit);
                previous = at;
                first = false;
                continue;
            }
            const double here = KTQ::CMeasure::ConvertTo(at, p.unit, sum.unit);
            const double distance = std::fabs(here - previous);
            if (distance >= kTolerance) {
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
