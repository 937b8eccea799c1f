#pragma once
// Builds one slice of the grid: the slice values of every processed line spread over a regular
// raster of the data rectangle, X lines and Y lines in rasters of their own (combined by the
// larger value), and draws it through the slice colour map. Along each line a band fades to
// zero over half the interpolation limit on both sides; between parallel lines that lie within
// the limit of each other the raster is interpolated linearly.

#include "karvel/data/CColorMap.h"
#include "karvel/data/SliceLines.h"
#include "karvel/data/SliceRaster.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/settings/KVLSettings.h"

#include "ktq_utils/CStr.h"
#include "platform/win/CString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

class CProcessedLineMng;

class CSlice {
public:
    // Neither the manager nor the settings are owned; the settings are read anew at every
    // computation.
    CSlice(CProcessedLineMng* lineMng, const SKVLSettings* settings);
    CSlice(std::unique_ptr<ISliceLines> lines, const SKVLSettings* settings);
    CSlice(const CSlice&) = delete;
    CSlice& operator=(const CSlice&) = delete;
    ~CSlice();

    // Computes the slice and renders it into a bitmap of nx columns and ny rows, row 0 at the
    // smallest y. False, and the bitmap untouched, for a slice outside the slice list or when
    // the slice cannot be computed.
    bool DrawSlice(int slice, KTQCBitmap* bitmap, HWND window);
    // How many pictures DrawSlice has been asked for: a step through the slices draws one.
    int GetDrawCount() const { return m_drawCount; }

    // The last computation, for readers of the raster: the grid chosen by XY_Slice (null for
    // any other value); the slice occupies its cells (0..nx - 1, 0..ny - 1).
    const BrixDataPtr* GetSliceGrid() const;
    const SSliceRaster& GetRaster() const { return m_raster; }
    // The raster that the current settings give over the lines, as the next computation sets
    // it up; false when they give none.
    bool MakeRaster(SSliceRaster& raster);

    // The slice that the next computation builds; the exports step the builder through the
    // slices and set it back.
    int GetCurrentSlice() const { return m_currentSlice; }
    void SetCurrentSlice(int slice) { m_currentSlice = slice; }
    int GetSliceCount() { return m_lines->GetSliceCount(); }
    // Computes the current slice's grids; false when the raster is empty or a line fails.
    bool CalculateSliceCDP();
    // The middle of a slice's range in the unit the exports write (display unit, or ns when
    // slicing by time).
    double GetSliceMiddle(int slice);

    // Recomputes the current slice and writes it as a Surfer ASCII grid; false, writing
    // nothing, when the slice cannot be computed, and false when the stream fails.
    bool WriteSurferGrid(std::ostream& out);
    // The cell sizes and the slice step in the unit the table is written in, and the table's
    // first line for sliceCount slices of the raster.
    KTQ::CStr GetCsvHeader(double* cellX, double* cellY, double* step, int sliceCount);
    // The cell lines of the grid last computed, at the given depth.
    void WriteCsvRows(std::ostream& out, double cellX, double cellY, double depth);
    // Every slice (as many as fit below the volume limit) into one HDF4 volume; the builder is
    // left on slice 0. False when the file cannot be written or a slice cannot be computed: an
    // earlier file at the path stays as it was and nothing new is left.
    bool ExportSlicesToHDF(CString path);
    // The size in bytes that volume files stay below (the format's 2 GiB unless set smaller).
    void SetVolumeLimit(int64_t bytes) { m_volumeLimit = bytes; }
    // Every slice into one table; the builder is left on the last slice. False when the file
    // cannot be written or a slice cannot be computed: an earlier file at the path stays as it
    // was and nothing new is left.
    bool ExportSlices(const char* path);

private:
    enum EGrid { eXGrid = 0, eYGrid = 1, eCombinedGrid = 2 };

    void SetupColorMap();
    bool RefreshProcessParameters();
    bool AllocateBuffers();
    bool ProcessSlice();
    // A line of the given kind with its positions and its stretch along inside the raster.
    struct SRasterLine {
        BrixDataPtr* data = nullptr;
        double start = 0.0, end = 0.0, cross = 0.0, from = 0.0, to = 0.0;
    };
    using RasterLineVisit = std::function<bool(int index, const SRasterLine& line)>;
    // Calls visit for each line of the kind that lies across the raster, in order, its data made
    // on the way; false when a line's data cannot be made or visit fails.
    bool ForEachRasterLine(ELineType type, int& busySteps, const RasterLineVisit& visit);
    int LinesAsked(ELineType type, int count, double acrossHigh);
    bool InterpolateLineFading(ELineType type, int& busySteps);
    bool InterpolateBetweenLines(ELineType type, int& busySteps);
    void SetupSliceAxis(BrixAxisRange* out, BrixDataPtr* grid, double crossFrom, double crossTo,
                        double alongFrom, double alongTo, ELineType type) const;
    void SetupLineAxis(BrixAxisRange* out, BrixDataPtr* data, double lineStart, double from, double to,
                       int index) const;
    void GetDisplayAxis(BrixDataPtr* grid, BrixAxisRange* out) const;
    // The display unit, or metres while it is not a length; and a length in metres in it.
    KTQ::EUnitType ExportUnit() const;
    double ToDisplay(double metres) const;
    // The volume of the first sliceCount slices into the file at `path`; false, with the
    // message, when it cannot be written.
    bool WriteVolume(const CString& path, int sliceCount);

    BrixDataPtr* GridOf(ELineType type);
    // Along and across edges of the raster for lines of a type.
    void AlongEdges(ELineType type, double& low, double& high) const;
    void AcrossEdges(ELineType type, double& low, double& high) const;

    BrixDataPtr m_grids[3];
    BrixDataPtr m_lineBuffer; // zeros: the partner that fades a line out
    std::unique_ptr<ISliceLines> m_lines;
    const SKVLSettings* m_pSettings;
    const SViewSettings* m_pViewSettings;
    CColorMap m_colorMap;
    bool m_applied = false;
    int m_appliedContrast = 0;
    int m_appliedSensitivity = 0;
    SSliceRaster m_raster;
    int m_currentSlice = 0;
    int m_drawCount = 0;
    int64_t m_volumeLimit;
};
