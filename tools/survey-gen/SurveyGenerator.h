#pragma once

#include "tools/survey-gen/SurveyOptions.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace SurveyGen {

struct WrittenFile {
    std::string path;
    std::string kind; // "QSF", "DT1", "GPS" or "CTP"
    int traces = 0;
    std::uintmax_t bytes = 0;
};

struct SurveySummary {
    std::string projectPath;
    int lines = 0;
    std::vector<WrittenFile> files;

    void print(std::ostream& out, const SurveyOptions& options) const;
};

// Writes a whole survey into the output folder (created when missing): the project file
// "<name>.qsf", a .DT1 file per recording and, when asked for, a .GPS and a .CTP file per line.
// Throws std::runtime_error with a message for the user when the options are unusable or a
// file cannot be written.
class SurveyGenerator {
public:
    static SurveySummary write(const SurveyOptions& options);
};

} // namespace SurveyGen
