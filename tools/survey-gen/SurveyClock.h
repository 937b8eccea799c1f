#pragma once

#include "tools/survey-gen/SurveyLayout.h"

namespace SurveyGen {

// When each trace was recorded: lines start ten minutes apart from 09:00, one trace every
// half second. Trace headers and GPS fixes share it.
class SurveyClock {
public:
    static double timeOfDay(const LinePlan& line, int trace) {
        return 9.0 * 3600.0 + 600.0 * line.number + 0.5 * trace;
    }
};

} // namespace SurveyGen
