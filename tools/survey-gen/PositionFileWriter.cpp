/*
 * Writes the ground elevation along one whole line, thinned to regular steps, however many
 * recordings the line is split into.
 */
#include "tools/survey-gen/PositionFileWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace SurveyGen {

PositionFileWriter::PositionFileWriter(const SurveyOptions& options, const SurveyLayout& layout)
    : m_options(options), m_layout(layout) {}

void PositionFileWriter::write(const std::string& path, const LinePlan& line) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot create " + path);
    out << "# Synthetic position file of " << line.name << "\r\n"
        << "# Value: ground elevation in m\r\n"
        << "# POSITION\r\n";
    auto writeValue = [&](int trace) {
        double x = 0.0, y = 0.0;
        line.position(trace, m_options.step, x, y);
        char text[64];
        std::snprintf(text, sizeof text, "%d,%.3f\r\n", trace + 1, m_layout.groundElevation(x, y));
        out << text;
    };
    // Stops short of the last trace, which is written separately, so that it appears exactly once.
    // With 201 traces the loop gives 1, 11, ... 191 and the final call 201; with a single trace
    // the loop gives none.
    for (int i = 0; i < m_options.traces - 1; i += every)
        writeValue(i);
    writeValue(m_options.traces - 1);
    out.close();
    if (out.fail())
        throw std::runtime_error("cannot write " + path);
}

} // namespace SurveyGen
