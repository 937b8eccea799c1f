#pragma once

#include "tools/survey-gen/SurveyLayout.h"

#include <pugixml.hpp>

#include <string>

namespace SurveyGen {

// Writes the project file (platform/qsf3/README.md): one grid holding every line, one settings
// block for the survey and a second one for the line with the other time zero.
class ProjectFileWriter {
public:
    static constexpr const char* programName = "survey-gen";

    ProjectFileWriter(const SurveyOptions& options, const SurveyLayout& layout);

    // date: "YYYY-MM-DDThh:mm:ss".
    void write(const std::string& path, const std::string& date) const;

private:
    void addSettings(pugi::xml_node data, const char* id, double timeZero) const;
    void addLine(pugi::xml_node grid, const LinePlan& line) const;
    void addFile(pugi::xml_node xmlLine, const LinePlan& line, const FilePlan& file, const char* type) const;

    const SurveyOptions& m_options;
    const SurveyLayout& m_layout;
};

} // namespace SurveyGen
