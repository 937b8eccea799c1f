#pragma once
// The editor's command line. The program starts it in the forms
//   qsf_edit new                              create a project (window)
//   qsf_edit "<project>"                      edit a project (window)
//   qsf_edit "<project> CheckGPSImport"       edit it and run the GPS import check (window)
// (the switch is inside the one project argument). Every action also runs without a window:
//   qsf_edit --create <folder> [options]      qsf_edit --edit <project> [options]
//   qsf_edit --check-gps <project>            qsf_edit --list <project>

#include "platform/qsf_edit/EditRequests.h"

#include <string>
#include <vector>

namespace QsfEdit {

struct SEditorCommand {
    enum class EMode { Window, Create, Edit, List, Help, Version };
    EMode mode = EMode::Window;
    std::string project;   // the project of the window or of --list; empty: a new project
    bool checkGps = false; // the window runs the GPS import check at once
    bool preview = false;  // --list of a folder: what --create would make
    SCreateRequest create;
    SEditRequest edit;
};

class EditorCommandLine {
public:
    static constexpr const char* kCheckGpsSwitch = " CheckGPSImport";

    // False with a message when the arguments (without the program name) make no command.
    static bool Parse(const std::vector<std::string>& args, SEditorCommand& command, std::string& error);
    static std::string Usage();
};

} // namespace QsfEdit
