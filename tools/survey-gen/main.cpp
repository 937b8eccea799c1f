/*
 * Parses the command line, writes the survey and prints its summary. The exit code is 0 on success
 * or help, 2 for a bad command line and 1 when writing fails.
 */
#include "tools/survey-gen/CommandLine.h"
#include "tools/survey-gen/SurveyGenerator.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    SurveyGen::SurveyOptions options;
    std::string error;
    switch (SurveyGen::CommandLine::parse({argv + 1, argv + argc}, options, error)) {
    case SurveyGen::CommandLine::Action::Help:
        std::cout << SurveyGen::CommandLine::help();
        return 0;
    case SurveyGen::CommandLine::Action::Usage:
        std::cerr << "survey-gen: name the folder to write into with --out DIR\n\n"
                  << SurveyGen::CommandLine::help();
        return 2;
    case SurveyGen::CommandLine::Action::Error:
        std::cerr << "survey-gen: " << error << "\n";
        return 2;
    case SurveyGen::CommandLine::Action::Run:
        // Only Run leaves the switch; the other actions return.
        break;
    }
    try {
        // The summary is printed after write has returned, so a failed run prints only the error.
        SurveyGen::SurveyGenerator::write(options).print(std::cout, options);
    } catch (const std::exception& e) {
        std::cerr << "survey-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
