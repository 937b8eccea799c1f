#pragma once
// A generated survey of 3 X and 2 Y lines opened in a real document as the program opens it:
// the project file loaded, the line manager of grid 0 made and set up, slicing by depth down to
// 1 m with a user rectangle of 4 m by 4 m.

#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"

#include <string>

class OpenedSurvey {
public:
    OpenedSurvey();
    OpenedSurvey(const OpenedSurvey&) = delete;
    OpenedSurvey& operator=(const OpenedSurvey&) = delete;

    static SurveyGen::SurveyOptions Options();
    SKVLSettings& Settings() { return *static_cast<SKVLSettings*>(doc.GetProcessParams()); }
    CProcessedLineMng& Lines() { return *doc.GetLineManager(); }
    std::string projectPath() const { return survey.summary().projectPath; }

    SurveyFolder survey;
    CKVLDoc doc;
};

// The settings the survey is opened with.
void UseSurveySettings(SKVLSettings& s);
// Loads the project into the document and gives it the line manager of grid 0.
void OpenInDocument(CKVLDoc& doc, const std::string& projectPath);
