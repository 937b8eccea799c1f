#pragma once

#include "karvel/data/CQsfGprDataFiles.h"

#include "SurveyFolder.h"

#include <functional>
#include <string>

// A generated survey whose project file may be edited before it is loaded, as the program
// loads it.
class GeneratedProject {
public:
    explicit GeneratedProject(const SurveyGen::SurveyOptions& options,
                              const std::function<void(std::string&)>& edit = {});

    const KTQ::CQsfDataBlockInterface_V110* block() const { return files.GetDataBlock(); }

    SurveyFolder survey;
    CQsfGprDataFiles files;
};

// The small survey with only the given numbers of X and Y lines, spaced dx and dy apart, and
// no reversed, split or other-time-zero line.
SurveyGen::SurveyOptions PlainGrid(int xLines, int yLines, double dx, double dy);

// Replaces every `from` by `to` inside the element of the line with that name.
void EditLine(std::string& project, const std::string& name, const std::string& from, const std::string& to);
// Adds a grid without lines after the generated one.
void AddEmptyGrid(std::string& project);
