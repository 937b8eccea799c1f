#pragma once
// One three-dimensional scientific data set of 64-bit floats in a new HDF4 file, written plane
// by plane, as volume viewers read it: dimensions {y, x, z} named "DimY", "DimX" and "DimZ" with
// scales, rows of each plane from the largest y down while the y scale ascends.

#include "karvel/data/SliceValues.h"

#include <cstdint>
#include <string>
#include <vector>

class CHdfVolumeFile {
public:
    CHdfVolumeFile() = default;
    CHdfVolumeFile(const CHdfVolumeFile&) = delete;
    CHdfVolumeFile& operator=(const CHdfVolumeFile&) = delete;
    // Ends the access and the file.
    ~CHdfVolumeFile();

    // Creates the file (an existing one is replaced). The file identifier, -1 on failure.
    int Open(const char* path);
    // The data set identifier, -1 on failure or when no file is open. x0, y0: the first cell
    // centres; dx, dy: the cell sizes. The scales start at 0.
    int Create(const char* name, int rank, int nx, int ny, int nz, double x0, double y0, double dx,
               double dy);
    // Plane k of the volume from a slice of nx x ny cells, z its depth; -1 on failure.
    int WriteSlice(int k, double z, const SSliceValues& slice);
    // Names and scales of the three dimensions; false at the first failure.
    bool SetDimensions();
    int SetDimension(const char* name, int size, int index, const double* scale);
    int EndAccess();
    // Finishes the file; -1 on failure, when none is open or when the file is shorter than its
    // volume (the library's buffered writes fail without a word).
    int End();

    // Whether the file holds a whole volume as this class writes it: its three named dimensions
    // and every plane readable.
    static bool IsWhole(const char* path);
    // The bytes a file of a volume of nx x ny x nz cells takes at most.
    static int64_t NeededBytes(int nx, int ny, int nz);
    // Volumes stay below 2 GiB: the readers of the format stop there.
    static constexpr int64_t kVolumeLimit = int64_t(1) << 31; // bytes
    // How many planes of nx x ny doubles stay below the limit, at most `slices`; 0 when not one
    // does.
    static int FittingSliceCount(int nx, int ny, int slices, int64_t limit = kVolumeLimit);

private:
    int m_fileId = -1;
    int m_dataSetId = -1;
    std::string m_path;
    int m_nx = 0;
    int m_ny = 0;
    int m_nz = 0;
    double m_x0 = 0.0;
    double m_y0 = 0.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
    std::vector<double> m_plane;
    std::vector<double> m_xScale;
    std::vector<double> m_yScale;
    std::vector<double> m_zScale;
};
