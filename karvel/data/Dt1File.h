#pragma once
// A line's raw data file (.DT1): trace records of a 128-byte header and the samples as signed
// 16-bit words. What the project says of a file is checked against the file itself, so that a
// count in the project never sizes memory that the file cannot fill.

#include "Tarnex3/datablock/BrixData.h"
#include "platform/win/CString.h"

#include <cstdint>

class CDt1File {
public:
    static constexpr int kHeaderBytes = 128;

    // Bytes that `traces` records of `samples` samples take; -1 when a count is negative.
    static int64_t RecordBytes(int samples, int traces);
    // Empty when path is a regular file of exactly that many records; otherwise why not, with the
    // counts (the caller names the file).
    static CString CheckSize(const char* path, int samples, int traces);
    // Empty when the header of every record from `first` to `last` (indices of the block's first
    // axis, header words from -64) names `samples` samples; otherwise the first one that does not.
    static CString CheckHeaders(const BrixDataPtr& block, int first, int last, int samples);
};
