#pragma once

#include "tools/survey-gen/SurveyOptions.h"

#include <string>
#include <vector>

namespace SurveyGen {

// The program's command line: "--option value" or "--option=value", switches alone.
class CommandLine {
public:
    // Usage: no output folder was named; the caller shows the usage text.
    enum class Action { Run, Help, Usage, Error };

    // Fills options from the arguments (program name excluded); on Error, error says why.
    static Action parse(const std::vector<std::string>& args, SurveyOptions& options, std::string& error);
    static std::string help();
};

} // namespace SurveyGen
