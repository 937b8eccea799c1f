#pragma once
// Makes a project of one grid from a folder of .DT1 recordings: the chosen recordings become
// X and Y lines laid out at the given spacing; a settings block per time zero carries the
// acquisition values (AcquisitionValues); the survey date goes to the site's job.

#include "platform/qsf_edit/EditRequests.h"
#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/SurveyFolder.h"

#include <string>
#include <vector>

namespace QsfEdit {

class ProjectCreator {
public:
    // Builds the project in `project` without writing anything; false with a message when the
    // request or the recordings do not make a valid project. `notes` tells what was left out
    // and each acquisition value with its source.
    static bool Build(const SCreateRequest& request, ProjectDocument& project, std::string& notes,
                      std::string& error);
    // The project path the request names, or its default beside the recordings.
    static std::string ProjectPath(const SCreateRequest& request);

private:
    struct SLine {
        const SRecording* recording;
        char type;
        int number; // among the lines of its type
    };

    static bool CheckValues(const SCreateRequest& request, std::string& error);
    static bool ChooseLines(const SCreateRequest& request, const SurveyFolder& folder,
                            std::vector<SLine>& lines, std::string& notes, std::string& error);
    // Which lines are reversed: named (or matched) ones and every second of a direction.
    static bool Reversed(const SCreateRequest& request, const std::vector<SLine>& lines,
                         std::vector<bool>& reversed, std::string& error);
    static bool FolderPrefix(const SCreateRequest& request, std::string& prefix, std::string& error);
};

} // namespace QsfEdit
