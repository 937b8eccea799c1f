/*
 * Writes one line's GPS fixes or position values into the trace records of a CGPSInfo. An import
 * object made for a single run walks the entries in file order, remembers the last one it used,
 * and fills the gap back to it when the next one arrives. When the entries end, the rest of the
 * line is held at the last one. GPS data comes from a CGPSFileRead that has already parsed and
 * converted the file, whereas position files are parsed here line by line.
 */
#include "karvel/GPSINFO/CGPSDataSample.h"

#include "karvel/GPSINFO/CGPSFileRead.h"
#include "karvel/GPSINFO/CGPSInfo.h"
#include "karvel/GPSINFO/LeadingNumber.h"
#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/GPSINFO/SGGAFix.h"
#include "karvel/GPSINFO/TextLineReader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

// A backward search from index 0 can match only at the start, so the rest of a long line is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Empty text counts as blank too. The cast is needed because isspace is undefined for negative
// char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The position fields only: a value that a position file left in the slot stays.
void CopyPosition(CGPSInfo::STracePosition& to, const CGPSInfo::STracePosition& from) {
    to.x = from.x;
    to.y = from.y;
    to.z = from.z;
    to.kind = from.kind;
    to.zone = from.zone;
    to.letter = from.letter;
}

// One end of an interpolated stretch: where the fix lies, and at which trace.
struct SFix {
    GPS_UTM utm;
    double altitude = 0.0;
    int trace = 0;
};

// State for importing one file. The previous fix is the last one that was stored, not the last one
// read, and interpolation and the final hold both start from it.
class CGPSImport {
public:
    CGPSImport(CGPSInfo& info, const char* path, int grid, int line, int lastTrace, KTQ::CStr& errorText)
        : info(info), path(path), grid(grid), line(line), lastTrace(lastTrace), errorText(errorText) {}

    int Run(const CGPSFileRead& read) {
        info.FindLine(grid, line, lastTrace);
        firstTrace = read.firstTrace;
        for (const CGPSFileRead::SEntry& entry : read.entries) {
            current = entry.trace;
            if (entry.malformed)
                ReportMalformed();
            else
                Take(entry);
        }
        HoldLastFix();
        info.SetModified(true);
        // The count includes fixes that merely repeat the one before, so a file recorded standing
        // still does not trigger this message. The message does not change the result.
        if (fixes < 2)
            errorText.AppendFormat("\nToo few defined GPS points were found in the file %s", path);
        return fixes;
    }

private:
    void ReportMalformed() {
        // The heading is written only into an empty text, so the messages that follow gather under
        // one heading.
        if (std::string(errorText).empty())
            errorText =
                "The following errors occurred when attempting to load GPS data\n(erroneous data ignored):\n";
        errorText.AppendFormat("\nMalformed GPS data for Trace %d in %s.", current, path);
    }

    void Take(const CGPSFileRead::SEntry& entry) {
        // A fix for a trace without a record is dropped and not counted.
        CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, current);
        if (!record)
            return;
        const SGGAFix& fix = entry.fix;
        // Both coordinates being exactly zero is taken as no position and skipped without a
        // message; a fix on the equator, such as latitude 0 and longitude 9.5, still passes.
        if (fix.latitude == 0.0 && fix.longitude == 0.0)
            return;
        // A position that has no UTM value is as unusable as a sentence that cannot be read.
        if (!entry.converted) {
            ReportMalformed();
            return;
        }
        // UpdateZone works on a local copy, and the values stored below are read from that copy
        // after the call.
        GPS_UTM utm = entry.utm;
        info.UpdateZone(entry.ll, utm);
        ++fixes;
        // A repeat is counted but not stored, so the previous fix stays where it was. With equal
        // fixes at traces 10 and 20 and a different one at 30, traces 11 to 29 are spread evenly
        // between 10 and 30 instead of standing still until 20.
        if (hasPrevious && utm == previous.utm && fix.altitude == previous.altitude)
            return;

        record->sentence = entry.text;
        CGPSInfo::STracePosition& imported = record->positions[2];
        imported.x = utm.easting;
        imported.y = utm.northing;
        imported.z = fix.altitude;
        imported.kind = 2;
        imported.zone = utm.zone;
        imported.letter = utm.letter;
        CopyPosition(record->positions[1], imported);

        const SFix now{utm, fix.altitude, current};
        // Before its first fix the file's first fix is held, over the file's own traces only.
        if (!hasPrevious) {
            // Both ends of the stretch then have the same position, so interpolating gives a
            // constant: with first trace 1 and the first fix at trace 5, traces 1 to 4 get that
            // fix. Setting the trace to one before the first makes the loop include the first
            // trace itself.
            previous = now;
            previous.trace = firstTrace - 1;
        }
        Interpolate(now);
        previous = now;
        hasPrevious = true;
        last = imported;
        info.SetHasGPSData(true);
    }

    // The traces between the previous fix and this one lie on the straight line between them.
    void Interpolate(const SFix& now) {
        const double from = previous.trace;
        const double to = now.trace;
        for (int t = previous.trace + 1; t < now.trace; ++t) {
            CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, t);
            if (!record)
                continue;
            const double at = t;
            CGPSInfo::STracePosition& p = record->positions[1];
            p.x = LinearInterpolate(at, from, to, previous.utm.easting, now.utm.easting);
            p.y = LinearInterpolate(at, from, to, previous.utm.northing, now.utm.northing);
            p.z = LinearInterpolate(at, from, to, previous.altitude, now.altitude);
            p.zone = now.utm.zone;
            // The letter stays 'N' while the earlier fix has 'N' and the interpolated northing is
            // above zero; otherwise the later fix's letter is taken.
            p.letter = previous.utm.letter == 'N' && p.y > 0.0 ? 'N' : now.utm.letter;
            p.kind = 2;
        }
    }

    // Copies the last stored fix to the traces after it. If the last stored fix is at trace 40 of
    // 50, traces 41 to 50 get its position, even where a repeated fix was read among them.
    void HoldLastFix() {
        if (!hasPrevious)
            return;
        for (int t = previous.trace + 1; t <= lastTrace; ++t) {
            if (CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, t))
                CopyPosition(record->positions[1], last);
        }
    }

    CGPSInfo& info;
    const char* path;
    const int grid;
    const int line;
    const int lastTrace;
    KTQ::CStr& errorText;
    int current = 0;
    int firstTrace = 1;
    int fixes = 0;
    bool hasPrevious = false;
    SFix previous;
    CGPSInfo::STracePosition last;
};

// State for importing one position file. Until a first value is taken, used is false and the
// previous trace of 1 serves only as the lower limit for trace numbers.
class CPositionImport {
public:
    CPositionImport(CGPSInfo& info, int grid, int line, int lastTrace)
        : info(info), grid(grid), line(line), lastTrace(lastTrace) {}

    int Run(CTextLineReader& reader) {
        info.FindLine(grid, line, lastTrace);
        for (int t = 1; t <= lastTrace; ++t) {
            // DBL_MAX marks a trace without a value. Both slots are reset first, so that values
            // from an earlier import do not show through where this file has none.
            if (CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, t))
                record->positions[1].value = record->positions[2].value = DBL_MAX;
        }
        bool headerOpen = true;
        bool headerSeen = false;
        std::string text;
        while (reader.ReadLine(text)) {
            if (IsBlank(text))
                continue;
            // A header is optional, but once a "# " line has been seen it must be closed by "#
            // POSITION" before data may follow. That marker is tested first, because it also
            // begins with "# ".
            if (headerOpen) {
                if (StartsWith(text, "# POSITION")) {
                    headerOpen = false;
                    continue;
                }
                if (StartsWith(text, "# ")) {
                    headerSeen = true;
                    continue;
                }
                if (headerSeen)
                    return -2;
                // Without a header, this line is already data and goes on to be taken below.
                headerOpen = false;
            }
            const int result = Take(text);
            // A trace past the end of the line stops the reading without an error; what was taken
            // so far is kept and held to the end.
            if (result > 0)
                break;
            if (result < 0)
                return result;
        }
        HoldLastValue();
        info.SetModified(true);
        return 0;
    }

private:
    // 0 taken, 1 past the last trace, or the error code.
    int Take(const std::string& text) {
        // The checks run in a fixed order, and the first that fails decides the code. A line past
        // the last trace must still have a number and one comma, but its value is not parsed.
        int trace = 0;
        if (!ReadLeadingInt(text.c_str(), trace))
            return -2;
        // Equal numbers pass, which also lets the first entry be trace 1.
        if (trace < 1 || trace < previousTrace)
            return -3;
        const size_t comma = text.find(',');
        // Exactly one comma is required, so the position found above is valid when it is used
        // below.
        if (std::count(text.begin(), text.end(), ',') != 1)
            return -2;
        if (trace > lastTrace)
            return 1;
        double value = 0.0;
        if (!ReadLeadingReal(text.c_str() + comma + 1, value))
            return -2;
        // The traces between two values are interpolated; the largest step must stay finite.
        if (used && !std::isfinite((value - previousValue) * (trace - previousTrace)))
            return -2;

        if (CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, trace))
            record->positions[2].value = value;
        // The first value also covers the traces before it: 2.5 at trace 4 fills traces 1 to 4. If
        // 4.5 follows at trace 8, traces 5 to 8 are interpolated, and trace 6 gets 3.5.
        const int first = used ? previousTrace + 1 : 1;
        for (int t = first; t <= trace; ++t) {
            CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, t);
            if (!record)
                continue;
            const double at = t;
            const double from = previousTrace;
            const double to = trace;
            record->positions[1].value = used ? LinearInterpolate(at, from, to, previousValue, value) : value;
        }
        previousTrace = trace;
        previousValue = value;
        used = true;
        info.SetHasPositionData(true);
        return 0;
    }

    // Extends the last value to the end of the line. If the file gave no value, the DBL_MAX marks
    // stay.
    void HoldLastValue() {
        if (!used)
            return;
        for (int t = previousTrace + 1; t <= lastTrace; ++t) {
            if (CGPSInfo::STraceRecord* record = info.FindTracePosition(grid, line, t))
                record->positions[1].value = previousValue;
        }
    }

    CGPSInfo& info;
    const int grid;
    const int line;
    const int lastTrace;
    int previousTrace = 1;
    double previousValue = 0.0;
    bool used = false;
};

} // namespace

// A null name is stored as an empty one.
void CGPSDataSample::AddLine(CGPSInfo* info, int grid, int line, int traceCount, const char* fileName) {
    if (!info)
        return;
    CGPSInfo::SLineRecord* record = info->FindLine(grid, line, traceCount);
    record->fileName = std::string(fileName ? fileName : "").substr(0, CGPSInfo::kMaxFileName);
}

int CGPSDataSample::ImportGPSFile(CGPSInfo* info, const char* path, int grid, int line, int lastTrace,
                                  KTQ::CStr& errorText) {
    const char* shown = path ? path : "";
    // The file is read even without GPS information, with the default model; ImportGPSRead then
    // reports the failure.
    const CGPSFileRead read =
        CGPSFileRead::Read(path, lastTrace, info ? info->GetConversionModel() : GPS_DefaultModel);
    return ImportGPSRead(info, read, shown, grid, line, lastTrace, errorText);
}

int CGPSDataSample::ImportGPSRead(CGPSInfo* info, const CGPSFileRead& read, const char* path, int grid,
                                  int line, int lastTrace, KTQ::CStr& errorText) {
    const char* shown = path ? path : "";
    // Missing GPS information gives the same message and code as a file that could not be opened.
    if (!read.opened || !info) {
        errorText.Format("Unable to open File %s", shown);
        return -1;
    }
    return CGPSImport(*info, shown, grid, line, lastTrace, errorText).Run(read);
}

int CGPSDataSample::ImportPositionFile(CGPSInfo* info, const char* path, int grid, int line, int lastTrace) {
    CTextLineReader reader(path);
    if (!reader.IsOpen() || !info)
        return -1;
    return CPositionImport(*info, grid, line, lastTrace).Run(reader);
}
