#pragma once

#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <string>

namespace SurveyGen {

// Writes the GPS file of one line, named after the line (also for a line recorded in several
// files): per trace a line "Trace #n at position p" (n from 1 over the whole line, p the distance
// travelled in m) and a GGA fix of the trace's position and ground elevation; CR LF line ends, as
// the receivers' logs have them.
class GpsFileWriter {
public:
    GpsFileWriter(const SurveyOptions& options, const SurveyLayout& layout, const GeoReference& geo);

    void write(const std::string& path, const LinePlan& line) const;

private:
    const SurveyOptions& m_options;
    const SurveyLayout& m_layout;
    const GeoReference& m_geo;
};

} // namespace SurveyGen
