/*
 * Spreads the values of one slice, taken from parallel X lines and Y lines, over a regular raster
 * and then draws the result or exports it as a Surfer grid, a CSV table or an HDF volume.
 * CalculateSliceCDP is the centre: it sets up the raster from the settings, allocates the grids,
 * fades each line out sideways, fills the space between neighbouring lines and combines both
 * directions if asked. The slice to build is passed in m_currentSlice, and the result is left in
 * m_grids and m_raster, where the next computation replaces it. Positions stay in metres until
 * ToDisplay converts them for an export.
 */
#include "karvel/data/Slice.h"

#include "karvel/data/HdfVolumeFile.h"
#include "karvel/data/ManagerSliceLines.h"
#include "karvel/data/ReplacingStream.h"
#include "karvel/data/SliceBlocks.h"
#include "karvel/data/SliceCsv.h"
#include "karvel/data/SliceExportRange.h"
#include "karvel/data/SliceValues.h"
#include "karvel/data/SurferGrid.h"
#include "karvel/data/WriteFailure.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/Measures.h"
#include "karvel/runtime/ProgramFolder.h"
#include "ktq_utils/CMeasure.h"
#include "platform/gui/AfxMessageBox.h"
#include "platform/win/SetAsideFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// An X line runs along x, which is axis 0 of a grid, and lies at a fixed y; for a Y line the two
// axes change places.
int AlongAxis(ELineType type) {
    return type == eXLine ? 0 : 1;
}

int AcrossAxis(ELineType type) {
    return type == eXLine ? 1 : 0;
}

// True when rounding has put both edges of a band on the same row, which leaves no distance to
// interpolate over.
bool SingleRowAcross(const BrixAxisRange* target, ELineType type) {
    return target[AcrossAxis(type)].first == target[AcrossAxis(type)].last;
}

} // namespace

CSlice::CSlice(CProcessedLineMng* lineMng, const SKVLSettings* settings)
    : CSlice(std::make_unique<CManagerSliceLines>(lineMng), settings) {}

CSlice::CSlice(std::unique_ptr<ISliceLines> lines, const SKVLSettings* settings)
    : m_lines(std::move(lines)), m_pSettings(settings), m_pViewSettings(settings),
      m_volumeLimit(CHdfVolumeFile::kVolumeLimit) {
    KVL_TRACE();
    SetupColorMap();
    // AllocateBuffers releases each block before it allocates a new one, so the blocks must start
    // in a defined empty state.
    for (BrixDataPtr& grid : m_grids)
        BrixClear(&grid);
    BrixClear(&m_lineBuffer);
}

CSlice::~CSlice() {
    for (BrixDataPtr& grid : m_grids)
        BrixRelease(&grid);
    BrixRelease(&m_lineBuffer);
}

// The pointer leads into m_grids, whose cells are released and allocated again by each
// CalculateSliceCDP that gets as far as AllocateBuffers; addresses of cells must not be kept
// across a computation.
const BrixDataPtr* CSlice::GetSliceGrid() const {
    const int which = m_pSettings->XY_Slice;
    return which >= eXGrid && which <= eCombinedGrid ? &m_grids[which] : nullptr;
}

void CSlice::SetupColorMap() {
    KVL_TRACE();
    const CString path = ColourMapPath(m_pViewSettings->Slice_Colour_Map, SViewSettings::kColourMapNameSize);
    CString loaded;
    m_colorMap.GetFileName(loaded);
    if (path != loaded)
        m_colorMap.Load(path, "jet.cmp");
    // m_applied is false until the first call, so the settings are applied once even when they
    // equal the initial zeros; after that only a change applies them again.
    if (!m_applied || m_pViewSettings->Slice_Contrast != m_appliedContrast ||
        m_pViewSettings->Slice_Sensitivity != m_appliedSensitivity) {
        m_applied = true;
        m_appliedContrast = m_pViewSettings->Slice_Contrast;
        m_appliedSensitivity = m_pViewSettings->Slice_Sensitivity;
        m_colorMap.SetSensitivityContrastV(m_appliedSensitivity, m_appliedContrast, false);
    }
    // Envelope values have no sign, so the whole colour scale is given to 0 and above; otherwise
    // zero lies in its middle.
    if (m_pSettings->Envelope)
        m_colorMap.SetRange(0, 32767);
    else
        m_colorMap.SetRange(-32767, 32767);
}

bool CSlice::RefreshProcessParameters() {
    KVL_TRACE();
    return MakeRaster(m_raster);
}

bool CSlice::MakeRaster(SSliceRaster& raster) {
    return raster.Setup(m_pSettings->DataLimit, Metres(m_pSettings->SliceResolution),
                        Metres(m_pSettings->InterpolationLimit), SLinePositions::Of(*m_lines));
}

// The indices start at -pad, so cell 0 is the first cell of the raster itself and the margin lies
// outside it. With ny = 100 and pad = 5 the y axis runs from -5 to 104. When an allocation fails,
// the blocks already made stay in the members and are released by the next call or the destructor.
bool CSlice::AllocateBuffers() {
    KVL_TRACE();
    const int pad = m_raster.pad;
    for (BrixDataPtr& grid : m_grids) {
        BrixRelease(&grid);
        // Allocated with y first so that y is the fast axis, then the axes are swapped: axis 0
        // runs along x.
        if (!BrixAllocRange(&grid, 2, -pad, m_raster.ny + pad - 1, -pad, m_raster.nx + pad - 1, 0, 0, 1))
            return false;
        BrixSwapAxes(&grid, 0, 1);
    }
    // X lines and Y lines share this buffer, so its length follows the longer side of the raster.
    BrixRelease(&m_lineBuffer);
    return BrixAlloc(&m_lineBuffer, 2, std::max(m_raster.nx, m_raster.ny) + 2 * pad, 1, 1, 1) != 0;
}

bool CSlice::CalculateSliceCDP() {
    KVL_TRACE();
    if (!RefreshProcessParameters())
        return false;
    if (m_raster.nx < 1 || m_raster.ny < 1)
        return false;
    if (!AllocateBuffers() || !ProcessSlice())
        return false;
    // Taken only after ProcessSlice has filled both grids, since each combined cell is the larger
    // of the two values.
    if (m_pSettings->XY_Slice == 2)
        MaxBlocks(&m_grids[eXGrid], &m_grids[eYGrid], &m_grids[eCombinedGrid]);
    return true;
}

// Fading must come before the interpolation between lines: the fade of a line also covers rows
// towards its neighbours, and these are then overwritten with the interpolated values. Only where
// no partner lies within the limit does the fade remain.
bool CSlice::ProcessSlice() {
    KVL_TRACE();
    int busySteps = 0;
    const int which = m_pSettings->XY_Slice;
    bool ok = true;
    if (which == 0 || which == 2)
        ok = InterpolateLineFading(eXLine, busySteps) && InterpolateBetweenLines(eXLine, busySteps);
    if (ok && (which == 1 || which == 2))
        ok = InterpolateLineFading(eYLine, busySteps) && InterpolateBetweenLines(eYLine, busySteps);
    // Reached on failure as well, because the steps counted in busySteps have to be ended in
    // either case; hence the ok flag instead of an early return.
    EndAppBusySteps(busySteps);
    return ok;
}

BrixDataPtr* CSlice::GridOf(ELineType type) {
    return &m_grids[type == eXLine ? eXGrid : eYGrid];
}

void CSlice::AlongEdges(ELineType type, double& low, double& high) const {
    low = type == eXLine ? m_raster.left : m_raster.bottom;
    high = type == eXLine ? m_raster.right : m_raster.top;
}

void CSlice::AcrossEdges(ELineType type, double& low, double& high) const {
    low = type == eXLine ? m_raster.bottom : m_raster.left;
    high = type == eXLine ? m_raster.top : m_raster.right;
}

bool CSlice::ForEachRasterLine(ELineType type, int& busySteps, const RasterLineVisit& visit) {
    double alongLow, alongHigh, acrossLow, acrossHigh;
    AlongEdges(type, alongLow, alongHigh);
    AcrossEdges(type, acrossLow, acrossHigh);
    const int count = m_lines->GetLineCount(type);
    m_lines->MakeSliceData(type, LinesAsked(type, count, acrossHigh), busySteps);
    for (int i = 0; i < count; ++i) {
        SRasterLine line;
        // The data are fetched before the position is tested, so a line outside the raster can
        // also make the walk fail.
        line.data = m_lines->GetSliceData(i, type, busySteps);
        if (!line.data)
            return false;
        m_lines->GetStartEndPositions(i, type, line.start, line.end, line.cross);
        // The tolerance keeps a line that lies exactly on the edge of the raster from being
        // dropped through rounding.
        if (line.cross < acrossLow - kMeasureTolerance)
            continue;
        // The lines lie in increasing order across.
        if (line.cross > acrossHigh + kMeasureTolerance)
            return true;
        // Cuts the line to the raster: a line from -2 to 30 over a raster from 0 to 20 is used
        // from 0 to 20. start itself is kept, since record numbers count from there.
        line.from = std::max(line.start, alongLow);
        line.to = std::min(line.end, alongHigh);
        if (!visit(i, line))
            return false;
    }
    return true;
}

// The lines whose data the walk over the raster asks for: up to the first beyond its far edge.
int CSlice::LinesAsked(ELineType type, int count, double acrossHigh) {
    int asked = 0;
    while (asked < count) {
        double start, end, cross;
        // The line beyond the edge is counted too, because ForEachRasterLine fetches its data
        // before it stops there. With lines at 0, 1, 2 and 3 and the edge at 1.5, three lines are
        // asked for.
        m_lines->GetStartEndPositions(asked++, type, start, end, cross);
        if (cross > acrossHigh + kMeasureTolerance)
            break;
    }
    return asked;
}

bool CSlice::InterpolateLineFading(ELineType type, int& busySteps) {
    KVL_TRACE();
    BrixDataPtr* grid = GridOf(type);
    // Two lines exactly one limit apart have fades that meet halfway between them.
    const double half = m_raster.limit / 2.0;
    return ForEachRasterLine(type, busySteps, [&](int, const SRasterLine& at) {
        BrixDataPtr* data = at.data;
        BrixAxisRange line[3], buffer[3], target[3];
        // The line is read at the current slice, while the zero buffer has just one slice and is
        // read at index 0.
        SetupLineAxis(line, data, at.start, at.from, at.to, m_currentSlice);
        SetupLineAxis(buffer, &m_lineBuffer, at.start, at.from, at.to, 0);
        // A band reduced to a single row across is the line's own row: it keeps the line's
        // values, so that lines closer than a cell never vanish.
        SetupSliceAxis(target, grid, at.cross - half, at.cross, at.from, at.to, type);
        InterpolateBlocks(&m_lineBuffer, data, grid, AlongAxis(type), AcrossAxis(type), buffer, line, target);
        SetupSliceAxis(target, grid, at.cross, at.cross + half, at.from, at.to, type);
        if (SingleRowAcross(target, type))
            InterpolateBlocks(&m_lineBuffer, data, grid, AlongAxis(type), AcrossAxis(type), buffer, line,
                              target);
        else
            InterpolateBlocks(data, &m_lineBuffer, grid, AlongAxis(type), AcrossAxis(type), line, buffer,
                              target);
        return true;
    });
}

// Pairs each line with every later one within the limit. With lines at 0, 1 and 2 and a limit of
// 2.5, the pair 0-2 is written first, then 0-1 over its lower half, and then 1-2 over its upper
// half. A farther pair thus stays visible only where the nearer line does not reach along.
bool CSlice::InterpolateBetweenLines(ELineType type, int& busySteps) {
    KVL_TRACE();
    double acrossLow, acrossHigh;
    AcrossEdges(type, acrossLow, acrossHigh);
    BrixDataPtr* grid = GridOf(type);
    const double cell = m_raster.cell;
    const int count = m_lines->GetLineCount(type);
    return ForEachRasterLine(type, busySteps, [&](int i, const SRasterLine& lineI) {
        int farthest = i;
        for (int j = i + 1; j < count; ++j) {
            double start, end, cross;
            m_lines->GetStartEndPositions(j, type, start, end, cross);
            // Positions increase with the index, so no later line can be within the limit either.
            // A distance equal to the limit still counts.
            if (cross - lineI.cross > m_raster.limit)
                break;
            farthest = j;
        }
        // From the farthest partner to the nearest, so that the nearest is written last.
        for (int j = farthest; j > i; --j) {
            double startJ, endJ, crossJ;
            m_lines->GetStartEndPositions(j, type, startJ, endJ, crossJ);
            // The loop runs inwards from the farthest partner, so nearer ones may still lie inside
            // the raster and the search must go on.
            if (crossJ > acrossHigh + kMeasureTolerance)
                continue;
            BrixDataPtr* dataJ = m_lines->GetSliceData(j, type, busySteps);
            if (!dataJ)
                return false;
            const double from = std::max(lineI.from, startJ);
            const double to = std::min(endJ, lineI.to);
            // The common stretch must be longer than one cell; the rounded ends then differ by at
            // least one and the range holds at least one record.
            if (!(to - cell > from))
                continue;
            BrixAxisRange recordsI[3], recordsJ[3], target[3];
            SetupLineAxis(recordsI, lineI.data, lineI.start, from, to, m_currentSlice);
            SetupLineAxis(recordsJ, dataJ, startJ, from, to, m_currentSlice);
            SetupSliceAxis(target, grid, lineI.cross, crossJ, from, to, type);
            InterpolateBlocks(lineI.data, dataJ, grid, AlongAxis(type), AcrossAxis(type), recordsI, recordsJ,
                              target);
        }
        return true;
    });
}

// Turns a stretch in metres into record numbers counted from the start of the line. With start 10,
// from 12, to 15 and a cell of 0.5 the range is first + 4 to first + 9, six records; the -1 leaves
// out the record that begins at the end of the stretch. The third axis is copied unchanged.
void CSlice::SetupLineAxis(BrixAxisRange* out, BrixDataPtr* data, double lineStart, double from, double to,
                           int index) const {
    KVL_TRACE();
    std::memcpy(out, data->view.axis, sizeof data->view.axis);
    const int first = data->view.axis[0].first;
    out[0].first = first + NearestInt((from - lineStart) / m_raster.cell);
    out[0].last = first + NearestInt((to - lineStart) / m_raster.cell) - 1;
    out[1].first = out[1].last = index;
}

// Gives the cells of the grid that a band covers. Along the line the end is exclusive, as in
// SetupLineAxis; across it both ends are inclusive, because the outer rows are the lines' own.
// With both low edges at 0 and a cell of 0.5, lines at 1 and 3 give rows 2 to 6, and a stretch
// from 2 to 5 gives cells 4 to 9.
void CSlice::SetupSliceAxis(BrixAxisRange* out, BrixDataPtr* grid, double crossFrom, double crossTo,
                            double alongFrom, double alongTo, ELineType type) const {
    KVL_TRACE();
    std::memcpy(out, grid->view.axis, sizeof grid->view.axis);
    double alongLow, alongHigh, acrossLow, acrossHigh;
    AlongEdges(type, alongLow, alongHigh);
    AcrossEdges(type, acrossLow, acrossHigh);
    const double cell = m_raster.cell;
    BrixAxisRange& across = out[AcrossAxis(type)];
    across.first = NearestInt((crossFrom - acrossLow) / cell);
    across.last = NearestInt((crossTo - acrossLow) / cell);
    BrixAxisRange& along = out[AlongAxis(type)];
    along.first = NearestInt((alongFrom - alongLow) / cell);
    along.last = NearestInt((alongTo - alongLow) / cell) - 1;
    const int counts[2] = {m_raster.nx, m_raster.ny};
    // A fade may reach past the edge of the raster; the margin takes up to pad cells of it, and
    // the clamp keeps the indices inside the allocated block.
    for (int axis = 0; axis < 2; ++axis) {
        const int low = -m_raster.pad;
        const int high = counts[axis] + m_raster.pad - 1;
        out[axis].first = std::clamp(out[axis].first, low, high);
        out[axis].last = std::clamp(out[axis].last, low, high);
    }
}

// Leaves out the margin, which serves the interpolation and is not shown.
void CSlice::GetDisplayAxis(BrixDataPtr* grid, BrixAxisRange* out) const {
    KVL_TRACE();
    std::memcpy(out, grid->view.axis, sizeof grid->view.axis);
    out[0].first = 0;
    out[0].last = m_raster.nx - 1;
    out[1].first = 0;
    out[1].last = m_raster.ny - 1;
}

bool CSlice::DrawSlice(int slice, KTQCBitmap* bitmap, HWND window) {
    KVL_TRACE();
    // Counted before the checks, so refused requests are included.
    ++m_drawCount;
    if (slice < 0 || slice >= m_lines->GetSliceCount())
        return false;
    m_currentSlice = slice;
    SetupColorMap();
    if (!CalculateSliceCDP())
        return false;
    const int which = m_pSettings->XY_Slice;
    // No grid was filled for such a setting, so the bitmap stays untouched although the call
    // succeeds.
    if (which < eXGrid || which > eCombinedGrid)
        return true;
    BrixAxisRange records[3];
    GetDisplayAxis(&m_grids[which], records);
    m_colorMap.RenderBlock(bitmap, &m_grids[which], records, window);
    return true;
}

KTQ::EUnitType CSlice::ExportUnit() const {
    const KTQ::EUnitType unit = m_pViewSettings->DisplayUnit;
    return KTQ::CMeasure::IsDistanceUnit(unit) ? unit : KTQ::eMeter;
}

double CSlice::ToDisplay(double metres) const {
    return KTQ::CMeasure::ConvertTo(metres, KTQ::eMeter, ExportUnit());
}

double CSlice::GetSliceMiddle(int slice) {
    KTQ::S2DMeasure depth, time;
    m_lines->GetSliceRanges(slice, depth, time);
    const KTQ::S2DMeasure range =
        SliceExportRange(depth, time, m_pSettings->SliceByTime, m_pViewSettings->DisplayUnit);
    return (range.x + range.y) / 2.0;
}

bool CSlice::WriteSurferGrid(std::ostream& out) {
    KVL_TRACE();
    if (!CalculateSliceCDP())
        return false;
    return CSurferGrid::Write(out, SSliceValues::Copy(GetSliceGrid(), m_raster));
}

KTQ::CStr CSlice::GetCsvHeader(double* cellX, double* cellY, double* step, int sliceCount) {
    KVL_TRACE();
    // The raster of the current settings, also before any slice was computed.
    RefreshProcessParameters();
    const KTQ::EUnitType unit = ExportUnit();
    *cellX = *cellY = ToDisplay(Metres(m_pSettings->SliceResolution));
    KTQ::SMeasure thickness = m_pSettings->SliceThickness;
    // A time thickness keeps its own unit. The step is the part of the thickness that the next
    // slice does not overlap: 0.2 with an overlap of 25 percent gives 0.15.
    if (!m_pSettings->SliceByTime)
        thickness = KTQ::CMeasure::ConvertTo(thickness, unit);
    *step = thickness.value * (1.0 - m_pSettings->SliceOverlap / 100.0);
    // Widened before the first multiplication, since the product can exceed an int: 2000 x 2000
    // cells in 600 slices are 2,400,000,000 values.
    const long long count = (long long)m_raster.nx * m_raster.ny * sliceCount;
    return KTQ::CStr(CSliceCsv::Header(*cellX, KTQ::CMeasure::UnitToString(unit), *step,
                                       KTQ::CMeasure::UnitToString(thickness.unit), m_pSettings->SliceByTime,
                                       count));
}

// Needs a CalculateSliceCDP after the last GetCsvHeader, which sets up m_raster again but leaves
// the grids as they were; after a change of settings the two would not match.
void CSlice::WriteCsvRows(std::ostream& out, double cellX, double cellY, double depth) {
    KVL_TRACE();
    CSliceCsv::WriteRows(out, SSliceValues::Copy(GetSliceGrid(), m_raster), ToDisplay(m_raster.left),
                         ToDisplay(m_raster.bottom), cellX, cellY, depth, m_pSettings->Envelope);
}

bool CSlice::ExportSlices(const char* path) {
    KVL_TRACE();
    CReplacingStream file(path);
    std::ofstream& out = file.Out();
    double cellX = 0.0, cellY = 0.0, step = 0.0;
    const int count = GetSliceCount();
    if (out)
        out << static_cast<const char*>(GetCsvHeader(&cellX, &cellY, &step, count));
    for (int k = 0; k < count && out; ++k) {
        m_currentSlice = k;
        // Leaves without Finish, so the partly written table never takes the place of an earlier
        // file; no message is shown here.
        if (!CalculateSliceCDP())
            return false;
        WriteCsvRows(out, cellX, cellY, GetSliceMiddle(k));
    }
    if (file.Finish())
        return true;
    EndAppBusySteps(1);
    AfxMessageBox(CWriteFailure::Text(path, file.Error()).c_str(), MB_ICONERROR);
    return false;
}

bool CSlice::ExportSlicesToHDF(CString path) {
    KVL_TRACE();
    if (!RefreshProcessParameters() || m_raster.nx < 1 || m_raster.ny < 1)
        return false;
    const int count = GetSliceCount();
    // Slices are kept from the first one on: if 120 of 150 fit, slices 0 to 119 are written.
    const int nz = CHdfVolumeFile::FittingSliceCount(m_raster.nx, m_raster.ny, count, m_volumeLimit);
    // The messages end the busy bracket of the export first: its window would cover them.
    if (nz < 1) {
        EndAppBusySteps(1);
        AfxMessageBox(
            "There are too many data points to export to the HDF file; please try reducing the slice "
            "resolution or the data position limits and try again.",
            MB_ICONEXCLAMATION);
        return false;
    }
    // The library records in the file the path it writes under, so the volume is written under
    // the chosen name while an earlier one waits aside, back again unless the new one is whole.
    SetAsideFile earlier(path.GetString());
    if (earlier.Error() != 0) {
        EndAppBusySteps(1);
        AfxMessageBox(CWriteFailure::Text(path.GetString(), earlier.Error()).c_str());
        return false;
    }
    // On this return the destructor of earlier puts the previous file back, as Keep has not been
    // called.
    if (!WriteVolume(path, nz))
        return false;
    if (const int error = earlier.Keep(); error != 0) {
        EndAppBusySteps(1);
        AfxMessageBox(CWriteFailure::Text(path.GetString(), error).c_str());
        return false;
    }
    // An incomplete set of slices still counts as success, so the user is told only once the file
    // is in place.
    if (nz < count) {
        EndAppBusySteps(1);
        AfxMessageBox(
            "Karvel was unable to export all slices to the HDF file due to the large volume of data.\n"
            "Reducing the slice resolution or the data position limits will allow more slices to be "
            "exported to the HDF file.",
            MB_ICONEXCLAMATION);
    }
    return true;
}

bool CSlice::WriteVolume(const CString& path, int nz) {
    const double cell = ToDisplay(m_raster.cell);
    // The volume's origin is the centre of the first cell, not its edge: left = 10 with a cell of
    // 0.5 gives 10.25.
    const double x0 = ToDisplay(m_raster.left) + cell / 2.0;
    const double y0 = ToDisplay(m_raster.bottom) + cell / 2.0;
    const std::string name = std::filesystem::path(path.GetString()).stem().string();
    // The disk's room is checked before anything is written: the library's buffered writes fail
    // without a word.
    const int64_t needed = CHdfVolumeFile::NeededBytes(m_raster.nx, m_raster.ny, nz);
    if (!CWriteFailure::HasRoom(path.GetString(), needed)) {
        EndAppBusySteps(1);
        AfxMessageBox(CWriteFailure::Text(path.GetString(), 0, needed).c_str());
        return false;
    }
    CHdfVolumeFile file;
    bool written = file.Open(path) != -1 &&
                   file.Create(name.c_str(), 3, m_raster.nx, m_raster.ny, nz, x0, y0, cell, cell) != -1;
    // Runs backwards, so the builder ends on slice 0. The middle of each slice is written negated,
    // which makes the vertical axis point up: a depth of 0.6 becomes -0.6.
    for (int k = nz - 1; k >= 0 && written; --k) {
        m_currentSlice = k;
        if (!CalculateSliceCDP())
            return false;
        written = file.WriteSlice(k, -GetSliceMiddle(k), SSliceValues::Copy(GetSliceGrid(), m_raster)) != -1;
    }
    written = written && file.SetDimensions() && file.EndAccess() != -1;
    // Ended in any case: the library holds the file open until then.
    written = file.End() != -1 && written;
    // Failures of the library are reported here, once the file has been ended, so the caller just
    // returns false.
    if (!written) {
        EndAppBusySteps(1);
        AfxMessageBox(CWriteFailure::Text(path.GetString(), 0, needed).c_str());
    }
    return written;
}
