/*
 * Writes a volume of doubles to an HDF4 file plane by plane, and can tell whether an existing file
 * holds a complete one. The order is Open, Create, WriteSlice for each plane, SetDimensions,
 * EndAccess, End. WriteSlice also collects the scales that SetDimensions stores, so the dimensions
 * come after the last plane; IsWhole relies on that order by taking the dimension names as a sign
 * of completion.
 */
#include "karvel/data/HdfVolumeFile.h"

#include "karvel/runtime/CodeLogger.h"
#include "ktq_utils/Rounding.h"

// The HDF4 headers define names such as FAIL, MIN and int32: they stay in this file.
#include <mfhdf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kScaleDigits = 8;
// Beside the values: the file's descriptors, one chunk record per plane and the scales.
constexpr int64_t kFileOverhead = 64 * 1024;
constexpr int64_t kPlaneOverhead = 256;

// The first factor is widened so that the whole product is computed in 64 bits.
int64_t ValueBytes(int nx, int ny, int nz) {
    return int64_t(nx) * ny * nz * int64_t(sizeof(double));
}

} // namespace

// The data set is closed before its file. Both calls do nothing once closed; their results are
// lost here, so a caller that must know whether the file is complete calls End itself.
CHdfVolumeFile::~CHdfVolumeFile() {
    EndAccess();
    End();
}

// Counts the planes whose values stay strictly below the limit, leaving out the file's overhead. A
// plane of 100 by 50 takes 40000 bytes, so a limit of 200000 gives 199999 / 40000 = 4, not 5. A
// plane without values takes no room, so all slices fit.
int CHdfVolumeFile::FittingSliceCount(int nx, int ny, int slices, int64_t limit) {
    const int64_t plane = int64_t(std::max(nx, 0)) * int64_t(std::max(ny, 0)) * int64_t(sizeof(double));
    if (plane <= 0)
        return std::max(slices, 0);
    const int64_t fitting = (limit - 1) / plane;
    return int(std::min<int64_t>(fitting, std::max(slices, 0)));
}

// For 100 by 50 by 10: 400000 for the values, 65536 for the file, 2560 for the planes and 1280 for
// the scales, 469376 bytes in all.
int64_t CHdfVolumeFile::NeededBytes(int nx, int ny, int nz) {
    return ValueBytes(nx, ny, nz) + kFileOverhead + nz * kPlaneOverhead +
           int64_t(nx + ny + nz) * int64_t(sizeof(double));
}

// Accepts a file only if its first data set has three non-empty dimensions of doubles, carries the
// expected names and lets every plane be read. The values themselves are not judged. Every path
// after a successful open reaches SDend.
bool CHdfVolumeFile::IsWhole(const char* path) {
    KVL_TRACE();
    const int32 fileId = SDstart(path, DFACC_READ);
    if (fileId == FAIL)
        return false;
    bool whole = false;
    const int32 dataSetId = SDselect(fileId, 0);
    char name[H4_MAX_NC_NAME] = {};
    int32 rank = 0, type = 0, attributes = 0;
    int32 dims[H4_MAX_VAR_DIMS] = {};
    if (dataSetId != FAIL && SDgetinfo(dataSetId, name, &rank, dims, &type, &attributes) != FAIL &&
        rank == 3 && type == DFNT_FLOAT64 && dims[0] > 0 && dims[1] > 0 && dims[2] > 0) {
        // The names are set once every plane is written.
        whole = true;
        const char* names[3] = {"DimY", "DimX", "DimZ"};
        for (int32 i = 0; i < 3 && whole; ++i) {
            char dimName[H4_MAX_NC_NAME] = {};
            int32 size = 0, dimType = 0, dimAttributes = 0;
            const int32 dimension = SDgetdimid(dataSetId, i);
            whole = dimension != FAIL &&
                    SDdiminfo(dimension, dimName, &size, &dimType, &dimAttributes) != FAIL &&
                    std::string(dimName) == names[i];
        }
        // One plane is held at a time, so the check needs no memory for the whole volume. The type
        // test above guarantees that the elements read are doubles.
        std::vector<double> plane(std::size_t(dims[0]) * std::size_t(dims[1]));
        for (int32 k = 0; k < dims[2] && whole; ++k) {
            int32 start[3] = {0, 0, k};
            int32 edges[3] = {dims[0], dims[1], 1};
            whole = SDreaddata(dataSetId, start, nullptr, edges, plane.data()) != FAIL;
        }
    }
    if (dataSetId != FAIL)
        SDendaccess(dataSetId);
    SDend(fileId);
    return whole;
}

// Creating replaces a file already at the path, so an earlier volume worth keeping must be moved
// away first.
int CHdfVolumeFile::Open(const char* path) {
    KVL_TRACE();
    m_path = path;
    m_fileId = SDstart(path, DFACC_CREATE);
    // Every value is written: filling the data set first would write it twice.
    if (m_fileId != FAIL)
        SDsetfillmode(m_fileId, SD_NOFILL);
    return m_fileId;
}

// The sizes are stored for the later calls: WriteSlice checks slices against them and End derives
// the least file size from them.
int CHdfVolumeFile::Create(const char* name, int rank, int nx, int ny, int nz, double x0, double y0,
                           double dx, double dy) {
    KVL_TRACE();
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
    m_x0 = x0;
    m_y0 = y0;
    m_dx = dx;
    m_dy = dy;
    m_plane.assign(std::size_t(nx) * std::size_t(ny), 0.0);
    m_xScale.assign(std::size_t(nx), 0.0);
    m_yScale.assign(std::size_t(ny), 0.0);
    m_zScale.assign(std::size_t(nz), 0.0);
    if (m_fileId == -1 || rank != 3)
        return -1;
    // Rows vary along y, columns along x and planes along the last dimension; the chunk, the write
    // window and the dimension indices all follow this order.
    int32 dims[3] = {ny, nx, nz};
    m_dataSetId = SDcreate(m_fileId, name, DFNT_FLOAT64, rank, dims);
    if (m_dataSetId == FAIL)
        return -1;
    // One plane per chunk: a plane is written at once instead of value by value across the
    // volume.
    HDF_CHUNK_DEF chunk;
    chunk.chunk_lengths[0] = ny;
    chunk.chunk_lengths[1] = nx;
    chunk.chunk_lengths[2] = 1;
    if (SDsetchunk(m_dataSetId, chunk, HDF_CHUNK) == FAIL)
        return -1;
    // If chunking fails the id stays set, so EndAccess or the destructor still closes the data
    // set.
    return m_dataSetId;
}

// Refuses an index outside the volume or a slice of another size, which would overrun the plane
// buffer or the z scale.
int CHdfVolumeFile::WriteSlice(int k, double z, const SSliceValues& slice) {
    KVL_TRACE();
    if (m_dataSetId == -1 || k < 0 || k >= m_nz || slice.nx != m_nx || slice.ny != m_ny)
        return -1;
    m_zScale[std::size_t(k)] = KTQ::Round(z, kScaleDigits);
    for (int row = 0; row < m_ny; ++row) {
        const int j = m_ny - 1 - row; // the first row of the plane is the northern one
        // With three rows, row 0 takes j = 2 and row 2 takes j = 0.
        double* target = &m_plane[std::size_t(row) * std::size_t(m_nx)];
        for (int i = 0; i < m_nx; ++i)
            target[i] = slice.At(i, j);
    }
    for (int i = 0; i < m_nx; ++i)
        m_xScale[std::size_t(i)] = KTQ::Round(m_x0 + i * m_dx, kScaleDigits);
    for (int j = 0; j < m_ny; ++j)
        m_yScale[std::size_t(j)] = KTQ::Round(m_y0 + j * m_dy, kScaleDigits);
    // The window is one plane thick at depth k and so covers exactly one chunk.
    int32 start[3] = {0, 0, k};
    int32 edges[3] = {m_ny, m_nx, 1};
    return SDwritedata(m_dataSetId, start, nullptr, edges, m_plane.data()) == FAIL ? -1 : 0;
}

// Stops at the first dimension that fails, leaving the later ones unnamed, so IsWhole rejects such
// a file.
bool CHdfVolumeFile::SetDimensions() {
    KVL_TRACE();
    return SetDimension("DimY", m_ny, 0, m_yScale.data()) != -1 &&
           SetDimension("DimX", m_nx, 1, m_xScale.data()) != -1 &&
           SetDimension("DimZ", m_nz, 2, m_zScale.data()) != -1;
}

int CHdfVolumeFile::SetDimension(const char* name, int size, int index, const double* scale) {
    KVL_TRACE();
    if (m_dataSetId == -1)
        return -1;
    const int32 dimension = SDgetdimid(m_dataSetId, index);
    if (dimension == FAIL)
        return -1;
    // The name first: a scale set on an unnamed dimension gives it a made-up name.
    if (SDsetdimname(dimension, name) == FAIL)
        return -1;
    return SDsetdimscale(dimension, size, DFNT_FLOAT64, const_cast<double*>(scale)) == FAIL ? -1 : 0;
}

// The id is cleared even when closing fails, so a second call returns -1 without touching the
// library.
int CHdfVolumeFile::EndAccess() {
    if (m_dataSetId == -1)
        return -1;
    const int result = SDendaccess(m_dataSetId);
    m_dataSetId = -1;
    return result == FAIL ? -1 : 0;
}

int CHdfVolumeFile::End() {
    if (m_fileId == -1)
        return -1;
    const int result = SDend(m_fileId);
    m_fileId = -1;
    std::error_code ec;
    // Measured after SDend, when pending data has been written out. A file smaller than its values
    // alone, 400000 bytes for 100 by 50 by 10, counts as failed even if the library reported
    // success.
    const auto size = std::filesystem::file_size(m_path, ec);
    if (result == FAIL || ec || int64_t(size) < ValueBytes(m_nx, m_ny, m_nz))
        return -1;
    return 0;
}
