#pragma once

#include "ktq_utils/CStr.h"

class CGPSFileRead;
class CGPSInfo;

// Reads a line's GPS file (NMEA GGA fixes after "Trace #" lines) and position file (trace,value
// lines) into the trace records of the GPS information: slot 2 what the file gives at a trace,
// slot 1 a complete track, interpolated between the traces with data and held at both ends.
// Keeps no state between calls.
class CGPSDataSample {
public:
    // Registers the line with its trace records; the name is cut to the record's length.
    void AddLine(CGPSInfo* info, int grid, int line, int traceCount, const char* fileName);
    // The number of GGA sentences with a position, or -1 when the file cannot be opened; problems
    // are described in errorText for the user. Trace numbers that start again from a lower number
    // continue the line (a line merged from two recordings).
    int ImportGPSFile(CGPSInfo* info, const char* path, int grid, int line, int lastTrace,
                      KTQ::CStr& errorText);
    // The same for a file read beforehand (CGPSFileRead), at the given path.
    int ImportGPSRead(CGPSInfo* info, const CGPSFileRead& read, const char* path, int grid, int line,
                      int lastTrace, KTQ::CStr& errorText);
    // 0, -1 cannot open, -2 malformed, -3 trace numbers out of order.
    int ImportPositionFile(CGPSInfo* info, const char* path, int grid, int line, int lastTrace);
};
