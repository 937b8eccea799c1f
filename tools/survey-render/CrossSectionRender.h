#pragma once
// Renders chosen lines of an open project at chosen processing levels into PNG files, as the
// cross-section view shows them.

#include "tools/survey-render/SurveyProject.h"

#include "platform/qsf3/ELineType.h"

#include <ostream>
#include <string>
#include <vector>

struct CrossSectionLine {
    ELineType type = eXLine;
    int index = 0;
};

struct CrossSectionFigures {
    CrossSectionLine line;
    int level = 0;
    int width = 0;  // traces
    int height = 0; // samples, or slices at the slice level
    std::string png;
};

class CrossSectionRender {
public:
    // "X0", "Y12": the line's direction and its index within that direction.
    static bool ParseLine(const std::string& text, CrossSectionLine& line);
    // "0,2,8": processing levels 0 to 8.
    static bool ParseLevels(const std::string& text, std::vector<int>& levels);

    // False, naming the first line the grid does not have.
    static bool CheckLines(SurveyProject& project, const std::vector<CrossSectionLine>& lines,
                           std::string& error);
    // One file "xsec_<X|Y><index>_L<level>.png" per line and level in `outDir`; false with the
    // reason in `error`.
    static bool RenderAll(SurveyProject& project, const std::vector<CrossSectionLine>& lines,
                          const std::vector<int>& levels, const std::string& outDir,
                          std::vector<CrossSectionFigures>& figures, std::string& error);
    static void Print(std::ostream& out, const std::vector<CrossSectionFigures>& figures);
};
