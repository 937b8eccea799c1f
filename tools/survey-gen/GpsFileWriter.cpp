/*
 * Writes a position heading and a GGA fix for each trace of one recording, taking the place from
 * the line plan, the coordinates from the geo reference and the height from the layout.
 */
#include "tools/survey-gen/GpsFileWriter.h"

#include "tools/survey-gen/NmeaSentence.h"
#include "tools/survey-gen/SurveyClock.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace SurveyGen {

// Only references are kept, so all three objects must outlive the writer.
GpsFileWriter::GpsFileWriter(const SurveyOptions& options, const SurveyLayout& layout,
                             const GeoReference& geo)
    : m_options(options), m_layout(layout), m_geo(geo) {}

void GpsFileWriter::write(const std::string& path, const LinePlan& line, const FilePlan& file) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot create " + path);
    for (int i = 0; i < file.traceCount; ++i) {
        // The trace's number in the whole line, which place and time depend on. The heading counts
        // within the recording: with firstTrace 100, the first heading says #1 at position 0.
        const int k = file.firstTrace + i;
        double x = 0.0, y = 0.0, lat = 0.0, lon = 0.0;
        line.position(k, m_options.step, x, y);
        m_geo.toLatLon(x, y, lat, lon);
        char heading[96];
        std::snprintf(heading, sizeof heading, "Trace #%d at position %f\r\n", i + 1, i * m_options.step);
        out << heading
            << NmeaSentence::gga(SurveyClock::timeOfDay(line, k), lat, lon, m_layout.groundElevation(x, y))
            << "\r\n";
    }
    out.close();
    if (out.fail())
        throw std::runtime_error("cannot write " + path);
}

} // namespace SurveyGen
