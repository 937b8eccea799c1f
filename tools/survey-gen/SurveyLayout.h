#pragma once

#include "tools/survey-gen/SurveyOptions.h"

#include <string>
#include <vector>

namespace SurveyGen {

// One recording of a line: a .DT1 file and, optionally, its GPS and position files.
struct FilePlan {
    std::string name;   // without extension
    int firstTrace = 0; // index of its first trace within the line
    int traceCount = 0;
};

struct LinePlan {
    std::string name;
    bool alongX = true;
    int number = 0;        // index among all lines of the grid (X lines first)
    double cross = 0.0;    // the fixed coordinate (y of an X line, x of a Y line), m
    double length = 0.0;   // m from the first to the last trace position
    bool reversed = false; // recorded from the larger to the smaller coordinate
    bool otherTimeZero = false;
    std::vector<FilePlan> files;

    // Along-line coordinate of trace k (0-based over the whole line), m.
    double along(int k, double step) const;
    // Survey position of trace k, m.
    void position(int k, double step, double& x, double& y) const;
};

// The grid's lines as the options ask for them: X lines at y = 0, spacing, ...; Y lines at
// x = 0, spacing, ...; every line starts at 0 and has the same trace count and step.
class SurveyLayout {
public:
    explicit SurveyLayout(const SurveyOptions& options);

    const std::vector<LinePlan>& lines() const { return m_lines; }
    // Ground elevation (m) at a survey position: a gentle known slope around the altitude.
    double groundElevation(double x, double y) const;
    // Empty when every named special line exists, else the first name that does not.
    std::string unknownLineName() const;

private:
    const SurveyOptions& m_options;
    std::vector<LinePlan> m_lines;
};

} // namespace SurveyGen
