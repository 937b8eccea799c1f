#pragma once
// The acquisition values of a new project and where each comes from: a value the user gave
// wins; otherwise the lines' .HD files; otherwise the .DT1 trace headers (sample count, time
// window) or the .DT1 file times (date). The date of a line whose .GPS file carries NMEA dates
// is that date; each line's time zero is picked from its recording (TimeZeroPick). Lines that
// disagree, headers that contradict their .HD file, and .HD values outside the ranges the
// program takes are reported by name; the values no source settles are asked for in one
// message. The sampling interval is the time window divided by the number of samples.

#include "platform/qsf_edit/EditRequests.h"
#include "platform/qsf_edit/SurveyFolder.h"

#include <string>
#include <vector>

namespace QsfEdit {

struct SSourced {
    double value = 0.0;
    std::string source;
};

struct SLineAcquisition {
    int traces = 0;
    SSourced timeZero;
    std::string timeZeroAside; // a .HD value that differs from the pick, shown beside it
};

struct SAcquisition {
    int samples = 0;
    std::string samplesSource;
    SSourced intervalNs;
    SSourced frequencyMHz;
    SSourced separation; // in the request's unit
    SSourced traceStep;  // in the request's unit
    std::string date;
    std::string dateSource;
    std::vector<SLineAcquisition> lines; // in the order of the lines given

    // A table of the values with their sources; `names` are the lines'.
    std::string Describe(const std::vector<const SRecording*>& names, const std::string& unit) const;
};

class AcquisitionValues {
public:
    // False with a message naming the file, the line or the option when no sound value can be
    // found; `notes` tells what was taken in place of what.
    static bool Resolve(const SCreateRequest& request, const std::vector<const SRecording*>& lines,
                        SAcquisition& values, std::string& notes, std::string& error);
    // Lines named in a short text: the first few and how many more.
    static std::string Names(const std::vector<std::string>& names);
};

} // namespace QsfEdit
