#pragma once

#include "tools/survey-gen/SurveyLayout.h"

#include <string>

namespace SurveyGen {

// Writes the position file of one line, named after the line: "# " header lines closed by
// "# POSITION", then "trace,value" lines (trace from 1 over the whole line, value the ground
// elevation in m) at every tenth trace and the last one; CR LF line ends.
class PositionFileWriter {
public:
    static constexpr int every = 10;

    PositionFileWriter(const SurveyOptions& options, const SurveyLayout& layout);

    void write(const std::string& path, const LinePlan& line) const;

private:
    const SurveyOptions& m_options;
    const SurveyLayout& m_layout;
};

} // namespace SurveyGen
