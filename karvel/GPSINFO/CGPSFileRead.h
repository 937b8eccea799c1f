#pragma once

#include "karvel/GPSINFO/SGGAFix.h"
#include "platform/lotan2/Lotan2.h"

#include <string>
#include <vector>

// A line's GPS file read and its GGA sentences parsed and converted to UTM in their own zone,
// without touching the GPS information: safe on any thread, so that the files of many lines are
// read at once and put into the information one after the other.
class CGPSFileRead {
public:
    // A GGA sentence after a "Trace #" line, in the order of the file.
    struct SEntry {
        int trace = 0;          // of the line: counted on over appended recordings
        bool malformed = false; // no GGA fix (GPS_IsGGAFix)
        std::string text;
        SGGAFix fix;
        GPS_LL ll{0.0, 0.0};    // the fix in decimal degrees
        GPS_UTM utm{};          // in the standard zone of the position
        bool converted = false; // whether utm holds a conversion
    };

    struct SRequest {
        std::string path;
        int lastTrace = 0;
        int firstTrace = 1; // the line's trace that is the file's trace 1
    };

    // The sentences up to the first trusted one beyond lastTrace. The file of a line's second
    // recording numbers its traces from 1, as receivers log them: firstTrace places them.
    static CGPSFileRead Read(const char* path, int lastTrace, int model, int firstTrace = 1);
    // Every file at once on up to one thread per core; the results in the order of the requests.
    static std::vector<CGPSFileRead> ReadAll(const std::vector<SRequest>& requests, int model);

    bool opened = false;
    int firstTrace = 1;
    std::vector<SEntry> entries;
};
