#pragma once

#include "tools/survey-gen/GeoReference.h"
#include "tools/survey-gen/SurveyLayout.h"

#include <string>

namespace SurveyGen {

// Writes the GPS file of one recording, named after its .DT1 file as recorders name it (XLINE02_A.GPS
// and XLINE02_B.GPS for a line recorded in two files): per trace a line "Trace #n at position p"
// (n from 1 over the recording, p the distance travelled in it in m, as in its trace headers)
// and a GGA fix of the trace's position and ground elevation; CR LF line ends, as the receivers'
// logs have them.
class GpsFileWriter {
public:
    GpsFileWriter(const SurveyOptions& options, const SurveyLayout& layout, const GeoReference& geo);

    void write(const std::string& path, const LinePlan& line, const FilePlan& file) const;

private:
    const SurveyOptions& m_options;
    const SurveyLayout& m_layout;
    const GeoReference& m_geo;
};

} // namespace SurveyGen
