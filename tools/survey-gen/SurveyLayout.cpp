/*
 * Expands the options into one plan per line, X lines first, and answers questions about positions
 * on them. The constructor does all the planning; the special lines are picked by comparing
 * generated names with those in the options.
 */
#include "tools/survey-gen/SurveyLayout.h"

#include <cstdio>

namespace SurveyGen {

namespace {

// Two digits are a minimum: 7 gives XLINE07 and 100 gives XLINE100.
std::string lineName(char axis, int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%cLINE%02d", axis, i);
    return text;
}

} // namespace

double LinePlan::along(int k, double step) const {
    // With 201 traces at 0.05 m the length is 10 m, so trace 0 of a reversed line lies at 10 m and
    // trace 200 at 0.
    return reversed ? length - k * step : k * step;
}

void LinePlan::position(int k, double step, double& x, double& y) const {
    const double a = along(k, step);
    x = alongX ? a : cross;
    y = alongX ? cross : a;
}

SurveyLayout::SurveyLayout(const SurveyOptions& options) : m_options(options) {
    const int count = options.xLines + options.yLines;
    for (int i = 0; i < count; ++i) {
        LinePlan line;
        line.alongX = i < options.xLines;
        // Names count within a direction, numbers through the grid: with 6 X lines, i = 8 becomes
        // YLINE02 at x = 4 m.
        const int n = line.alongX ? i : i - options.xLines;
        line.name = lineName(line.alongX ? 'X' : 'Y', n);
        line.number = i;
        line.cross = n * (line.alongX ? options.xSpacing : options.ySpacing);
        line.length = (options.traces - 1) * options.step;
        line.reversed = line.name == options.reversedLine;
        line.otherTimeZero = line.name == options.timeZeroLine;
        if (line.name == options.splitLine) {
            // An odd count gives the second file the extra trace: 201 splits into 100 and 101.
            const int first = options.traces / 2;
            line.files.push_back({line.name + "_A", 0, first});
            line.files.push_back({line.name + "_B", first, options.traces - first});
        } else {
            line.files.push_back({line.name, 0, options.traces});
        }
        m_lines.push_back(line);
    }
}

double SurveyLayout::groundElevation(double x, double y) const {
    return m_options.altitude + 0.02 * x + 0.01 * y;
}

std::string SurveyLayout::unknownLineName() const {
    // An empty name means the feature is off. With a single X line, a reversedLine of XLINE01 is
    // returned.
    for (const std::string* name : {&m_options.reversedLine, &m_options.splitLine, &m_options.timeZeroLine}) {
        if (name->empty())
            continue;
        bool found = false;
        for (const LinePlan& line : m_lines)
            found = found || line.name == *name;
        if (!found)
            return *name;
    }
    return {};
}

} // namespace SurveyGen
